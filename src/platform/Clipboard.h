#pragma once

#include <functional>
#include <string_view>
#include <utility>

namespace checkers {

// The device's clipboard, for handing a friend the link to a room: the window puts the text on the
// system's clipboard, the page asks the browser.
class Clipboard {
  public:
    using Done = std::function<void(bool copied)>;

    virtual ~Clipboard() = default;

    // Puts text on the clipboard. `done` (may be empty) hears whether it got there, on the main
    // thread: in the window before Copy returns, in the page a frame or so later, once the browser
    // has answered. Whatever done touches may be gone by then, so it holds a reference that knows.
    void Copy(std::string_view text, Done done = {}) { DoCopy(text, std::move(done)); }

  private:
    virtual void DoCopy(std::string_view text, Done done) = 0;
};

}  // namespace checkers
