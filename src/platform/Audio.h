#pragma once

#include <string_view>

namespace checkers {

// Plays short named clips ("click", "close", "checker", ...). The volume passed in is final:
// the engine has already multiplied a source's own volume by the master volume.
class Audio {
  public:
    virtual ~Audio() = default;

    void Play(std::string_view clip, float volume) { DoPlay(clip, volume); }

  private:
    virtual void DoPlay(std::string_view clip, float volume) = 0;
};

}  // namespace checkers
