/*
 * Tests sound from the samples up to the device. The first tests call the synthesizer, the name
 * lookup and the mixer directly with exact numbers or bounds, needing no audio hardware. The last
 * ones build a real SdlAudio on a driver picked through the environment: one that writes to a
 * file, whose samples are read back, and one that does not exist.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <chrono>
#include <cmath>
#include <thread>

#include "DesktopTestSupport.h"
#include "Fakes.h"
#include "desktop/SdlAudio.h"
#include "frontend/ClipSynth.h"

namespace checkers {
namespace {

// Every clip, and how long it may last: the sounds of play are short, the end of a match a little tune.
constexpr struct {
    // `longest` is in seconds; multiplied by the sample rate it gives the most samples the clip
    // may have.
    Clip clip;
    double longest;
} kClips[] = {{Clip::Click, 0.5},   {Clip::Close, 0.5}, {Clip::Checker, 0.5},
              {Clip::Capture, 0.5}, {Clip::Crown, 0.5}, {Clip::Win, 1.0},
              {Clip::Loss, 1.0},    {Clip::Draw, 1.0},  {Clip::Default, 0.5}};
// A new clip without a row here stops the build. It also lets the pair loop below index the table
// up to kClipCount.
static_assert(std::size(kClips) == kClipCount);

TEST(ClipSynthTest, ClipsAreBoundedAudibleAndStartAndEndSilent) {
    for (int rate : {22050, 44100, 48000}) {
        for (const auto& [clip, longest] : kClips) {
            auto samples = SynthesizeClip(clip, rate);
            SCOPED_TRACE(testing::Message() << "clip " << static_cast<int>(clip) << " at " << rate);
            // At 48000 samples a second a short clip must have from 480 to 24000 samples.
            ASSERT_GE(samples.size(), static_cast<std::size_t>(rate / 100));  // at least 10 ms
            ASSERT_LE(samples.size(), static_cast<std::size_t>(rate * longest));
            float peak = 0;
            double energy = 0;
            for (float s : samples) {
                ASSERT_TRUE(std::isfinite(s));
                ASSERT_LE(std::fabs(s), 1.0f);
                peak = std::max(peak, std::fabs(s));
                energy += static_cast<double>(s) * s;
            }
            // The peak alone would pass for one stray spike, so the root mean square must also
            // reach 0.02. A single sample of 0.2 among 24000 gives only about 0.0013.
            EXPECT_GE(peak, 0.2f);
            EXPECT_GE(std::sqrt(energy / static_cast<double>(samples.size())), 0.02);
            // A clip that began or ended far from zero would make the output jump, which is heard
            // as a click. The end is allowed a little more than the start.
            EXPECT_LT(std::fabs(samples.front()), 0.01f);
            EXPECT_LT(std::fabs(samples.back()), 0.05f);
        }
    }
    // Each sounds its own.
    for (std::size_t a = 0; a < kClipCount; ++a)
        for (std::size_t b = a + 1; b < kClipCount; ++b)
            EXPECT_NE(SynthesizeClip(kClips[a].clip, 48000), SynthesizeClip(kClips[b].clip, 48000))
                << a << " " << b;
}

// Names match by exact case, and an unknown or empty name falls back to the default clip instead
// of failing.
TEST(ClipSynthTest, ClipNames) {
    EXPECT_EQ(ClipNamed("click"), Clip::Click);
    EXPECT_EQ(ClipNamed("close"), Clip::Close);
    EXPECT_EQ(ClipNamed("checker"), Clip::Checker);
    EXPECT_EQ(ClipNamed("capture"), Clip::Capture);
    EXPECT_EQ(ClipNamed("crown"), Clip::Crown);
    EXPECT_EQ(ClipNamed("win"), Clip::Win);
    EXPECT_EQ(ClipNamed("loss"), Clip::Loss);
    EXPECT_EQ(ClipNamed("draw"), Clip::Draw);
    EXPECT_EQ(ClipNamed("Click"), Clip::Default);
    EXPECT_EQ(ClipNamed(""), Clip::Default);
}

TEST(ClipSynthTest, MixingScalesSumsClipsAndDropsFinishedVoices) {
    const std::vector<float> loud(100, 0.8f);
    const std::vector<float> ramp = {0.1f, 0.2f, 0.3f};
    // Each voice is its samples, the next one to play and its volume. The third starts at 98 of
    // 100, so it runs out in the middle of the buffer.
    std::vector<Voice> voices = {{&ramp, 0, 0.5f}, {&loud, 0, 1.0f}, {&loud, 98, 0.1f}};
    std::vector<float> out(4, 9.0f);  // whatever was in the buffer goes

    MixVoices(out, voices);
    // Half the ramp, plus one loud voice, plus a tenth of the last two samples of the other.
    EXPECT_FLOAT_EQ(out[0], 0.93f);
    // 0.2 * 0.5 + 0.8 + 0.8 * 0.1 = 0.98. The third voice is gone from the next sample on, and the
    // ramp from the one after.
    EXPECT_FLOAT_EQ(out[1], 0.98f);
    EXPECT_FLOAT_EQ(out[2], 0.95f);
    EXPECT_FLOAT_EQ(out[3], 0.8f);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].samples, &loud);
    // The surviving voice has moved on by the buffer's four samples, so the next call continues
    // where this one stopped.
    EXPECT_EQ(voices[0].next, 4u);

    const std::vector<float> low(4, -0.8f);
    voices = {{&loud, 0, 1.0f}, {&loud, 0, 1.0f}};
    MixVoices(out, voices);
    // Two voices of 0.8 add up to 1.6, which is held at 1; the negative pair below is held at -1
    // in the same way.
    EXPECT_EQ(out, std::vector<float>(4, 1.0f));
    voices = {{&low, 0, 1.0f}, {&low, 0, 1.0f}};
    MixVoices(out, voices);
    EXPECT_EQ(out, std::vector<float>(4, -1.0f));
    // `low` is exactly as long as the buffer: a voice that ends on the last sample is dropped in
    // the same call, not the next.
    EXPECT_TRUE(voices.empty());

    voices = {{&ramp, 0, 0.0f}};
    MixVoices(out, voices);
    EXPECT_EQ(out, std::vector<float>(4, 0.0f));
}

// SDL's "disk" driver plays into a file, which shows what the callback really mixed.
TEST(SdlAudioTest, PlaysMixedClipsThroughTheDevice) {
    test::TempFolder temp;
    auto out = temp / "out.raw";
    // Both variables must be set before SdlAudio is built, since SDL reads them when it opens the
    // device.
    test::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    test::ScopedEnv file("SDL_DISKAUDIOFILE", out.string());
    FakeLog log;
    std::vector<float> heard;
    {
        SdlAudio audio(log);
        ASSERT_TRUE(audio.HasDevice()) << (log.lines.empty() ? "" : log.lines[0].text);
        audio.Play("click", 1.0f);
        audio.Play("checker", 0.5f);
        // The device writes on its own thread: wait until the clips have come out. On a busy
        // machine it may write a stretch of silence before the clips are handed over.
        auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < give_up) {
            auto bytes = test::ReadText(out);
            // The file holds raw floats and may be caught in mid-write; the whole-number division
            // leaves out an unfinished last sample.
            heard.assign(reinterpret_cast<const float*>(bytes.data()),
                         reinterpret_cast<const float*>(bytes.data()) + bytes.size() / sizeof(float));
            const bool sounded =
                std::any_of(heard.begin(), heard.end(), [](float s) { return std::fabs(s) > 0.2f; });
            // Needs both more than 9600 samples and one above 0.2, so leading silence alone does
            // not end the wait. If the clips never come, the loop stops after 20 seconds and the
            // checks below fail instead of hanging.
            if (heard.size() > 48000 / 5 && sounded) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    EXPECT_TRUE(log.lines.empty());
    ASSERT_GT(heard.size(), 48000u / 5);
    float peak = 0;
    for (float s : heard) {
        ASSERT_LE(std::fabs(s), 1.0f);
        peak = std::max(peak, std::fabs(s));
    }
    EXPECT_GT(peak, 0.2f);
}

TEST(SdlAudioTest, NoDeviceIsOneWarningAndSilence) {
    test::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    FakeLog log;
    SdlAudio audio(log);
    EXPECT_FALSE(audio.HasDevice());
    audio.Play("click", 1.0f);
    audio.Play("checker", 1.0f);
    // Counted after both plays: the missing device is reported once, and playing without it adds
    // no further lines.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
    // rfind with position 0 can only match at the start, so this checks the prefix and leaves the
    // rest of the message free.
    EXPECT_EQ(log.lines[0].text.rfind("No sound", 0), 0u) << log.lines[0].text;
}

}  // namespace
}  // namespace checkers
