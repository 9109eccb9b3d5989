// The menu's arrangement on a tall and on a wide screen: every control reachable, inside the screen and
// clear of the banner strip, none covering another, every label inside the control that carries it.

#include <string>
#include <utility>
#include <vector>

#include "MenuFixture.h"

namespace checkers::testing {
namespace {

constexpr float kBanner = 150.0f;

struct Drawn {
    const GameObject* object;
    Rect rect;
};

std::vector<Drawn> Visible(const Engine& engine) {
    std::vector<Drawn> all;
    engine.ForEachDrawn([&](const GameObject& o, const Rect& r) { all.push_back({&o, r}); });
    return all;
}

bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float e = 0.01f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e &&
           inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
bool Within(const GameObject* o, const GameObject* ancestor) {
    for (; o != nullptr; o = o->parent()) {
        if (o == ancestor)
            return true;
    }
    return false;
}

// What is drawn under `root`: its controls lie in the usable screen, no two overlap unless one holds the
// other (a lock over its toggle), and every label lies inside its control and is no taller than its line.
void ExpectTidy(const Engine& engine, const GameObject& root) {
    const Vec2 size = engine.screenSize();
    const Rect usable{0.0f, 0.0f, size.x, size.y - kBanner};
    std::vector<Drawn> controls;
    for (const Drawn& d : Visible(engine)) {
        if (!Within(d.object, &root) || d.object == &root)
            continue;
        if (const Text* text = d.object->GetComponent<Text>()) {
            EXPECT_LE(text->size, d.rect.height + 0.01f) << d.object->name();
            if (d.object->parent() != nullptr && d.object->parent()->TakesTaps()) {
                EXPECT_TRUE(Inside(d.rect, d.object->parent()->ScreenRect())) << d.object->name();
            }
        }
        if (d.object->TakesTaps() && !d.object->GetComponent<Panel>()) {
            EXPECT_TRUE(Inside(d.rect, usable)) << d.object->name();
            EXPECT_GT(d.rect.width, 40.0f) << d.object->name();
            EXPECT_GT(d.rect.height, 40.0f) << d.object->name();
            controls.push_back(d);
        }
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Drawn& a = controls[i];
            const Drawn& b = controls[j];
            if (Within(a.object, b.object) || Within(b.object, a.object))
                continue;
            EXPECT_FALSE(Overlap(a.rect, b.rect)) << a.object->name() << " and " << b.object->name();
        }
    }
    EXPECT_FALSE(controls.empty()) << root.name();
}

TEST_F(MenuTest, TheMenuAndEveryPanelAreTidyInBothOrientations) {
    const char* panels[] = {"_settingsPanel",  "_consentPanel", "_policyPrivacyPanel",
                            "_moreGamesPanel", "_shopPanel",    "_rewardMenu"};
    for (Vec2 screen :
         {Vec2{1080.0f, 1920.0f}, Vec2{1920.0f, 1080.0f}, Vec2{1170.0f, 2532.0f}, Vec2{2048.0f, 1536.0f}}) {
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        fakes.prefs.values = {{"CONSENT", 1}};
        GameRun& r = Start();
        r.engine.SetScreenSize(screen);
        r.driver.Steps(1);
        ExpectTidy(r.engine, r.Find("Menu"));
        // Panels are roots of their own, hidden until opened.
        for (const char* name : panels) {
            SCOPED_TRACE(name);
            GameObject* panel = nullptr;
            for (GameObject* root : r.engine.Roots()) {
                if (root->name() == name)
                    panel = root;
            }
            ASSERT_NE(panel, nullptr);
            panel->SetActive(true);
            ExpectTidy(r.engine, *panel);
            panel->SetActive(false);
        }
    }
}

TEST_F(MenuTest, TurningTheScreenRearrangesTheColumns) {
    fakes.prefs.values = {{"CONSENT", 1}};
    GameRun& r = Start();
    auto blocks = [&] {
        return std::vector<Rect>{r.Find("RulesColumn").ScreenRect(), r.Find("PlayersColumn").ScreenRect(),
                                 r.Find("ThemesColumn").ScreenRect(), r.Find("PlayColumn").ScreenRect()};
    };
    const std::vector<Rect> tall = blocks();
    for (std::size_t i = 0; i + 1 < tall.size(); ++i)
        EXPECT_LE(tall[i].y + tall[i].height, tall[i + 1].y) << "one above the other, " << i;
    r.engine.SetScreenSize({1920.0f, 1080.0f});
    r.driver.Steps(1);
    const std::vector<Rect> wide = blocks();
    // The rules over play on the left, from the top; the top bar over who plays over the themes on the
    // right.
    const Rect bar = r.Find("TopBar").ScreenRect();
    EXPECT_LE(wide[0].x + wide[0].width, wide[1].x);
    EXPECT_LE(wide[0].x + wide[0].width, bar.x);
    EXPECT_LT(wide[0].y, bar.y + bar.height) << "the rules reach up beside the top bar";
    EXPECT_LE(bar.y + bar.height, wide[1].y);
    EXPECT_LE(wide[0].y + wide[0].height, wide[3].y);
    EXPECT_LE(wide[1].y + wide[1].height, wide[2].y);
    EXPECT_FLOAT_EQ(wide[0].x, wide[3].x);
    EXPECT_FLOAT_EQ(wide[1].x, wide[2].x);
    r.engine.SetScreenSize({1080.0f, 1920.0f});
    r.driver.Steps(1);
    EXPECT_EQ(blocks()[0], tall[0]);
}

}  // namespace
}  // namespace checkers::testing
