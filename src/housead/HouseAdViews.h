#pragma once

// What the house ads look like: the game's own cards, and the scene objects that show them.

#include <array>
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
class PreferenceStore;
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

// One of the game's house cards: a headline and a second line in English, Spanish and Portuguese, an
// icon (an art::Icon name), what a tap on it offers (a place in the game: "shop:5" for item 5 of the
// shop, "shop:pieces" for the first piece theme still locked, "coins" for the video offer, "hard" for
// the Hard level), and the unlock keys of the themes it advertises: a card whose themes are all bought
// is not shown.
struct HouseCard {
    CardWords english;
    CardWords spanish;
    CardWords portuguese;
    std::string_view icon;
    Color color;
    std::string_view offer;
    std::array<std::string_view, 3> unlockKeys;
};

// The card's words in the device's language (ISO 639-1 code), English for any language it lacks: the
// ads speak the language the device does, as a real network's do.
const CardWords& WordsFor(const HouseCard& card, std::string_view language);

std::size_t CardCount();
// The cards take turns: any index is taken modulo the number of cards.
const HouseCard& CardAt(std::size_t index);
// Whether the card still offers the player something: not every theme it advertises is bought.
bool Offers(const HouseCard& card, const PreferenceStore& prefs);
// The served card, or the first after it that still offers something (the served one when none does).
std::size_t OfferedCard(std::size_t served, const PreferenceStore& prefs);

// The banner strip "houseBanner", full width at the given edge, kept through scene loads. It is made
// hidden; PutCard gives it its card. It takes the taps that land on it, as a real banner does.
GameObject& MakeBanner(Engine& engine, AdPosition position);
void PutCard(GameObject& banner, const HouseCard& card);

// The banner's card: which one it shows, swapped for the next one that still offers something as soon
// as the player owns everything it advertises (bought in the shop while it showed).
class BannerCard : public Component<BannerCard> {
  public:
    std::size_t card = 0;
    bool shown = false;  // a card has been put on the strip
    void Put(std::size_t index);

  protected:
    void OnFixedStep() override;
};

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
