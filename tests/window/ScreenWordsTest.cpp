// What a screen reader hears of the real scenes, in each of the game's languages: the board's squares,
// each move and the result, and the controls that show only a picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Fakes.h"
#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "engine/Widgets.h"
#include "frontend/ScreenReading.h"
#include "match/MatchNarration.h"
#include "scenes/Scenes.h"

namespace checkers {
namespace {

class ScreenWordsTest : public ::testing::Test {
  protected:
    void Start(const std::string& language) {
        driver.reset();
        engine.reset();
        fakes.device.language = language;
        fakes.prefs.values = {{"CONSENT", 1}, {"COINS", 88888}};
        engine = std::make_unique<Engine>(fakes.platform);
        driver = std::make_unique<HeadlessDriver>(*engine);
        ResetGameStatics();
        RegisterScenes(*engine);
        engine->LoadScene(0);
        engine->RunPending();
        driver->Steps(1);
    }

    std::vector<ReadItem> Read() const { return ReadScreen(*engine, SquareWords); }

    FakePlatform fakes;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<HeadlessDriver> driver;

    // Every root that a screen keeps hidden until asked (its panels), opened alone over the screen.
    template <class Visit>
    void EachPanel(Visit visit) {
        for (GameObject* root : engine->Roots()) {
            if (root->activeSelf() || root->name().empty() || root->name()[0] != '_')
                continue;
            root->SetActive(true);
            visit(root->name());
            root->SetActive(false);
        }
    }

    std::vector<std::string> Words() const {
        std::vector<std::string> words;
        for (const ReadItem& item : Read())
            words.push_back(item.words);
        return words;
    }

    void StartMatch() {
        engine->LoadScene(1);
        engine->RunPending();
        driver->Steps(1);
    }
};

bool Holds(const std::vector<std::string>& words, const std::string& one) {
    return std::find(words.begin(), words.end(), one) != words.end();
}

// A control that shows a picture or a sign gets the game's own words for it in each language, never
// its name spelt out: every control of the menu, the match and each of their panels.
TEST_F(ScreenWordsTest, EveryControlHasTheGamesWordsInEachLanguage) {
    for (const char* language : {"en", "es", "pt"}) {
        SCOPED_TRACE(language);
        Start(language);
        const auto check = [&](const std::string& where) {
            for (const ReadItem& item : Read()) {
                EXPECT_FALSE(item.spelt)
                    << where << ": " << item.target->name() << " is read as \"" << item.words << "\"";
            }
        };
        check("menu");
        EachPanel(check);
        StartMatch();
        check("match");
        EachPanel(check);
    }
}

// The sound control says whether the sound is on, as its icon shows it.
TEST_F(ScreenWordsTest, TheSoundControlSaysItsState) {
    Start("pt");
    EXPECT_TRUE(Holds(Words(), "Som ligado"));
    GameObject* sound = engine->FindObject("ChangeSound");
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(driver->Tap(*sound));
    driver->Steps(1);
    EXPECT_TRUE(Holds(Words(), "Som desligado"));
}

// The board and the controls beside it in each language, and a change of language heard at the next
// reading of the same screen.
TEST_F(ScreenWordsTest, TheMatchIsReadInTheGamesLanguage) {
    struct Case {
        const char* language;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"en", {"22, white man", "11, black man", "18, empty", "light square", "Back", "Hint"}},
        {"es", {"22, peón blanco", "11, peón negro", "18, vacía", "casilla clara", "Volver", "Pista"}},
        {"pt", {"22, pedra branca", "11, pedra preta", "18, vazia", "casa clara", "Voltar", "Dica"}},
    };
    Start("en");
    StartMatch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        fakes.device.language = c.language;
        const std::vector<std::string> words = Words();
        for (const std::string& heard : c.heard)
            EXPECT_TRUE(Holds(words, heard)) << heard;
    }
}

}  // namespace
}  // namespace checkers
