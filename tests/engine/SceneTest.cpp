// Scenes: loading by index and by name, loads asked for inside handlers, survivors and singletons.

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Widgets.h"

namespace checkers::testing {
namespace {

// A long-lived manager of the kind the game keeps: a newcomer replaces the older live one.
class Keeper : public Component<Keeper> {
  public:
    static inline Ref<Keeper> instance;
    int generation = 0;

  protected:
    void OnCreate() override {
        if (Keeper* older = instance.get(); older != nullptr && older != this)
            engine().Destroy(older->object());
        instance = this;
        object().SetSurvivesLoads(true);
    }
};

class Scenes : public EngineTest {
  protected:
    Scenes() {
        Keeper::instance = nullptr;
        engine.RegisterScene(0, "menu", [this](Engine& e) {
            e.CreateObject("keeper").AddComponent<Keeper>().generation = ++menuLoads;
            GameObject& play = e.CreateObject("play");
            AddProbe(play, "play");
            play.AddComponent<Button>().onClick = [this] {
                engine.LoadScene(1);
                // Still in the menu until this handler has returned.
                loadWaited = engine.sceneIndex() == 0 && menuObject && !Has("create board");
            };
            menuObject = play;
        });
        engine.RegisterScene(1, "match", [this](Engine& e) {
            GameObject& board = e.CreateObject("board");
            AddProbe(board, "board");
            board.AddComponent<Button>().onClick = [this] { engine.LoadScene("menu"); };
            boardObject = board;
        });
    }

    int menuLoads = 0;
    bool loadWaited = false;
    ObjectRef menuObject;
    ObjectRef boardObject;
};

TEST_F(Scenes, LoadAskedForInAHandlerHappensAfterItReturns) {
    engine.LoadScene(0);
    ASSERT_TRUE(menuObject);
    EXPECT_TRUE(driver.Tap(*menuObject));
    EXPECT_TRUE(loadWaited);
    EXPECT_EQ(engine.sceneIndex(), 1);
    EXPECT_FALSE(menuObject);  // the menu's objects went with it
    EXPECT_TRUE(boardObject);
    EXPECT_TRUE(Has("destroy play"));
    EXPECT_TRUE(Has("start board"));  // the new scene has started before the next tap

    EXPECT_TRUE(driver.Tap(*boardObject));  // by name
    EXPECT_EQ(engine.sceneIndex(), 0);
    EXPECT_FALSE(boardObject);
}

TEST_F(Scenes, SurvivorsLiveOnAndANewcomerReplacesTheOlderOne) {
    engine.LoadScene(0);
    const Ref<Keeper> first = Keeper::instance;
    ASSERT_TRUE(first);
    engine.SetMasterVolume(0.0f);

    engine.LoadScene(1);  // no keeper in the match: the menu's lives on
    EXPECT_EQ(Keeper::instance, first);
    EXPECT_EQ(first->generation, 1);
    EXPECT_EQ(engine.masterVolume(), 0.0f);

    engine.LoadScene(0);  // the menu brings a new one, which replaces the survivor
    ASSERT_TRUE(Keeper::instance);
    EXPECT_NE(Keeper::instance, first);
    EXPECT_FALSE(first);
    EXPECT_EQ(Keeper::instance->generation, 2);
    int keepers = 0;
    engine.ForEachDrawn(
        [&](const GameObject& o, const Rect&) { keepers += o.GetComponent<Keeper>() != nullptr; });
    EXPECT_EQ(keepers, 1);
}

TEST_F(Scenes, OfTwoLoadsAskedForInOneHandlerTheLastWins) {
    engine.LoadScene(0);
    GameObject& twice = engine.CreateObject("twice");
    twice.AddComponent<Button>().onClick = [this] {
        engine.LoadScene(1);
        engine.LoadScene("menu");
    };
    EXPECT_TRUE(driver.Tap(twice));
    EXPECT_EQ(engine.sceneIndex(), 0);
    EXPECT_EQ(menuLoads, 2);
    EXPECT_FALSE(Has("create board"));
}

TEST_F(Scenes, OnlyARootCanBeMarkedToSurvive) {
    engine.LoadScene(0);
    GameObject& panel = engine.CreateObject("panel");
    GameObject& coins = engine.CreateObject("coins", &panel);
    coins.SetSurvivesLoads(true);
    EXPECT_FALSE(coins.survivesLoads());
    ASSERT_EQ(fakes.log.lines.size(), 1u);
    EXPECT_EQ(fakes.log.lines[0],
              (LogLine{LogLevel::Error,
                       "SetSurvivesLoads on \"coins\" ignored: only a root object survives scene loads"}));
    const ObjectRef child = coins;
    engine.LoadScene(1);
    EXPECT_FALSE(child);  // it went with its root
}

// The house ads sit above every scene, also those loaded after them.
TEST_F(Scenes, AHighLayerSurvivorStaysAboveEveryLaterScene) {
    engine.LoadScene(0);
    GameObject& banner = engine.CreateObject("banner");
    banner.SetSurvivesLoads(true);
    banner.SetDrawLayer(100);
    int bannerTaps = 0;
    banner.AddComponent<Button>().onClick = [&] { ++bannerTaps; };
    for (int index : {1, 0, 1}) {
        engine.LoadScene(index);
        std::vector<std::string> drawn;
        engine.ForEachDrawn([&](const GameObject& o, const Rect&) { drawn.push_back(o.name()); });
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.back(), "banner");
        EXPECT_EQ(engine.HitTest({500.0f, 500.0f}), &banner);
    }
    const GameObject& copy = engine.Instantiate(banner, nullptr);  // a copied root keeps its layer
    EXPECT_EQ(copy.drawLayer(), 100);
    EXPECT_EQ(engine.HitTest({500.0f, 500.0f}), &copy);
    EXPECT_EQ(bannerTaps, 0);
}

TEST_F(Scenes, UnknownScenesAreAnErrorLineAndChangeNothing) {
    engine.LoadScene(0);
    engine.LoadScene(7);
    engine.LoadScene("credits");
    EXPECT_EQ(engine.sceneIndex(), 0);
    EXPECT_TRUE(menuObject);
    ASSERT_EQ(fakes.log.lines.size(), 2u);
    EXPECT_EQ(fakes.log.lines[0], (LogLine{LogLevel::Error, "Scene 7 is not registered"}));
    EXPECT_EQ(fakes.log.lines[1], (LogLine{LogLevel::Error, "Scene \"credits\" is not registered"}));
}

TEST_F(Scenes, ALoadAskedForInARoutineHappensWhenItSuspends) {
    struct Leaver : Component<Leaver> {
        int* sceneWhenAsked = nullptr;
        Routine LeaveSoon() {
            co_await WaitSeconds(0.1f);
            engine().LoadScene(1);
            *sceneWhenAsked = engine().sceneIndex();
            co_await WaitSeconds(0.1f);
        }
    };
    engine.LoadScene(0);
    int sceneWhenAsked = -1;
    Leaver& leaver = engine.CreateObject("leaver").AddComponent<Leaver>();
    leaver.sceneWhenAsked = &sceneWhenAsked;
    const Ref<Leaver> ref = leaver;
    leaver.StartRoutine(leaver.LeaveSoon());
    driver.Advance(0.1);
    ASSERT_FALSE(ref);  // the leaver belonged to the menu scene
    EXPECT_EQ(sceneWhenAsked, 0);
    EXPECT_EQ(engine.sceneIndex(), 1);
    EXPECT_FALSE(engine.HasPendingWork());  // its routine ended with it
}

// A test calling a menu handler directly, outside any tap or step: the load happens at once, but the
// handler's own object must stay readable until the handler has returned.
TEST_F(Scenes, ALoadAskedForOutsideAnyOperationHappensAtOnceAndFreesTheOldSceneLater) {
    struct Leaver : Component<Leaver> {
        std::shared_ptr<int> freed = std::make_shared<int>(0);
        std::string nameAfterLoad;
        int sceneAfterLoad = -1;
        ~Leaver() override { ++*freed; }
        void Leave() {
            engine().LoadScene(1);
            sceneAfterLoad = engine().sceneIndex();
            nameAfterLoad = object().name();
        }
    };
    engine.LoadScene(0);
    Leaver& leaver = engine.CreateObject("leaver").AddComponent<Leaver>();
    const std::shared_ptr<int> freed = leaver.freed;

    leaver.Leave();
    EXPECT_EQ(leaver.sceneAfterLoad, 1);
    EXPECT_EQ(leaver.nameAfterLoad, "leaver");
    EXPECT_FALSE(leaver.alive());
    EXPECT_EQ(*freed, 0);
    driver.Steps(1);
    EXPECT_EQ(*freed, 1);
}

}  // namespace
}  // namespace checkers::testing
