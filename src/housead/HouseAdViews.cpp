/*
 * Builds what the ad network shows (a banner strip, a full-screen card, a countdown video) from
 * engine objects and chooses the house card for the banner. OfferedCard turns a served index into
 * a card, stepping past those whose themes are all unlocked. The banner is built hidden and blank
 * and filled through BannerCard::Put, while the full-screen ads are given their card when made. A
 * video stands still until HouseVideoPlayer::Play starts its count, which follows the engine's
 * clock and calls onWatched at the end.
 */
#include "housead/HouseAdViews.h"

#include <algorithm>
#include <array>
#include <string>

#include "art/Art.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "platform/Device.h"
#include "platform/Platform.h"
#include "platform/PreferenceStore.h"

namespace checkers::housead {
namespace {

// The order here is the order in which cards take turns, since indexes wrap at the table's size.
// An empty unlock key is a filler that Offers skips, and a card with only fillers is always on
// offer.
constexpr std::array kCards{
    HouseCard{{"Try the green board theme!", "Unlock it in the shop with your coins"},
              {"¡Prueba el tablero verde!", "Desbloquéalo en la tienda con tus monedas"},
              {"Experimente o tabuleiro verde!", "Desbloqueie na loja com suas moedas"},
              "house-board",
              {0.16f, 0.45f, 0.22f, 1.0f},
              "shop:5",
              {"BOARD3", "", ""}},
    HouseCard{{"New pieces in the shop!", "Three more piece themes to collect"},
              {"¡Nuevas piezas en la tienda!", "Tres temas de piezas más para coleccionar"},
              {"Novas peças na loja!", "Mais três temas de peças para colecionar"},
              "house-pieces",
              {0.55f, 0.24f, 0.16f, 1.0f},
              "shop:pieces",
              {"PIECE2", "PIECE3", "PIECE4"}},
    HouseCard{{"Watch a video, earn coins", "Coins unlock every theme"},
              {"Mira un vídeo y gana monedas", "Las monedas desbloquean todos los temas"},
              {"Assista a um vídeo e ganhe moedas", "As moedas desbloqueiam todos os temas"},
              "house-coins",
              {0.72f, 0.56f, 0.12f, 1.0f},
              "coins",
              {"", "", ""}},
    HouseCard{{"Can you beat Hard?", "Set the computer to Hard in the menu"},
              {"¿Puedes ganarle al nivel Difícil?", "Elige el nivel Difícil en el menú"},
              {"Consegue vencer no Difícil?", "Escolha o nível Difícil no menu"},
              "house-hard",
              {0.18f, 0.25f, 0.5f, 1.0f},
              "hard",
              {"", "", ""}},
};

// The video's count and its end, in the same three languages.
struct VideoWords {
    std::string_view before;  // the seconds left go between these two
    std::string_view after;
    std::string_view earned;
};
constexpr VideoWords kVideoEnglish{"Reward in ", " s", "Reward earned!"};
constexpr VideoWords kVideoSpanish{"Recompensa en ", " s", "¡Recompensa obtenida!"};
constexpr VideoWords kVideoPortuguese{"Recompensa em ", " s", "Recompensa ganha!"};

std::string LanguageOf(const Engine& engine) {
    return engine.platform().device.SystemLanguage();
}

// Spanish and Portuguese devices get their own words, every other language English.
template <class Words>
const Words& InLanguage(std::string_view language, const Words& english, const Words& spanish,
                        const Words& portuguese) {
    // The match is exact. The result refers to one of the three word arguments, so those must
    // outlive it; `language` may be a temporary.
    if (language == "es")
        return spanish;
    if (language == "pt")
        return portuguese;
    return english;
}

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// Opaque: nothing of the game shows through behind the video.
constexpr Color kDim{0.05f, 0.05f, 0.07f, 1.0f};

GameObject& AddText(Engine& engine, GameObject& parent, std::string name, std::string_view text, float size,
                    const RectLayout& layout, TextAlign align = TextAlign::Center) {
    GameObject& object = engine.CreateObject(std::move(name), &parent);
    object.SetLayout(layout);
    Text& label = object.AddComponent<Text>();
    label.text = std::string(text);
    label.size = size;
    label.color = kWhite;
    label.align = align;
    label.wrap = true;
    return object;
}

GameObject& AddPicture(Engine& engine, GameObject& parent, std::string name, std::string_view icon,
                       const RectLayout& layout) {
    GameObject& object = engine.CreateObject(std::move(name), &parent);
    object.SetLayout(layout);
    Image& image = object.AddComponent<Image>();
    image.picture = art::Icon(icon);
    return object;
}

// A close control in the top-right corner that destroys `root`.
void AddClose(Engine& engine, GameObject& root, std::string name) {
    // Both anchors sit on the top-right corner, so the offsets alone set the size: a square of 140
    // by 140, 40 in from the top and the right.
    GameObject& close = AddPicture(engine, root, std::move(name), "close",
                                   {{1.0f, 0.0f}, {1.0f, 0.0f}, {-180.0f, 40.0f}, {-40.0f, 180.0f}});
    ObjectRef target(root);
    close.AddComponent<Button>().onClick = [&engine, target] {
        if (target)
            engine.Destroy(*target);
    };
}

// A full-screen panel above everything: it takes every tap, so nothing of the game is reached while
// the ad is up.
GameObject& MakeFullScreen(Engine& engine, std::string name, Color color) {
    GameObject& root = engine.CreateObject(std::move(name));
    root.SetDrawLayer(kFullScreenLayer);
    root.SetSurvivesLoads(true);
    root.SetLayout(RectLayout::Stretch());
    root.AddComponent<Image>().color = color;
    root.AddComponent<Panel>();
    return root;
}

void AddCardFace(Engine& engine, GameObject& root, const HouseCard& card) {
    const CardWords& words = WordsFor(card, LanguageOf(engine));
    AddPicture(engine, root, "houseCardIcon", card.icon, {{0.3f, 0.2f}, {0.7f, 0.45f}, {}, {}});
    AddText(engine, root, "houseCardTitle", words.title, 72.0f, {{0.08f, 0.5f}, {0.92f, 0.6f}, {}, {}});
    AddText(engine, root, "houseCardLine", words.line, 50.0f, {{0.08f, 0.6f}, {0.92f, 0.68f}, {}, {}});
}

}  // namespace

const CardWords& WordsFor(const HouseCard& card, std::string_view language) {
    return InLanguage(language, card.english, card.spanish, card.portuguese);
}

std::size_t CardCount() {
    return kCards.size();
}

const HouseCard& CardAt(std::size_t index) {
    // Wraps, so callers can pass served + k or card + 1 without a bound: 5 gives card 1 of the
    // four.
    return kCards[index % kCards.size()];
}

bool Offers(const HouseCard& card, const PreferenceStore& prefs) {
    bool advertises = false;
    // One key at 0 or below is enough: with PIECE2 and PIECE3 unlocked and PIECE4 not, the pieces
    // card is still on offer. A key that was never stored reads as 0.
    for (std::string_view key : card.unlockKeys) {
        if (key.empty())
            continue;
        advertises = true;
        if (prefs.GetInt(key, 0) <= 0)
            return true;
    }
    // Reached with no locked key found: false for a card whose keys are all unlocked, true for one
    // that has none.
    return !advertises;
}

std::size_t OfferedCard(std::size_t served, const PreferenceStore& prefs) {
    // With BOARD3 and all three pieces unlocked, index 0 passes cards 0 and 1 and gives 2. One
    // round tries each card once; if none were on offer, the served card would be used after all.
    for (std::size_t k = 0; k < kCards.size(); ++k) {
        if (Offers(CardAt(served + k), prefs))
            return (served + k) % kCards.size();
    }
    return served % kCards.size();
}

void BannerCard::Put(std::size_t index) {
    // `card` keeps the card really shown, which may lie beyond the index asked for; OnFixedStep
    // tests that one and steps on from it.
    card = OfferedCard(index, engine().platform().prefs);
    shown = true;
    PutCard(object(), CardAt(card));
}

void BannerCard::OnFixedStep() {
    // Checked on each step, so a card gives way soon after its last theme is unlocked: once BOARD3
    // is set, card 0 is replaced by a search from card 1.
    if (shown && !Offers(CardAt(card), engine().platform().prefs))
        Put(card + 1);
}

GameObject& MakeBanner(Engine& engine, AdPosition position) {
    GameObject& banner = engine.CreateObject("houseBanner");
    banner.SetSurvivesLoads(true);
    banner.SetDrawLayer(kBannerLayer);
    const bool top = position == AdPosition::Top;
    // The anchors span the full width at one edge, and the offsets give the height, down from the
    // top edge or up from the bottom one.
    banner.SetLayout(top ? RectLayout{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, kSmartBannerHeight}}
                         : RectLayout{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -kSmartBannerHeight}, {0.0f, 0.0f}});
    banner.AddComponent<Image>();
    // Taps on the strip stop here instead of reaching the controls it covers; they open its offer.
    banner.AddComponent<Button>();
    banner.AddComponent<BannerCard>();
    // PutCard finds these by position, so the icon must stay the first child and the text the
    // second.
    AddPicture(engine, banner, "houseBannerIcon", "", {{0.02f, 0.1f}, {0.12f, 0.9f}, {}, {}});
    AddText(engine, banner, "houseBannerText", "", 50.0f, {{0.15f, 0.1f}, {0.98f, 0.9f}, {}, {}},
            TextAlign::Left);
    banner.SetActive(false);
    return banner;
}

void PutCard(GameObject& banner, const HouseCard& card) {
    if (auto* strip = banner.GetComponent<Image>())
        strip->color = card.color;
    GameObject* icon = banner.child(0);
    if (Image* picture = icon ? icon->GetComponent<Image>() : nullptr)
        picture->picture = art::Icon(card.icon);
    GameObject* title = banner.child(1);
    if (Text* text = title ? title->GetComponent<Text>() : nullptr)
        text->text = std::string(WordsFor(card, LanguageOf(banner.engine())).title);
}

GameObject& MakeInterstitial(Engine& engine, const HouseCard& card) {
    GameObject& root = MakeFullScreen(engine, "houseInterstitial", card.color);
    AddCardFace(engine, root, card);
    AddClose(engine, root, "houseInterstitialClose");
    return root;
}

HouseVideoPlayer& MakeVideo(Engine& engine, const HouseCard& card, std::int64_t lengthMicros) {
    GameObject& root = MakeFullScreen(engine, "houseVideo", kDim);
    AddCardFace(engine, root, card);
    GameObject& track = engine.CreateObject("houseVideoBar", &root);
    track.SetLayout({{0.1f, 0.8f}, {0.9f, 0.84f}, {}, {}});
    track.AddComponent<Image>().color = {0.3f, 0.3f, 0.34f, 1.0f};
    // A child of the track, so its width is a share of the track's. Show sets its layout, so none
    // is set here.
    GameObject& fill = engine.CreateObject("houseVideoFill", &track);
    fill.AddComponent<Image>().color = card.color;
    GameObject& progress =
        AddText(engine, root, "houseVideoProgress", "", 50.0f, {{0.1f, 0.85f}, {0.9f, 0.9f}, {}, {}});
    AddClose(engine, root, "houseVideoClose");

    HouseVideoPlayer& player = root.AddComponent<HouseVideoPlayer>();
    player.lengthMicros = std::max<std::int64_t>(lengthMicros, 0);
    player.label = progress.GetComponent<Text>();
    player.fill = fill;
    return player;
}

void HouseVideoPlayer::Play() {
    // The start time must be set before the routine, which measures from it. The language is read
    // once, so the count keeps to it throughout. Set onWatched before calling this, as a video of
    // zero length ends on the first pass of Count.
    startMicros_ = engine().nowMicros();
    language_ = LanguageOf(engine());
    Show(0);
    StartRoutine(Count());
}

Routine HouseVideoPlayer::Count() {
    // Short waits keep the bar moving; the last one ends exactly at the video's length.
    constexpr std::int64_t kTickMicros = 100'000;
    for (;;) {
        // Taken from the clock on each pass, not summed from the waits, so late wake-ups do not
        // add up. Woken on time, a video of 250'000 waits 100'000, 100'000 and then 50'000.
        const std::int64_t elapsed = engine().nowMicros() - startMicros_;
        Show(elapsed);
        if (elapsed >= lengthMicros)
            break;
        const std::int64_t wait = std::min(kTickMicros, lengthMicros - elapsed);
        co_await WaitSeconds(static_cast<float>(wait) / 1e6f);
    }
    // Set before the call, so it already holds while the handler runs.
    watched_ = true;
    if (onWatched)
        onWatched();
}

void HouseVideoPlayer::Show(std::int64_t elapsed) {
    const std::int64_t left = std::max<std::int64_t>(lengthMicros - elapsed, 0);
    if (Text* text = label.get()) {
        const VideoWords& words = InLanguage(language_, kVideoEnglish, kVideoSpanish, kVideoPortuguese);
        // Seconds are rounded up: 2'500'000 left reads as 3 and a single microsecond as 1, so the
        // count never shows 0 and the earned words come exactly at the end.
        if (left == 0)
            text->text = std::string(words.earned);
        else
            text->text = std::string(words.before) + std::to_string((left + 999'999) / 1'000'000) +
                         std::string(words.after);
    }
    if (GameObject* bar = fill.get()) {
        // A zero length counts as done, which avoids dividing by zero. Otherwise 2 s into a 5 s
        // video fills 2'000'000 / 5'000'000 = 0.4 of the track, and a late step cannot pass 1
        // because `left` stops at 0.
        const float done = lengthMicros == 0
                               ? 1.0f
                               : static_cast<float>(lengthMicros - left) / static_cast<float>(lengthMicros);
        bar->SetLayout({{0.0f, 0.0f}, {done, 1.0f}, {}, {}});
    }
}

}  // namespace checkers::housead
