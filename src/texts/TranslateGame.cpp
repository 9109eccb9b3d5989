/*
 * Fills in the match scene's texts in the device's language. OnStart lets WriteForDevice choose
 * one of three writers, which hands its language's table to Write; CAPS then changes the turn
 * label, so it has to come last. Texts shown as labels go to this component's handles, while
 * messages needed later go to static strings, some of which UIManagerGame reads for the move list
 * and after a save.
 */
#include "texts/TranslateGame.h"

#include "platform/Platform.h"
#include "settings/Settings.h"
#include "texts/Language.h"

namespace checkers {

std::string TranslateGame::_mustkillpiece;
std::string TranslateGame::_playerBottomWon;
std::string TranslateGame::_playerTopWon;
std::string TranslateGame::_computerthinking;
std::string TranslateGame::_matchDrawn;
std::string TranslateGame::_noMovesYet;
std::string TranslateGame::_gameSavedTo;
std::string TranslateGame::_gameNotSaved;

// Empties the messages but touches no label. Until the next OnStart a reader of these strings gets
// empty text.
void TranslateGame::ResetStatics() {
    _mustkillpiece.clear();
    _playerBottomWon.clear();
    _playerTopWon.clear();
    _computerthinking.clear();
    _matchDrawn.clear();
    _noMovesYet.clear();
    _gameSavedTo.clear();
    _gameNotSaved.clear();
}

namespace {

// One language's texts of the match scene, in the order they are written.
struct GameTexts {
    // The tables fill these fields by position and the fields share one type, so two swapped
    // entries would compile and show the wrong text. A new field needs its entry at the same place
    // in all three tables; one missing at the end would be a null pointer, which std::string
    // cannot be built from.
    const char* turn;
    const char* mustkillpiece;
    // The number goes between prefix and suffix, so any space around it belongs to these texts:
    // "You won +", 1 and " coin" give "You won +1 coin".
    const char* youwincoinPrefix;
    const char* youwincoinSuffix;
    const char* continueText;
    const char* playerBottomWon;
    const char* playerTopWon;
    const char* areYouEnjoyingtheGame;
    const char* yesiam;
    const char* notreally;
    const char* rateUs;
    const char* sure;
    const char* notnow;
    const char* seeadsPrefix;
    const char* seeadsSuffix;
    const char* computerthinking;
    const char* matchDrawn;
    const char* leaveQuestion;
    const char* leaveYes;
    const char* leaveNo;
    const char* moves;
    const char* saveGame;
    const char* noMovesYet;
    // Ends in a space, like gameNotSaved, because UIManagerGame::SaveGame appends the place or the
    // error directly.
    const char* gameSavedTo;
    const char* gameNotSaved;
};

constexpr GameTexts kEnglish{
    "Turn",
    "You must capture a piece!",
    "You won +",
    " coin",
    "Continue",
    "Bottom Player Won!",
    "Top Player Won!",
    "Are you enjoying the game?",
    "Yes, I am",
    "Not Really",
    "Rate us on App Store",
    "Sure",
    "Not now",
    "Watch a video and win +",
    " coins",
    "Wait, the computer is thinking",
    "Draw!",
    "Leave the match?",
    "Yes",
    "No",
    "Moves",
    "Save game",
    "No moves yet",
    "Saved to ",
    "The game could not be saved: ",
};

constexpr GameTexts kSpanish{
    "Es el turno de",
    "¡Usted debe capturar una pieza!",
    "Ganaste +",
    " moneda",
    "Continuar",
    "¡El jugador inferior ha ganado!",
    "¡El jugador superior ha ganado!",
    "¿Estás disfrutando el juego?",
    "Sí, me gusta",
    "Realmente no",
    "Califícanos en App Store",
    "Claro que sí",
    "Ahora no",
    "Ver un vídeo y ganar +",
    " monedas",
    "Espera, la computadora está pensando",
    "¡Empate!",
    "¿Abandonar la partida?",
    "Sí",
    "No",
    "Jugadas",
    "Guardar partida",
    "Aún no hay jugadas",
    "Guardada en ",
    "No se pudo guardar la partida: ",
};

constexpr GameTexts kPortuguese{
    "É a vez de",
    "Você deve capturar uma peça!",
    "Você ganhou +",
    " moeda",
    "Continue",
    "O jogador debaixo venceu!",
    "O jogador de cima venceu!",
    "Você está gostando do jogo?",
    "Sim, estou",
    "Na verdade não",
    "Nos avalie na App Store?",
    "Sim",
    "Agora não",
    "Assistir um vídeo e ganhar +",
    " moedas",
    "Espere, o computador está pensando",
    "Empate!",
    "Sair da partida?",
    "Sim",
    "Não",
    "Lances",
    "Salvar partida",
    "Nenhum lance ainda",
    "Salva em ",
    "Não foi possível salvar a partida: ",
};

// Labels are reached through t and may be missing; the messages are class-wide and are stored in
// any case, replacing those of an earlier match scene.
void Write(TranslateGame& t, const GameTexts& texts) {
    SetText(t._turn, texts.turn);
    TranslateGame::_mustkillpiece = texts.mustkillpiece;
    SetText(t._youwincoin,
            texts.youwincoinPrefix + std::to_string(Settings::prizePerMatch) + texts.youwincoinSuffix);
    SetText(t._continue, texts.continueText);
    TranslateGame::_playerBottomWon = texts.playerBottomWon;
    TranslateGame::_playerTopWon = texts.playerTopWon;
    SetText(t._areYouEnjoyingtheGame, texts.areYouEnjoyingtheGame);
    SetText(t._yesiam, texts.yesiam);
    SetText(t._notreally, texts.notreally);
    SetText(t._rateUs, texts.rateUs);
    SetText(t._sure, texts.sure);
    SetText(t._notnow, texts.notnow);
    // The prize is read from Settings and not written into the tables, so a new amount shows in
    // all three languages.
    SetText(t._seeads, texts.seeadsPrefix + std::to_string(Settings::prizePerVideo) + texts.seeadsSuffix);
    TranslateGame::_computerthinking = texts.computerthinking;
    TranslateGame::_matchDrawn = texts.matchDrawn;
    SetText(t._leaveQuestion, texts.leaveQuestion);
    SetText(t._leaveYesLabel, texts.leaveYes);
    SetText(t._leaveNoLabel, texts.leaveNo);
    SetText(t._moves, texts.moves);
    SetText(t._movesAfterMatch, texts.moves);
    SetText(t._saveGame, texts.saveGame);
    TranslateGame::_noMovesYet = texts.noMovesYet;
    TranslateGame::_gameSavedTo = texts.gameSavedTo;
    TranslateGame::_gameNotSaved = texts.gameNotSaved;
}

}  // namespace

void TranslateGame::OnStart() {
    WriteForDevice(platform().device, *this, &TranslateGame::English, &TranslateGame::Spanish,
                   &TranslateGame::Portuguese);
    CAPS();
}

void TranslateGame::English() {
    Write(*this, kEnglish);
}
void TranslateGame::Spanish() {
    Write(*this, kSpanish);
}
void TranslateGame::Portuguese() {
    Write(*this, kPortuguese);
}

// Changes the label and not the table: "Es el turno de" stays as it is there and reads "ES EL
// TURNO DE" on screen.
void TranslateGame::CAPS() {
    UpperCaseText(_turn);
}

}  // namespace checkers
