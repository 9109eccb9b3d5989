#pragma once

#include <string>
#include <string_view>

namespace checkers {

// What the game asks of the phone or computer it runs on besides drawing and sound.
class Device {
  public:
    virtual ~Device() = default;

    // The system language as a lower-case ISO 639-1 code ("en", "es", "pt", ...), or "" when unknown.
    std::string SystemLanguage() const { return DoSystemLanguage(); }
    // Opens a link in the device's store or browser. Only links the game is built with are passed.
    void OpenLink(std::string_view url) { DoOpenLink(url); }

  private:
    virtual std::string DoSystemLanguage() const = 0;
    virtual void DoOpenLink(std::string_view url) = 0;
};

}  // namespace checkers
