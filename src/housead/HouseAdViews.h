#pragma once

// What the house ads look like: the game's own cards, and the scene objects that show them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Handles.h"
#include "engine/Widgets.h"
#include "platform/AdSdk.h"

namespace checkers {
class Engine;
class GameObject;
}  // namespace checkers

namespace checkers::housead {

// Above every scene object; the full-screen ads above the banner.
inline constexpr int kBannerLayer = 900;
inline constexpr int kFullScreenLayer = 1000;

// The words of a card in one language.
struct CardWords {
    std::string_view title;
    std::string_view line;
};

// One of the game's house cards: a headline and a second line in English, Spanish and Portuguese, and
// an icon (an art::Icon name).
struct HouseCard {
    CardWords english;
    CardWords spanish;
    CardWords portuguese;
    std::string_view icon;
    Color color;
};

// The card's words in the device's language (ISO 639-1 code), English for any language it lacks: the
// ads speak the language the device does, as a real network's do.
const CardWords& WordsFor(const HouseCard& card, std::string_view language);

std::size_t CardCount();
// The cards take turns: any index is taken modulo the number of cards.
const HouseCard& CardAt(std::size_t index);

// The banner strip "houseBanner", full width at the given edge, kept through scene loads. It is made
// hidden; PutCard gives it its card. It takes the taps that land on it, as a real banner does.
GameObject& MakeBanner(Engine& engine, AdPosition position);
void PutCard(GameObject& banner, const HouseCard& card);

// The full-screen interstitial "houseInterstitial"; its "houseInterstitialClose" control destroys it.
GameObject& MakeInterstitial(Engine& engine, const HouseCard& card);

// Plays a rewarded video: counts down on "houseVideoProgress", fills the bar, and when the whole length
// has played runs onWatched once. Closing the video (destroying its object) ends the count first.
class HouseVideoPlayer : public Component<HouseVideoPlayer> {
  public:
    std::int64_t lengthMicros = 5'000'000;
    std::function<void()> onWatched;
    Ref<Text> label;
    ObjectRef fill;

    bool watched() const { return watched_; }
    // Starts the count from the engine's present time.
    void Play();

  private:
    Routine Count();
    void Show(std::int64_t elapsed);
    std::int64_t startMicros_ = 0;
    std::string language_;  // the device's, asked once when the video starts
    bool watched_ = false;
};

// The full-screen rewarded video "houseVideo" with "houseVideoProgress" and "houseVideoClose", its
// player not yet started.
HouseVideoPlayer& MakeVideo(Engine& engine, const HouseCard& card, std::int64_t lengthMicros);

}  // namespace checkers::housead
