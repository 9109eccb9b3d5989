#pragma once

#include <string>
#include <string_view>

#include "frontend/DeviceText.h"
#include "platform/Device.h"
#include "platform/Log.h"

namespace checkers {

// The language and links of a computer. `log` must outlive the device.
class DesktopDevice final : public Device {
  public:
    explicit DesktopDevice(Log& log) : log_(log) {}

  private:
    std::string DoSystemLanguage() const override;
    void DoOpenLink(std::string_view url) override;

    Log& log_;
};

}  // namespace checkers
