#pragma once

#include <string>
#include <string_view>

#include "platform/Device.h"
#include "platform/Log.h"

namespace checkers {

// The lower-case two-letter language of a locale name ("pt_BR.UTF-8" gives "pt"), or "" for
// "C", "POSIX" and anything that does not start with a two-letter language.
std::string LanguageOfLocale(std::string_view locale);

// What OpenLink does with a link: web links go to the browser, app store links cannot be
// opened on a computer, and anything else is refused.
enum class LinkKind { Web, Store, Refused };
LinkKind ClassifyLink(std::string_view url);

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
