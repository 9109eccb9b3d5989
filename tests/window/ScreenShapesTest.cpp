// Every screen of the game at every window shape from a tall phone (9:21) to a wide monitor (21:9), at
// sizes from 320 x 480 to 3840 x 2160: the real scenes, laid out by the engine for the layout size the
// window's mapping gives (the rectangles the window's layout listing prints), with every panel opened
// and every house-ad card shown. It fails on anything drawn outside the screen or outside its parent,
// on siblings that overlap, on controls and words under the banner, and on any text that does not fit
// its box (with room to spare inside a control).
//
// Texts are measured with the font the window draws with, at the pixel size it draws them at, by the
// same call the renderer makes: a text that passes here is drawn at its full size, never shrunk.
//
// The same walk at a small phone's size (360 x 640 CSS pixels in the page, upright and turned, and
// 540 x 960 pixels in the window) checks that everything is readable and can be hit with a finger: no text
// under 12 pixels, sentences 14 pixels or more, and every control a tap reaches at least 44 x 44 pixels (the
// board's squares and pieces excepted: eight of them share the width).

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Fakes.h"
#include "desktop/Fonts.h"
#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "engine/Toggle.h"
#include "engine/Widgets.h"
#include "frontend/SceneLook.h"
#include "frontend/ScreenMapping.h"
#include "housead/HouseAdViews.h"
#include "match/Piece.h"
#include "match/Tile.h"
#include "menu/OnlineMenu.h"
#include "menu/UIManagerMenu.h"
#include "scenes/Scenes.h"
#include "texts/Language.h"
#include "texts/OnlineTexts.h"
#include "texts/TranslateGame.h"
#include "ui/UIManagerGame.h"

namespace checkers {
namespace {

struct Shape {
    int w;
    int h;
};
void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.w << " x " << shape.h << " pixels";
}

const Shape kShapes[] = {
    {720, 1680},  {1080, 2520}, {2520, 1080}, {1680, 720},   // 9:21 and 21:9
    {1080, 1920}, {360, 640},   {1920, 1080}, {3840, 2160},  // 9:16 and 16:9
    {2160, 3840}, {320, 480},   {480, 320},                  // the smallest windows
    {600, 1000},  {1000, 600},                               // 3:5 and 5:3
    {1280, 800},  {800, 1280},  {2560, 1600},                // 16:10
    {2000, 1000}, {1000, 2000},                              // 2:1 and 1:2
    {1024, 768},  {2048, 1536}, {768, 1024},                 // 4:3 and 3:4
    {1280, 1024}, {1024, 1280},                              // 5:4 and 4:5
    {800, 800},   {1001, 1000}, {1000, 1001},                // square, and a hair either side of it
};

// Room a control keeps free around its words, in layout units: at either end of a line, and above and
// below the lines.
constexpr float kPadding = 16.0f;
constexpr float kPaddingAbove = 6.0f;
// Rounding of rectangles to pixels.
constexpr float kSlack = 0.5f;

// Readable and reachable on a phone, in pixels at the phone's size: the font's size (its em) of any
// text, of a sentence, and the least width and height of a control.
constexpr float kLeastText = 12.0f;
constexpr float kLeastSentence = 14.0f;
constexpr float kLeastControl = 44.0f;
// A font's line is about this many times its size (the front ends open fonts so).
constexpr float kLinePerEm = 1.17f;

struct Drawn {
    const GameObject* object;
    Rect rect;
    int parent;  // index into the drawn list, -1 for a root
};

bool Inside(const Rect& inner, const Rect& outer, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}
bool Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}
std::string Show(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return out.str();
}
bool Seen(const GameObject& o) {
    if (const Image* image = o.GetComponent<Image>(); image != nullptr && image->color.a > 0.0f)
        return true;
    if (const Text* text = o.GetComponent<Text>(); text != nullptr && !text->text.empty())
        return true;
    return false;
}
// A part the layout must have made; a missing one fails the test rather than crashing it.
template <class T>
T& Must(T* part) {
    if (part == nullptr)
        throw std::runtime_error("a part of the layout is missing");
    return *part;
}

bool Control(const GameObject& o) {
    return o.TakesTaps() && o.GetComponent<Panel>() == nullptr;
}

class ScreenShapesTest : public ::testing::TestWithParam<Shape> {
  protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        const auto file = FindGameFont();
        ASSERT_FALSE(file.empty()) << "no font with the game's letters (fonts-dejavu-core)";
        fonts_ = new Fonts(file);
    }
    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
        TTF_Quit();
    }

    void SetUp() override { mapping = ScreenMapping(GetParam().w, GetParam().h, GetParam().w, GetParam().h); }

    // A fresh run of the game in the language, showing the menu.
    void Start(const std::string& language) {
        driver.reset();
        engine.reset();
        fakes.device.language = language;
        fakes.prefs.values = {{"CONSENT", 1}, {"COINS", 88888}};
        // The menu's line that progress cannot be saved shows too: every screen must have room for it.
        fakes.prefs.troubleToReport = PreferenceStore::Trouble::InMemoryOnly;
        engine = std::make_unique<Engine>(fakes.platform);
        driver = std::make_unique<HeadlessDriver>(*engine);
        ResetGameStatics();
        RegisterScenes(*engine);
        engine->SetScreenSize(mapping.layoutSize());
        engine->LoadScene(0);
        engine->RunPending();
        driver->Steps(1);
    }
    GameObject& Root(const std::string& name) {
        for (GameObject* root : engine->Roots()) {
            if (root->name() == name)
                return *root;
        }
        throw std::runtime_error("no root " + name);
    }
    GameObject& Find(const std::string& name) {
        GameObject* found = engine->FindObject(name);
        if (found == nullptr)
            throw std::runtime_error("no active object " + name);
        return *found;
    }

    // Everything that is drawn now, checked; `screen` names it in the failures.
    void Survey(const std::string& screen) {
        SCOPED_TRACE(screen);
        std::vector<Drawn> drawn;
        engine->ForEachDrawn([&](const GameObject& o, const Rect& r) {
            int parent = -1;
            for (int i = static_cast<int>(drawn.size()) - 1; i >= 0; --i) {
                if (drawn[i].object == o.parent()) {
                    parent = i;
                    break;
                }
            }
            drawn.push_back({&o, r, parent});
        });
        if (checkSizes_) {
            ExpectReadableAndReachable(screen, drawn);
            return;
        }
        const Vec2 size = engine->screenSize();
        const Rect whole{0.0f, 0.0f, size.x, size.y};
        const GameObject* banner = nullptr;
        Rect bannerRect;
        for (const Drawn& d : drawn) {
            if (d.object->name() == "houseBanner") {
                banner = d.object;
                bannerRect = d.rect;
            }
        }
        auto under = [&](const Drawn& d, const GameObject* root) {
            for (const GameObject* o = d.object; o != nullptr; o = o->parent()) {
                if (o == root)
                    return true;
            }
            return false;
        };
        auto hasSeenChild = [&](int index) {
            for (const Drawn& d : drawn) {
                if (d.parent == index && Seen(*d.object))
                    return true;
            }
            return false;
        };
        for (int i = 0; i < static_cast<int>(drawn.size()); ++i) {
            const Drawn& d = drawn[i];
            const std::string& name = d.object->name();
            EXPECT_TRUE(Inside(d.rect, whole, kSlack)) << name << " leaves the screen: " << Show(d.rect);
            if (d.parent >= 0) {
                EXPECT_TRUE(Inside(d.rect, drawn[d.parent].rect, kSlack))
                    << name << " " << Show(d.rect) << " leaves its parent " << drawn[d.parent].object->name()
                    << " " << Show(drawn[d.parent].rect);
            }
            if (banner != nullptr && d.object->drawLayer() == 0 && !under(d, banner) &&
                (Control(*d.object) || d.object->GetComponent<Text>() != nullptr) && !AboveBanner(d, drawn)) {
                EXPECT_FALSE(Overlap(d.rect, bannerRect))
                    << name << " lies under the banner: " << Show(d.rect);
            }
            if (const Text* text = d.object->GetComponent<Text>())
                ExpectFits(d, *text, d.parent >= 0 ? &drawn[d.parent] : nullptr);
            // Siblings: only those that show something or hold something that does.
            if (!Seen(*d.object) && !hasSeenChild(i))
                continue;
            for (int j = i + 1; j < static_cast<int>(drawn.size()); ++j) {
                const Drawn& e = drawn[j];
                if (e.parent != d.parent || d.parent < 0 || (!Seen(*e.object) && !hasSeenChild(j)))
                    continue;
                EXPECT_FALSE(Overlap(d.rect, e.rect))
                    << name << " " << Show(d.rect) << " overlaps " << e.object->name() << " " << Show(e.rect);
            }
        }
        ExpectRootsApart(drawn, whole);
        ExpectOverlaysCover(drawn);
    }

    // Words a player can see: not under a panel laid over them later.
    static bool Covered(const std::vector<Drawn>& drawn, std::size_t index) {
        std::size_t root = index;
        while (drawn[root].parent >= 0)
            root = static_cast<std::size_t>(drawn[root].parent);
        for (std::size_t k = root + 1; k < drawn.size(); ++k) {
            if (drawn[k].parent < 0 && drawn[k].object->GetComponent<Panel>() != nullptr &&
                Inside(drawn[index].rect, drawn[k].rect, kSlack))
                return true;
        }
        return false;
    }
    // A square of the board or a piece on one.
    static bool OnBoard(const GameObject& o) {
        return o.GetComponent<Tile>() != nullptr || o.GetComponent<Piece>() != nullptr;
    }
    // A sentence rather than a label (a control's words, a name, a number): four words or more.
    static bool Sentence(const Text& text) {
        std::istringstream in(text.text);
        int words = 0;
        for (std::string word; in >> word;)
            ++words;
        return words >= 4;
    }

    // Every text seen is big enough to read and every control a tap reaches big enough for a finger,
    // at the pixels this shape has; each offender is named with its size.
    void ExpectReadableAndReachable(const std::string& screen, const std::vector<Drawn>& drawn) {
        const float perUnit = mapping.pixelsPerUnit();
        std::ostringstream small;
        std::vector<const GameObject*> named;
        auto once = [&](const GameObject* o) {
            if (std::find(named.begin(), named.end(), o) != named.end())
                return false;
            named.push_back(o);
            return true;
        };
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const Drawn& d = drawn[i];
            const GameObject& o = *d.object;
            if (const Text* text = o.GetComponent<Text>();
                text != nullptr && !text->text.empty() && text->color.a > 0.0f && !Covered(drawn, i)) {
                const float em = text->size * perUnit / kLinePerEm;
                const float least = Sentence(*text) ? kLeastSentence : kLeastText;
                if (em + 0.05f < least && once(&o)) {
                    std::string start = text->text.substr(0, 40);
                    std::replace(start.begin(), start.end(), '\n', ' ');
                    small << "\n  text " << o.name() << " \"" << start << "\" is "
                          << std::round(em * 10.0f) / 10.0f << " px (at least " << least << ")";
                }
            }
            if (!Control(o) || OnBoard(o) || (o.parent() != nullptr && OnBoard(*o.parent())))
                continue;
            const Vec2 centre{d.rect.x + d.rect.width * 0.5f, d.rect.y + d.rect.height * 0.5f};
            if (engine->HitTest(centre) != &o)
                continue;  // under a panel, or beneath a control of its own
            const float w = d.rect.width * perUnit;
            const float h = d.rect.height * perUnit;
            if ((w + 0.05f < kLeastControl || h + 0.05f < kLeastControl) && once(&o)) {
                small << "\n  control " << o.name() << " is " << std::round(w * 10.0f) / 10.0f << " x "
                      << std::round(h * 10.0f) / 10.0f << " px (at least " << kLeastControl << " x "
                      << kLeastControl << ")";
            }
        }
        EXPECT_TRUE(small.str().empty())
            << screen << " at " << GetParam().w << " x " << GetParam().h << ":" << small.str();
    }

    // What one root shows never lies on what another shows (the board is a root of its own, beside
    // the screen's controls), unless one of them is a panel laid over the scene, a backdrop behind
    // all of it, or on a draw layer of its own.
    static void ExpectRootsApart(const std::vector<Drawn>& drawn, const Rect& whole) {
        std::vector<int> rootOf(drawn.size());
        std::vector<bool> showsMore(drawn.size(), false);  // a root with something seen under it
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            rootOf[i] =
                drawn[i].parent < 0 ? static_cast<int>(i) : rootOf[static_cast<std::size_t>(drawn[i].parent)];
            if (drawn[i].parent >= 0 && Seen(*drawn[i].object))
                showsMore[static_cast<std::size_t>(rootOf[i])] = true;
        }
        const auto laidOver = [&](int root) {
            const Drawn& r = drawn[static_cast<std::size_t>(root)];
            const bool backdrop = Seen(*r.object) && !showsMore[static_cast<std::size_t>(root)] &&
                                  Inside(whole, r.rect, kSlack);
            return backdrop || r.object->GetComponent<Panel>() != nullptr;
        };
        std::vector<std::size_t> seen;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            if (Seen(*drawn[i].object) && !laidOver(rootOf[i]))
                seen.push_back(i);
        }
        for (std::size_t a = 0; a < seen.size(); ++a) {
            for (std::size_t b = a + 1; b < seen.size(); ++b) {
                const Drawn& d = drawn[seen[a]];
                const Drawn& e = drawn[seen[b]];
                const Drawn& dRoot = drawn[static_cast<std::size_t>(rootOf[seen[a]])];
                const Drawn& eRoot = drawn[static_cast<std::size_t>(rootOf[seen[b]])];
                if (&dRoot == &eRoot || dRoot.object->drawLayer() != eRoot.object->drawLayer())
                    continue;
                EXPECT_FALSE(Overlap(d.rect, e.rect))
                    << d.object->name() << " " << Show(d.rect) << " of " << dRoot.object->name()
                    << " lies on " << e.object->name() << " " << Show(e.rect) << " of "
                    << eRoot.object->name();
            }
        }
    }

    // What a player reads or taps: words, a picture, a control.
    static bool Content(const GameObject& o) {
        if (const Text* text = o.GetComponent<Text>();
            text != nullptr && !text->text.empty() && text->color.a > 0.0f)
            return true;
        const Image* image = o.GetComponent<Image>();
        if (image == nullptr || image->color.a <= 0.0f)
            return false;
        return static_cast<bool>(image->picture) || Control(o);
    }

    // A panel over the scene hides what lies beneath its words and controls: wherever one of them
    // meets something of the screen beneath, an opaque ground of the panel lies between.
    static void ExpectOverlaysCover(const std::vector<Drawn>& drawn) {
        auto rootOf = [&](int i) {
            while (drawn[i].parent >= 0)
                i = drawn[i].parent;
            return i;
        };
        for (int i = 0; i < static_cast<int>(drawn.size()); ++i) {
            const int root = rootOf(i);
            if (drawn[root].object->GetComponent<Panel>() == nullptr || !Content(*drawn[i].object))
                continue;
            const Drawn& x = drawn[i];
            for (int j = 0; j < root; ++j) {
                const Drawn& y = drawn[j];
                if (!Content(*y.object) || !Overlap(x.rect, y.rect))
                    continue;
                const float left = std::max(x.rect.x, y.rect.x);
                const float top = std::max(x.rect.y, y.rect.y);
                const Rect meet{left, top, std::min(x.rect.x + x.rect.width, y.rect.x + y.rect.width) - left,
                                std::min(x.rect.y + x.rect.height, y.rect.y + y.rect.height) - top};
                bool covered = false;
                for (int k = root; k < i && !covered; ++k) {
                    const Image* ground = drawn[k].object->GetComponent<Image>();
                    covered = rootOf(k) == root && ground != nullptr && ground->color.a >= 0.999f &&
                              !ground->picture && Inside(meet, drawn[k].rect, kSlack);
                }
                EXPECT_TRUE(covered) << y.object->name() << " " << Show(y.rect) << " shows through "
                                     << drawn[root].object->name() << " behind " << x.object->name() << " "
                                     << Show(x.rect);
            }
        }
    }

    // Drawn on a full-screen layer of its own above the banner (a panel over the scene that the banner
    // does not cover, as the house ads' full-screen cards).
    static bool AboveBanner(const Drawn& d, const std::vector<Drawn>& drawn) {
        const Drawn* root = &d;
        while (root->parent >= 0)
            root = &drawn[root->parent];
        return root->object->drawLayer() > housead::kBannerLayer;
    }

    // The text drawn at its full size inside its box; words on a control keep kPadding clear of its
    // edges.
    void ExpectFits(const Drawn& d, const Text& text, const Drawn* parent) {
        if (text.text.empty() || text.color.a <= 0.0f)
            return;
        const PixelRect box = mapping.ToPixels(d.rect);
        const int line = Fonts::LinePixels(text.size, mapping.pixelsPerUnit());
        SDL_Surface* surface =
            RenderText(fonts_->ForLineHeight(line), text.text, text.wrap ? box.w : 0, text.align);
        ASSERT_NE(surface, nullptr) << d.object->name() << ": " << TTF_GetError();
        const int w = surface->w;
        const int h = surface->h;
        SDL_FreeSurface(surface);
        EXPECT_TRUE(w <= box.w && h <= box.h)
            << d.object->name() << " \"" << text.text << "\" needs " << w << " x " << h
            << " pixels, its box has " << box.w << " x " << box.h;
        // A wrapped text breaks its lines between words, never inside one.
        if (text.wrap) {
            std::istringstream words(text.text);
            for (std::string word; words >> word;) {
                SDL_Surface* alone = RenderText(fonts_->ForLineHeight(line), word, 0, text.align);
                ASSERT_NE(alone, nullptr) << d.object->name() << ": " << TTF_GetError();
                EXPECT_LE(alone->w, box.w) << d.object->name() << " \"" << text.text << "\" breaks inside \""
                                           << word << "\": " << alone->w << " pixels on lines of " << box.w;
                SDL_FreeSurface(alone);
            }
        }
        if (parent == nullptr || !Control(*parent->object) ||
            parent->object->GetComponent<Image>() == nullptr)
            return;
        // Where the words are drawn, in layout units.
        // A wrapped text's lines are aligned in a surface as wide as its box.
        const float unitsW = text.wrap ? d.rect.width : static_cast<float>(w) / mapping.pixelsPerUnit();
        const float unitsH = static_cast<float>(h) / mapping.pixelsPerUnit();
        float left = d.rect.x + (d.rect.width - unitsW) * 0.5f;
        if (text.align == TextAlign::Left)
            left = d.rect.x;
        else if (text.align == TextAlign::Right)
            left = d.rect.x + d.rect.width - unitsW;
        const Rect ink{left, d.rect.y + (d.rect.height - unitsH) * 0.5f, unitsW, unitsH};
        const Rect& face = parent->rect;
        const Rect padded{face.x + kPadding, face.y + kPaddingAbove, face.width - 2.0f * kPadding,
                          face.height - 2.0f * kPaddingAbove};
        EXPECT_TRUE(Inside(ink, padded, 1.0f / mapping.pixelsPerUnit()))
            << d.object->name() << " \"" << text.text << "\" " << Show(ink) << " touches the edges of "
            << parent->object->name() << " " << Show(face);
    }

    // The menu, then each of its panels opened over it.
    void SurveyMenu() {
        Survey("menu");
        // With a saved match to go on with, its control beside play.
        GameObject* resume = UIManagerMenu::instance ? UIManagerMenu::instance->_resumeMatch.get() : nullptr;
        ASSERT_NE(resume, nullptr);
        resume->SetActive(true);
        Survey("menu with a match to continue");
        resume->SetActive(false);
        for (const char* name : {"_settingsPanel", "_consentPanel", "_moreGamesPanel", "_shopPanel",
                                 "_rewardMenu", "_newMatchPanel", "_shopMenu"}) {
            GameObject& panel = Root(name);
            panel.SetActive(true);
            Survey(name);
            panel.SetActive(false);
        }
        // The policy, page by page as a reader turns them.
        GameObject& policy = Root("_policyPrivacyPanel");
        policy.SetActive(true);
        for (int page = 1;; ++page) {
            Survey("privacy policy, page " + std::to_string(page));
            Button& next = *Find("PolicyNext").GetComponent<Button>();
            if (!next.interactable)
                break;
            ASSERT_TRUE(driver->Tap(next.object()));
            ASSERT_LT(page, 20);
        }
        policy.SetActive(false);
        SurveyOnlinePanel();
    }

    // The online panel: making or joining a room with the longest status line, then the room made,
    // its code and link shown while the friend is awaited.
    void SurveyOnlinePanel() {
        OnlineMenu* online = OnlineMenu::instance.get();
        ASSERT_NE(online, nullptr);
        const OnlineTexts& texts = OnlineTextsIn(ChooseLanguage(fakes.device));
        GameObject& panel = Root("_onlinePanel");
        panel.SetActive(true);
        for (const std::string* line : {&texts.tooManyGuesses, &texts.unreachable, &texts.noServer}) {
            Must(online->_onlineStatus.get()).text = *line;
            Survey("online panel: " + *line);
        }
        Must(online->_chooseView.get()).SetActive(false);
        Must(online->_waitingView.get()).SetActive(true);
        Must(online->_roomCode.get()).text = "WWWWWWWW";
        Must(online->_roomLink.get()).text = "http://192.168.100.200:58080/\n?join=WWWWWWWW";
        Must(online->_onlineStatus.get()).text = texts.connectionLost;
        Survey("online panel, waiting for the friend");
        Must(online->_waitingView.get()).SetActive(false);
        Must(online->_chooseView.get()).SetActive(true);
        Must(online->_onlineStatus.get()).text.clear();
        panel.SetActive(false);
    }

    // A match: playing with each hint, then the end panel with each winner, the video offer and
    // both questions of the rate-us prompt.
    void SurveyMatch() {
        engine->LoadScene(1);
        engine->RunPending();
        driver->Steps(1);
        UIManagerGame* screen = UIManagerGame::instance.get();
        ASSERT_NE(screen, nullptr);
        for (const std::string* hint : {&TranslateGame::_mustkillpiece, &TranslateGame::_computerthinking}) {
            screen->tip->text = *hint;
            Survey("match: " + *hint);
        }
        // A full page of double captures, and where a saved game went.
        std::vector<std::string> lines;
        for (int n = 1; n <= 40; ++n)
            lines.push_back(std::to_string(n) + ". 32x23x14  10x19x28");
        screen->ShowMoves(lines);
        screen->OpenMoveList();
        Text* saved = screen->_saveGameResult.get();
        ASSERT_NE(saved, nullptr);
        screen->ShowSavedTo("/home/someone/Documents/checkers-2026-12-25-070509.pdn");
        Survey("move list");
        screen->CloseMoveList();
        screen->RequestResign();
        Survey("the question before resigning");
        screen->CloseResign();
        GameObject& leave = Root("_leavePanel");
        leave.SetActive(true);
        Survey("the question before leaving");
        leave.SetActive(false);
        SurveyOnlineMatch(*screen);
        for (const std::string* winner : {&TranslateGame::_playerBottomWon, &TranslateGame::_playerTopWon}) {
            // With the longest line under the winner.
            screen->UpdateWinPanel(*winner, TranslateGame::_drawnQuietTurns);
            driver->Steps(1);
            Survey("win panel: " + *winner);
        }
        screen->ReturnToMenuAfterGame();
        driver->Steps(1);
        Survey("rate-us, first question");
        screen->EnjoyTheGame();
        driver->Steps(1);
        Survey("rate-us, second question");
    }

    // The match's online parts as a match with a friend shows them: the status line with its longest
    // words in the hint line's place, the draw offer's control, the friend's offer, and the rematch
    // with its line on the end panel.
    void SurveyOnlineMatch(UIManagerGame& screen) {
        const OnlineTexts& texts = OnlineTextsIn(ChooseLanguage(fakes.device));
        Must(screen.tip.get()).object().SetActive(false);
        Must(screen._onlineStatus.get()).object().SetActive(true);
        Must(screen._offerDrawButton.get()).SetActive(true);
        for (const std::string* line : {&texts.connectionLost, &texts.friendAway, &texts.waitingForFriend}) {
            Must(screen._onlineStatus.get()).text = *line;
            Survey("online match: " + *line);
        }
        SetShown(screen._drawOfferPanel, true);
        Survey("online match: the friend's draw offer");
        SetShown(screen._drawOfferPanel, false);
        Must(screen._rematchButton.get()).SetActive(true);
        Must(screen._rematchNote.get()).text = texts.friendWantsRematch;
        screen.UpdateWinPanel(texts.friendWon, texts.youWereAway);
        driver->Steps(1);
        Survey("online match: the end panel with the rematch");
        Must(screen._rematchButton.get()).SetActive(false);
        Must(screen._rematchNote.get()).text.clear();
        Must(screen._offerDrawButton.get()).SetActive(false);
        Must(screen._onlineStatus.get()).object().SetActive(false);
        Must(screen.tip.get()).object().SetActive(true);
        SetShown(screen.winPanel, false);
    }

    // The banner strip at the bottom, as the game keeps it over every scene.
    GameObject& ShowBanner() {
        GameObject& banner = housead::MakeBanner(*engine, AdPosition::Bottom);
        housead::PutCard(banner, housead::CardAt(0));
        banner.SetActive(true);
        return banner;
    }

    // The banner and the full-screen cards over the menu, with every card.
    void SurveyHouseAds(GameObject& banner) {
        for (std::size_t i = 0; i < housead::CardCount(); ++i) {
            const housead::HouseCard& card = housead::CardAt(i);
            housead::PutCard(banner, card);
            Survey("banner " + std::to_string(i));
            GameObject& interstitial = housead::MakeInterstitial(*engine, card);
            Survey("interstitial " + std::to_string(i));
            engine->Destroy(interstitial);
            housead::HouseVideoPlayer& video = housead::MakeVideo(*engine, card, 2'000'000);
            video.Play();
            engine->RunPending();
            Survey("video " + std::to_string(i));
            driver->Advance(2.5f);
            ASSERT_TRUE(video.watched());
            Survey("video watched " + std::to_string(i));
            engine->Destroy(video.object());
            engine->RunPending();
        }
    }

    ScreenMapping mapping;
    bool checkSizes_ = false;
    FakePlatform fakes;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<HeadlessDriver> driver;
    static Fonts* fonts_;
};

Fonts* ScreenShapesTest::fonts_ = nullptr;

TEST_P(ScreenShapesTest, EveryScreenFitsInEveryLanguage) {
    for (const char* language : {"en", "es", "pt"}) {
        SCOPED_TRACE(language);
        Start(language);
        GameObject& banner = ShowBanner();
        SurveyMenu();
        SurveyHouseAds(banner);
        SurveyMatch();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenShapesTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                             return std::to_string(shape.param.w) + "x" + std::to_string(shape.param.h);
                         });

// The page at a small phone's size in CSS pixels, upright and turned, and the window at 540 x 960
// pixels.
using ReadableOnAPhoneTest = ScreenShapesTest;
const Shape kPhones[] = {{360, 640}, {540, 960}, {640, 360}};

TEST_P(ReadableOnAPhoneTest, EveryTextIsReadableAndEveryControlBigEnoughForAFinger) {
    checkSizes_ = true;
    for (const char* language : {"en", "es", "pt"}) {
        SCOPED_TRACE(language);
        Start(language);
        GameObject& banner = ShowBanner();
        SurveyMenu();
        SurveyHouseAds(banner);
        SurveyMatch();
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, ReadableOnAPhoneTest, ::testing::ValuesIn(kPhones),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                             return std::to_string(shape.param.w) + "x" + std::to_string(shape.param.h);
                         });

}  // namespace
}  // namespace checkers
