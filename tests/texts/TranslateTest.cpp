/*
 * Checks the texts that the match and menu setters write in Portuguese, Spanish and English,
 * together with the capital-letter and language-choice helpers they go with. The scene tests share
 * one fixture: a test lists the label fields it wants, then starts the scene in a language, which
 * builds a fresh setter with real labels, and reads the labels back. The field list has to be
 * filled before the start, because the labels are made while the scene loads. The match setter's
 * messages are static and outlive a scene, so they are read straight from the class and reset for
 * each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Fakes.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "texts/Language.h"
#include "texts/TranslateGame.h"
#include "texts/TranslateMenu.h"

namespace checkers {
namespace {

// A scene with one text setter whose labels are real Text components on child objects, as the
// layouts make them; `Fill` says which fields get a label.
template <class Setter>
class TextsScene : public ::testing::Test {
  protected:
    TextsScene() {
        // Static messages would otherwise carry over from an earlier test in the same process, and
        // the test that expects them empty would depend on the order of the tests.
        TranslateGame::ResetStatics();
        // Only registers the builder. It runs at each LoadScene and reads `fields` at that moment,
        // so a test may fill the list after the fixture is constructed but must do it before
        // Start.
        engine.RegisterScene(0, "texts", [this](Engine& e) {
            GameObject& root = e.CreateObject("texts");
            Setter& made = root.AddComponent<Setter>();
            setter = &made;
            // Each entry is a pointer to a member of the setter, so one loop can wire up either
            // class. Fields that are not listed get no label, which is how a test sets up a layout
            // with parts missing.
            for (Ref<Text> Setter::*field : fields) {
                Text& label = e.CreateObject("label", &root).AddComponent<Text>();
                // A text no translation uses, so a label that the setter passed over can be told
                // from one it wrote.
                label.text = "layout text";
                made.*field = label;
            }
        });
    }

    // The language goes in before the load, since the texts are already expected in it when this
    // returns. Calling it again loads the scene anew and points `setter` at the new component.
    void Start(std::string language) {
        fakes.device.language = std::move(language);
        engine.LoadScene(0);
    }

    // The label's text; a label that is gone fails the test instead of crashing it.
    std::string Of(Ref<Text> Setter::*field) const {
        // Covers both a scene that was never started and a field that was left without a label.
        const Text* label = setter == nullptr ? nullptr : (setter->*field).get();
        // GoogleTest's fatal assertions need a function returning void, so an exception is what
        // ends the test from here.
        if (label == nullptr)
            throw std::runtime_error("no label");
        return label->text;
    }

    // Declared before `engine`, which is built from its platform: members are constructed in this
    // order and destroyed in reverse, so the fakes outlast the engine.
    FakePlatform fakes;
    Engine engine{fakes.platform};
    Setter* setter = nullptr;  // lives as long as the scene
    std::vector<Ref<Text> Setter::*> fields;
};

using MatchTexts = TextsScene<TranslateGame>;
using MenuTexts = TextsScene<TranslateMenu>;

const std::vector<Ref<Text> TranslateGame::*> kGameLabels = {&TranslateGame::_turn,
                                                             &TranslateGame::_youwincoin,
                                                             &TranslateGame::_continue,
                                                             &TranslateGame::_seeads,
                                                             &TranslateGame::_areYouEnjoyingtheGame,
                                                             &TranslateGame::_yesiam,
                                                             &TranslateGame::_notreally,
                                                             &TranslateGame::_rateUs,
                                                             &TranslateGame::_sure,
                                                             &TranslateGame::_leaveQuestion,
                                                             &TranslateGame::_leaveYesLabel,
                                                             &TranslateGame::_leaveNoLabel,
                                                             &TranslateGame::_notnow};

// Serves both to build the menu's labels and to walk through them in the test of every label. A
// new menu label has to be added here, or that test will not look at it.
const std::vector<Ref<Text> TranslateMenu::*> kMenuLabels = {
    &TranslateMenu::_rules,         &TranslateMenu::_mustKill,      &TranslateMenu::_canKillBackwards,
    &TranslateMenu::_flyking,       &TranslateMenu::_topPlayer,     &TranslateMenu::_bottomPlayer,
    &TranslateMenu::_pieces,        &TranslateMenu::_board,         &TranslateMenu::_play,
    &TranslateMenu::_buythisitem,   &TranslateMenu::_yesBuy,        &TranslateMenu::_noBuy,
    &TranslateMenu::_needcoins,     &TranslateMenu::_yesCoin,       &TranslateMenu::_noCoin,
    &TranslateMenu::_welcome,       &TranslateMenu::_fulltext,      &TranslateMenu::_readourpolicy,
    &TranslateMenu::_nothankyou,    &TranslateMenu::_yesiagree,     &TranslateMenu::_moregames,
    &TranslateMenu::_back,          &TranslateMenu::_updateConsent, &TranslateMenu::_back2,
    &TranslateMenu::_storageNotice, &TranslateMenu::_masterTop,     &TranslateMenu::_masterBottom};

// The accented letters take two bytes each in UTF-8, so changing single ASCII bytes would leave
// "Sí" as "Sí" with only its S in capitals. The result can also have more letters than the input:
// "straße" has six and "STRASSE" seven.
TEST(UpperCase, KeepsAccentsLetterByLetter) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Sí", "SÍ"},
        {"Peças", "PEÇAS"},
        {"Não", "NÃO"},
        {"É a vez de", "É A VEZ DE"},
        {"Es el turno de", "ES EL TURNO DE"},
        {"Tabuleiro", "TABULEIRO"},
        {"straße", "STRASSE"},  // a full mapping, not one code unit for another
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpperCase(c.in), c.out) << c.in;
}

// The whole code has to match: "ptx" begins with "pt" and still gives English, as do an unlisted
// language and an empty code.
TEST(ChooseLanguage, PortugueseSpanishElseEnglish) {
    const struct {
        const char* code;
        Language language;
    } cases[] = {
        {"pt", Language::Portuguese}, {"es", Language::Spanish}, {"en", Language::English},
        {"fr", Language::English},    {"", Language::English},   {"ptx", Language::English},
    };
    FakeDevice device;
    for (const auto& c : cases) {
        device.language = c.code;
        EXPECT_EQ(ChooseLanguage(device), c.language) << c.code;
    }
}

TEST_F(MatchTexts, StaticMessagesAreEmptyUntilTheFirstMatchStartThenKeepTheLanguage) {
    fields = kGameLabels;
    EXPECT_EQ(TranslateGame::_mustkillpiece, "");
    EXPECT_EQ(TranslateGame::_playerBottomWon, "");
    EXPECT_EQ(TranslateGame::_playerTopWon, "");

    Start("es");
    EXPECT_EQ(TranslateGame::_mustkillpiece, "¡Debes capturar una pieza!");
    EXPECT_EQ(TranslateGame::_playerBottomWon, "¡Ganó el jugador de abajo!");
    EXPECT_EQ(TranslateGame::_playerTopWon, "¡Ganó el jugador de arriba!");

    // The scene goes and the messages stay; the next start writes them again.
    engine.RegisterScene(1, "other", [](Engine& e) { e.CreateObject("other"); });
    // From here until the next Start, `setter` belongs to a scene that has been left, so only the
    // static messages may be read.
    engine.LoadScene(1);
    EXPECT_EQ(TranslateGame::_playerTopWon, "¡Ganó el jugador de arriba!");
    Start("pt");
    EXPECT_EQ(TranslateGame::_playerTopWon, "O jogador de cima venceu!");
}

// The "fr" row repeats the "en" row word for word, which shows the fallback to English on the
// labels themselves.
TEST_F(MatchTexts, LabelsPerLanguageWithTheTurnInCapitals) {
    fields = kGameLabels;
    const struct {
        const char* language;
        const char* turn;
        const char* prize;
        const char* continueText;
        const char* video;
        const char* yes;
        const char* drawn;
        const char* leave;
        const char* leaveYes;
        const char* leaveNo;
    } cases[] = {
        {"pt", "É A VEZ DE", "+1 moeda", "Continue", "Assista a um vídeo e ganhe +2 moedas", "Sim, estou",
         "Empate!", "Sair da partida?", "Sim", "Não"},
        {"es", "ES EL TURNO DE", "+1 moneda", "Continuar", "Mira un vídeo y gana +2 monedas", "Sí, me gusta",
         "¡Empate!", "¿Abandonar la partida?", "Sí", "No"},
        {"en", "TURN", "+1 coin", "Continue", "Watch a video and win +2 coins", "Yes, I am", "Draw!",
         "Leave the match?", "Yes", "No"},
        {"fr", "TURN", "+1 coin", "Continue", "Watch a video and win +2 coins", "Yes, I am", "Draw!",
         "Leave the match?", "Yes", "No"},
    };
    for (const auto& c : cases) {
        Start(c.language);
        engine.RunPending();
        SCOPED_TRACE(c.language);
        EXPECT_EQ(Of(&TranslateGame::_turn), c.turn);
        EXPECT_EQ(Of(&TranslateGame::_youwincoin), c.prize);
        EXPECT_EQ(Of(&TranslateGame::_continue), c.continueText);
        EXPECT_EQ(Of(&TranslateGame::_seeads), c.video);
        EXPECT_EQ(Of(&TranslateGame::_yesiam), c.yes);
        // This message is a static string and not a label, so it is read from the class without
        // Of.
        EXPECT_EQ(TranslateGame::_matchDrawn, c.drawn);
        EXPECT_EQ(Of(&TranslateGame::_leaveQuestion), c.leave);
        EXPECT_EQ(Of(&TranslateGame::_leaveYesLabel), c.leaveYes);
        EXPECT_EQ(Of(&TranslateGame::_leaveNoLabel), c.leaveNo);
        // Only the turn label is upper-cased.
        EXPECT_NE(Of(&TranslateGame::_notnow), UpperCase(Of(&TranslateGame::_notnow)));
    }
}

// The other label fields stay unset, and the start must get past them: both the one label present
// and the static messages still have to be written.
TEST_F(MatchTexts, MissingLabelsAreSkippedAndTheRestWritten) {
    fields = {&TranslateGame::_continue};
    Start("en");
    EXPECT_EQ(Of(&TranslateGame::_continue), "Continue");
    EXPECT_EQ(TranslateGame::_mustkillpiece, "You must capture a piece!");
}

// Capitals depend on the label and, for the back control, on the language too: Portuguese expects
// "Voltar" where Spanish expects "VOLVER". The two refusals also differ, "NÃO" for the purchase
// against "Não" for the coins.
TEST_F(MenuTexts, CapitalsOnlyWhereListedAndBothBackControlsAlike) {
    fields = kMenuLabels;
    const struct {
        const char* language;
        const char* rules;
        const char* pieces;
        const char* yesBuy;
        const char* noBuy;
        const char* noCoin;
        const char* back;
        const char* yesCoin;
        const char* master;
    } cases[] = {
        {"pt", "REGRAS", "PEÇAS", "SIM", "NÃO", "Não", "Voltar", "Assista a um vídeo e ganhe +2 moedas",
         "Mestre"},
        {"es", "REGLAS", "PIEZAS", "SÍ", "NO", "No", "VOLVER", "Mira un vídeo y gana +2 monedas", "Maestro"},
        {"fr", "RULES", "PIECES", "YES", "NO", "No", "BACK", "Watch a video and win +2 coins", "Master"},
    };
    for (const auto& c : cases) {
        Start(c.language);
        SCOPED_TRACE(c.language);
        EXPECT_EQ(Of(&TranslateMenu::_rules), c.rules);
        EXPECT_EQ(Of(&TranslateMenu::_pieces), c.pieces);
        EXPECT_EQ(Of(&TranslateMenu::_yesBuy), c.yesBuy);
        EXPECT_EQ(Of(&TranslateMenu::_noBuy), c.noBuy);
        EXPECT_EQ(Of(&TranslateMenu::_noCoin), c.noCoin);
        EXPECT_EQ(Of(&TranslateMenu::_back), c.back);
        EXPECT_EQ(Of(&TranslateMenu::_back2), c.back);
        EXPECT_EQ(Of(&TranslateMenu::_yesCoin), c.yesCoin);
        EXPECT_EQ(Of(&TranslateMenu::_masterTop), c.master);
        EXPECT_EQ(Of(&TranslateMenu::_masterBottom), c.master);
        // A text equal to its own upper-case form is already in capitals, so these labels are
        // checked without spelling out their wording for each language.
        for (auto field : {&TranslateMenu::_topPlayer, &TranslateMenu::_bottomPlayer, &TranslateMenu::_board,
                           &TranslateMenu::_play})
            EXPECT_EQ(Of(field), UpperCase(Of(field)));
        // The reverse check: a difference from the upper-case form means at least one letter is
        // still small.
        for (auto field : {&TranslateMenu::_mustKill, &TranslateMenu::_welcome, &TranslateMenu::_moregames,
                           &TranslateMenu::_updateConsent})
            EXPECT_NE(Of(field), UpperCase(Of(field)));
    }
}

TEST_F(MenuTexts, EveryLabelIsWrittenInEachLanguage) {
    fields = kMenuLabels;
    // Filled in the order en, es, pt. The phrase arrays below are matched to it by index, so all
    // three must keep that order.
    std::vector<std::string> bodies;
    for (const char* language : {"en", "es", "pt"}) {
        Start(language);
        SCOPED_TRACE(language);
        for (auto field : kMenuLabels) {
            // Still holding the layout's text would mean the setter never reached this label, and
            // an empty one that it had no words for it.
            EXPECT_NE(Of(field), "layout text");
            EXPECT_NE(Of(field), "");
        }
        bodies.push_back(Of(&TranslateMenu::_fulltext));
    }
    // The consent text says what the game does: its own ads, nothing sent, the answer changed under
    // the settings' control of that name, in the same words as that control.
    const char* sentNothing[] = {"nothing is sent anywhere", "no se envía nada", "nada é enviado"};
    const char* control[] = {"Update Consent", "Actualizar consentimiento", "Atualizar consentimento"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(bodies[i]);
        EXPECT_NE(bodies[i].find(sentNothing[i]), std::string::npos);
        EXPECT_NE(bodies[i].find(control[i]), std::string::npos);
        // Words of all three languages are looked for in each text, so a phrase left in the wrong
        // translation is caught as well.
        for (const char* untrue : {"3rd-party", "terceros", "location", "ubicación", "localização"})
            EXPECT_EQ(bodies[i].find(untrue), std::string::npos) << untrue;
    }
}

// With only these two labels in the scene, the second must get its text without relying on any
// other menu label being there.
TEST_F(MenuTexts, SecondBackControlFollowsTheFirstEvenWithoutOthers) {
    fields = {&TranslateMenu::_back, &TranslateMenu::_back2};
    Start("pt");
    EXPECT_EQ(Of(&TranslateMenu::_back2), "Voltar");
}

}  // namespace
}  // namespace checkers
