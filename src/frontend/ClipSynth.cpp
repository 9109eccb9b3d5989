#include "frontend/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace checkers {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

struct Shape {
    double seconds;
    double attack;  // seconds of the rise from silence
    double decay;   // time constant of the exponential fall, seconds
};

// Rise, exponential fall, and a short fade to exact silence at the end, so no clip ends on a step.
double Envelope(const Shape& shape, double t) {
    constexpr double kFade = 0.004;
    double rise = shape.attack > 0 ? std::min(1.0, t / shape.attack) : 1.0;
    double fall = std::exp(-t / shape.decay);
    double fade = std::clamp((shape.seconds - t) / kFade, 0.0, 1.0);
    return rise * fall * fade;
}

// A fixed little noise source: the same knock every time, in every run.
struct Noise {
    std::uint32_t state = 0x2545f491u;
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

// A soft bell-like note: a fundamental with a quieter octave.
double Bell(double frequency, double t) {
    return 0.4 * std::sin(kTwoPi * frequency * t) + 0.12 * std::sin(kTwoPi * 2 * frequency * t);
}

// Notes one after another, each `step` seconds after the last and ringing out over the rest.
template <std::size_t N>
double Tune(const double (&notes)[N], double step, double t) {
    double sum = 0.0;
    for (std::size_t k = 0; k < N; ++k) {
        const double since = t - step * static_cast<double>(k);
        if (since >= 0.0)
            sum += Bell(notes[k], since) * std::exp(-since / 0.18) * std::min(1.0, since / 0.004);
    }
    return sum;
}

template <typename Wave>
std::vector<float> Render(const Shape& shape, int rate, Wave wave) {
    auto count = static_cast<std::size_t>(shape.seconds * rate);
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        samples[i] = static_cast<float>(std::clamp(Envelope(shape, t) * wave(t), -1.0, 1.0));
    }
    return samples;
}

}  // namespace

Clip ClipNamed(std::string_view name) {
    if (name == "click") {
        return Clip::Click;
    }
    if (name == "close") {
        return Clip::Close;
    }
    if (name == "checker") {
        return Clip::Checker;
    }
    if (name == "capture") {
        return Clip::Capture;
    }
    if (name == "crown") {
        return Clip::Crown;
    }
    if (name == "win") {
        return Clip::Win;
    }
    if (name == "loss") {
        return Clip::Loss;
    }
    if (name == "draw") {
        return Clip::Draw;
    }
    return Clip::Default;
}

std::vector<float> SynthesizeClip(Clip clip, int sample_rate) {
    int rate = std::max(sample_rate, 8000);
    switch (clip) {
        case Clip::Click:
            // A short bright tick.
            return Render({0.03, 0.0005, 0.006}, rate,
                          [](double t) { return 0.7 * std::sin(kTwoPi * 1800 * t); });
        case Clip::Close: {
            // A soft falling blip; the phase is the integral of the sweeping frequency.
            constexpr double kSeconds = 0.12, kFrom = 900, kTo = 420;
            return Render({kSeconds, 0.005, 0.06}, rate, [=](double t) {
                double phase = kTwoPi * (kFrom * t + (kTo - kFrom) * t * t / (2 * kSeconds));
                return 0.5 * std::sin(phase);
            });
        }
        case Clip::Checker: {
            // A wooden knock: a low body, one inharmonic partial and a burst of noise.
            Noise noise;
            return Render({0.09, 0.001, 0.018}, rate, [noise](double t) mutable {
                double body = 0.45 * std::sin(kTwoPi * 190 * t) + 0.2 * std::sin(kTwoPi * 590 * t);
                double burst = 0.35 * noise.Next() * std::exp(-t / 0.004);
                return body + burst;
            });
        }
        case Clip::Capture: {
            // Two knocks close together, the second higher: a piece hit and taken off.
            Noise noise;
            return Render({0.16, 0.001, 0.05}, rate, [noise](double t) mutable {
                const double second = t - 0.06;
                double knock = 0.4 * std::sin(kTwoPi * 210 * t) * std::exp(-t / 0.015);
                if (second >= 0.0) {
                    knock += 0.45 * std::sin(kTwoPi * 330 * second) * std::exp(-second / 0.02) +
                             0.3 * noise.Next() * std::exp(-second / 0.004);
                }
                return knock + 0.3 * noise.Next() * std::exp(-t / 0.003);
            });
        }
        case Clip::Crown: {
            // A quick rising shimmer.
            static constexpr double kNotes[] = {784, 988, 1175, 1568};
            return Render({0.42, 0.002, 10.0}, rate, [](double t) { return 0.8 * Tune(kNotes, 0.06, t); });
        }
        case Clip::Win: {
            // A bright major arpeggio, up to the octave.
            static constexpr double kNotes[] = {523, 659, 784, 1047};
            return Render({0.8, 0.002, 10.0}, rate, [](double t) { return Tune(kNotes, 0.11, t); });
        }
        case Clip::Loss: {
            // A slow falling minor line.
            static constexpr double kNotes[] = {440, 392, 349, 294};
            return Render({0.95, 0.002, 10.0}, rate, [](double t) { return Tune(kNotes, 0.16, t); });
        }
        case Clip::Draw: {
            // Two even notes, neither up nor down.
            static constexpr double kNotes[] = {523, 523, 523};
            return Render({0.6, 0.002, 10.0}, rate, [](double t) { return Tune(kNotes, 0.15, t); });
        }
        case Clip::Default:
            break;
    }
    return Render({0.1, 0.005, 0.05}, rate, [](double t) { return 0.4 * std::sin(kTwoPi * 660 * t); });
}

void MixVoices(std::span<float> out, std::vector<Voice>& voices) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (Voice& voice : voices) {
        const auto& samples = *voice.samples;
        std::size_t count = std::min(out.size(), samples.size() - std::min(voice.next, samples.size()));
        for (std::size_t i = 0; i < count; ++i) {
            out[i] += samples[voice.next + i] * voice.volume;
        }
        voice.next += count;
    }
    for (float& sample : out) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
    std::erase_if(voices, [](const Voice& voice) { return voice.next >= voice.samples->size(); });
}

}  // namespace checkers
