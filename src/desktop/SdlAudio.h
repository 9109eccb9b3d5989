#pragma once

#include <memory>

#include "platform/Audio.h"
#include "platform/Log.h"

namespace checkers {

// Sound through the computer's default audio device: the game's clips are made in code when the
// device opens and mixed in SDL's audio callback. Without a device there is one warning line and
// the game plays on in silence. `log` must outlive this object.
class SdlAudio final : public Audio {
  public:
    explicit SdlAudio(Log& log);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool HasDevice() const { return output_ != nullptr; }

  private:
    void DoPlay(std::string_view clip, float volume) override;

    struct Output;  // the open device and what its callback mixes
    std::unique_ptr<Output> output_;
};

}  // namespace checkers
