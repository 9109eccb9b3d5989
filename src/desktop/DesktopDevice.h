#pragma once

#include <string>
#include <string_view>

#include "frontend/DeviceText.h"
#include "platform/Clipboard.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "settings/Settings.h"

namespace checkers {

// The language and links of a computer. `log` must outlive the device. Having no app store, it opens
// `projectPage` (the game's page on the web) for a store link, when that is a web link.
class DesktopDevice final : public Device {
  public:
    explicit DesktopDevice(Log& log, std::string_view projectPage = Settings::projectPageLink)
        : log_(log), projectPage_(projectPage) {}

  private:
    std::string DoSystemLanguage() const override;
    void DoOpenLink(std::string_view url) override;
    bool DoOpensStoreLinks() const override;

    Log& log_;
    std::string projectPage_;
};

// The system's clipboard, through SDL's (SDL's video must be up). A refusal is said on the log.
class SdlClipboard final : public Clipboard {
  public:
    explicit SdlClipboard(Log& log) : log_(log) {}

  private:
    void DoCopy(std::string_view text, Done done) override;
    Log& log_;
};

}  // namespace checkers
