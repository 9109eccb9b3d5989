#pragma once

// The game's short sounds, made in code, and the mixing of the ones playing. Pure functions:
// the audio callback calls them, and so can a test with no audio device.

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace checkers {

enum class Clip { Click, Close, Checker, Capture, Crown, Win, Loss, Draw, Default };
inline constexpr std::size_t kClipCount = 9;

// "click", "close", "checker", "capture", "crown", "win", "loss" and "draw" are the game's clips;
// any other name plays the default sound.
Clip ClipNamed(std::string_view name);

// Mono samples within [-1, 1] that start and end at silence, at the given rate.
std::vector<float> SynthesizeClip(Clip clip, int sample_rate);

// One playing clip: its samples, where it has got to and its final volume (0 to 1).
struct Voice {
    const std::vector<float>* samples;
    std::size_t next;
    float volume;
};

// Fills `out` with the sum of the voices, clipped to [-1, 1], moves them on, and drops the ones
// that have finished.
void MixVoices(std::span<float> out, std::vector<Voice>& voices);

}  // namespace checkers
