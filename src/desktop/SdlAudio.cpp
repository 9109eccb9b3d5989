#include "desktop/SdlAudio.h"

#include <SDL.h>

#include <array>
#include <cmath>
#include <string>

#include "frontend/ClipSynth.h"

namespace checkers {
namespace {

// More clips at once than the game ever plays; past this the oldest one gives way.
constexpr std::size_t kMaxVoices = 16;

}  // namespace

struct SdlAudio::Output {
    SDL_AudioDeviceID device = 0;
    std::array<std::vector<float>, kClipCount> clips;
    // Shared with the audio thread: touched only under SDL's lock of the device (the callback
    // runs holding it). Reserved up front so that the callback never waits on an allocation.
    std::vector<Voice> voices;

    static void Callback(void* self, Uint8* stream, int bytes) {
        auto* output = static_cast<Output*>(self);
        std::span<float> samples(reinterpret_cast<float*>(stream),
                                 static_cast<std::size_t>(bytes) / sizeof(float));
        MixVoices(samples, output->voices);
    }
};

SdlAudio::SdlAudio(Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warning(std::string("No sound: the audio system did not start (") + SDL_GetError() + ")");
        return;
    }
    auto output = std::make_unique<Output>();
    output->voices.reserve(kMaxVoices);
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 512;  // about 11 ms: a tap's click is heard with the tap
    wanted.callback = &Output::Callback;
    wanted.userdata = output.get();
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts our mono floats to whatever the device takes.
    output->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (output->device == 0) {
        log.Warning(std::string("No sound: no audio device could be opened (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    for (std::size_t i = 0; i < kClipCount; ++i) {
        output->clips[i] = SynthesizeClip(static_cast<Clip>(i), got.freq);
    }
    output_ = std::move(output);
    SDL_PauseAudioDevice(output_->device, 0);
}

SdlAudio::~SdlAudio() {
    if (output_ != nullptr) {
        SDL_CloseAudioDevice(output_->device);  // the callback has stopped when this returns
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudio::DoPlay(std::string_view clip, float volume) {
    // A NaN volume fails the test below and plays nothing.
    if (output_ == nullptr || !(volume > 0.0f)) {
        return;
    }
    Voice voice{&output_->clips[static_cast<std::size_t>(ClipNamed(clip))], 0, std::fmin(volume, 1.0f)};
    SDL_LockAudioDevice(output_->device);
    if (output_->voices.size() == kMaxVoices) {
        output_->voices.erase(output_->voices.begin());
    }
    output_->voices.push_back(voice);
    SDL_UnlockAudioDevice(output_->device);
}

}  // namespace checkers
