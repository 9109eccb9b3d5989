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
    // Whether a store link leads anywhere here: a phone opens its app store; a computer or a browser,
    // which have none, opens the game's page on the web instead, when the game is built with one.
    // Controls that would open one are not shown where it leads nowhere.
    bool OpensStoreLinks() const { return DoOpensStoreLinks(); }

  private:
    virtual std::string DoSystemLanguage() const = 0;
    virtual void DoOpenLink(std::string_view url) = 0;
    virtual bool DoOpensStoreLinks() const { return true; }
};

}  // namespace checkers
