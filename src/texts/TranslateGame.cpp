/*
 * Fills the match scene with its wording in one of three languages. At start, WriteForDevice is
 * given the device and the three language methods; each of these hands its own constant table to
 * Write, and CAPS then upper-cases the one label that needs it. Write sends the texts two ways:
 * into the labels the scene has wired up, and into static strings that other code reads later, as
 * UIManagerGame does for the move list and the save result. Those statics are shared by the whole
 * program, so a later start overwrites them.
 */
#include "texts/TranslateGame.h"

#include "platform/Platform.h"
#include "settings/Settings.h"
#include "texts/Language.h"

namespace checkers {

// These are strings and not label references because the text is picked or completed during play:
// _gameSavedTo, for example, gets the file's place added by UIManagerGame::ShowSavedTo. A new one
// needs a definition here, a line in ResetStatics, a field in GameTexts, an entry in all three
// tables and an assignment in Write.
std::string TranslateGame::_mustkillpiece;
std::string TranslateGame::_playerBottomWon;
std::string TranslateGame::_playerTopWon;
std::string TranslateGame::_computerthinking;
std::string TranslateGame::_matchDrawn;
std::string TranslateGame::_noMovesYet;
std::string TranslateGame::_gameSavedTo;
std::string TranslateGame::_gameNotSaved;
std::string TranslateGame::_youWonAgainst;
std::string TranslateGame::_youLostAgainst;
std::string TranslateGame::_youResignedAgainst;
std::string TranslateGame::_bottomWonLine;
std::string TranslateGame::_topWonLine;
std::string TranslateGame::_bottomResignedLine;
std::string TranslateGame::_topResignedLine;
std::string TranslateGame::_drawnRepetition;
std::string TranslateGame::_drawnQuietTurns;
std::string TranslateGame::_levelEasy;
std::string TranslateGame::_levelNormal;
std::string TranslateGame::_levelHard;
std::string TranslateGame::_levelMaster;
std::string TranslateGame::_you;
std::string TranslateGame::_bottomPerson;
std::string TranslateGame::_topPerson;

// Puts the statics back to the empty state they have before a match scene has started. The labels
// are not touched, since they belong to the scene's component and not to the class.
void TranslateGame::ResetStatics() {
    _mustkillpiece.clear();
    _playerBottomWon.clear();
    _playerTopWon.clear();
    _computerthinking.clear();
    _matchDrawn.clear();
    _noMovesYet.clear();
    _gameSavedTo.clear();
    _gameNotSaved.clear();
    _youWonAgainst.clear();
    _youLostAgainst.clear();
    _youResignedAgainst.clear();
    _bottomWonLine.clear();
    _topWonLine.clear();
    _bottomResignedLine.clear();
    _topResignedLine.clear();
    _drawnRepetition.clear();
    _drawnQuietTurns.clear();
    _levelEasy.clear();
    _levelNormal.clear();
    _levelHard.clear();
    _levelMaster.clear();
    _you.clear();
    _bottomPerson.clear();
    _topPerson.clear();
}

namespace {

// One language's texts of the match scene, in the order they are written.
struct GameTexts {
    // The tables below fill these fields by position, and as the fields share one type the
    // compiler cannot notice two swapped entries. Add, move or remove a field in the struct and in
    // all three tables together. A table that ends too early leaves its last fields null, and a
    // null pointer must not reach the std::string assignments in Write.
    const char* turn;
    const char* mustkillpiece;
    // The amount is not part of the table: Write puts the number between prefix and suffix, so the
    // plus sign ends the first part and the space before the noun begins the second.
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
    // This text and the next end in a space because something is added straight after them: the
    // place of the file here, the reason for the failure there.
    const char* gameSavedTo;
    const char* gameNotSaved;
    // These three also end in a space, for the level's name. The Spanish and Portuguese sentences
    // already contain their word for level, so "Ganaste contra el nivel " followed by "Difícil"
    // reads as a whole sentence, while English gives "You won against Hard".
    const char* youWonAgainst;
    const char* youLostAgainst;
    const char* youResignedAgainst;
    const char* bottomWonLine;
    const char* topWonLine;
    const char* bottomResignedLine;
    const char* topResignedLine;
    const char* drawnRepetition;
    // The number of turns is written out inside the sentence in each table. Write does not insert
    // it, so a different count means editing all three.
    const char* drawnQuietTurns;
    const char* levelEasy;
    const char* levelNormal;
    const char* levelHard;
    const char* levelMaster;
    const char* you;
    const char* bottomPerson;
    const char* topPerson;
    const char* resignQuestion;
    const char* resignYes;
    const char* resignNo;
};

constexpr GameTexts kEnglish{
    "Turn",
    "You must capture a piece!",
    "+",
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
    "You won against ",
    "You lost against ",
    "You resigned against ",
    "The bottom player won",
    "The top player won",
    "The bottom player resigned",
    "The top player resigned",
    "Drawn: the same position three times",
    "Drawn: 80 turns without a capture or a man moving",
    "Easy",
    "Normal",
    "Hard",
    "Master",
    "You",
    "Player 1",
    "Player 2",
    "Resign this match? It counts as a loss.",
    "Resign",
    "Keep playing",
};

constexpr GameTexts kSpanish{
    "Es el turno de",
    "¡Debes capturar una pieza!",
    "+",
    " moneda",
    "Continuar",
    "¡Ganó el jugador de abajo!",
    "¡Ganó el jugador de arriba!",
    "¿Estás disfrutando el juego?",
    "Sí, me gusta",
    "La verdad, no",
    "Califícanos en App Store",
    "Claro que sí",
    "Ahora no",
    "Mira un vídeo y gana +",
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
    "Ganaste contra el nivel ",
    "Perdiste contra el nivel ",
    "Te rendiste ante el nivel ",
    "Ganó el jugador de abajo",
    "Ganó el jugador de arriba",
    "El jugador de abajo se rindió",
    "El jugador de arriba se rindió",
    "Empate: la misma posición tres veces",
    "Empate: 80 jugadas sin capturas ni movimientos de peón",
    "Fácil",
    "Normal",
    "Difícil",
    "Maestro",
    "Tú",
    "Jugador 1",
    "Jugador 2",
    "¿Te rindes? La partida contará como derrota.",
    "Rendirme",
    "Seguir jugando",
};

constexpr GameTexts kPortuguese{
    "É a vez de",
    "Você deve capturar uma peça!",
    "+",
    " moeda",
    "Continue",
    "O jogador de baixo venceu!",
    "O jogador de cima venceu!",
    "Você está gostando do jogo?",
    "Sim, estou",
    "Na verdade, não",
    "Quer nos avaliar na App Store?",
    "Sim",
    "Agora não",
    "Assista a um vídeo e ganhe +",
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
    "Você venceu o nível ",
    "Você perdeu para o nível ",
    "Você desistiu contra o nível ",
    "O jogador de baixo venceu",
    "O jogador de cima venceu",
    "O jogador de baixo desistiu",
    "O jogador de cima desistiu",
    "Empate: a mesma posição três vezes",
    "Empate: 80 lances sem captura nem movimento de pedra",
    "Fácil",
    "Normal",
    "Difícil",
    "Mestre",
    "Você",
    "Jogador 1",
    "Jogador 2",
    "Desistir da partida? Ela contará como derrota.",
    "Desistir",
    "Continuar jogando",
};

// Copies one table into the scene and the statics. It is a free function so that GameTexts can
// stay private to this source file, and it can reach the labels because they are public members.
// Texts are written in the ordinary case of the tables; capitals are left to CAPS.
void Write(TranslateGame& t, const GameTexts& texts) {
    SetText(t._turn, texts.turn);
    TranslateGame::_mustkillpiece = texts.mustkillpiece;
    // std::to_string yields a std::string, which is what lets the + signs join the two plain
    // character pointers around it. With a prize of 1 the English label reads "+1 coin".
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
    // Built like the match prize but from the video's own setting: a prize of 10 gives "Watch a
    // video and win +10 coins". The number is read when the scene starts, so a later change of the
    // setting does not alter the label.
    SetText(t._seeads, texts.seeadsPrefix + std::to_string(Settings::prizePerVideo) + texts.seeadsSuffix);
    TranslateGame::_computerthinking = texts.computerthinking;
    TranslateGame::_matchDrawn = texts.matchDrawn;
    SetText(t._leaveQuestion, texts.leaveQuestion);
    SetText(t._leaveYesLabel, texts.leaveYes);
    SetText(t._leaveNoLabel, texts.leaveNo);
    SetText(t._moves, texts.moves);
    // The move list can be opened from two labels, one of them for after the match, and both take
    // the same word from the table.
    SetText(t._movesAfterMatch, texts.moves);
    SetText(t._saveGame, texts.saveGame);
    TranslateGame::_noMovesYet = texts.noMovesYet;
    TranslateGame::_gameSavedTo = texts.gameSavedTo;
    TranslateGame::_gameNotSaved = texts.gameNotSaved;
    TranslateGame::_youWonAgainst = texts.youWonAgainst;
    TranslateGame::_youLostAgainst = texts.youLostAgainst;
    TranslateGame::_youResignedAgainst = texts.youResignedAgainst;
    TranslateGame::_bottomWonLine = texts.bottomWonLine;
    TranslateGame::_topWonLine = texts.topWonLine;
    TranslateGame::_bottomResignedLine = texts.bottomResignedLine;
    TranslateGame::_topResignedLine = texts.topResignedLine;
    TranslateGame::_drawnRepetition = texts.drawnRepetition;
    TranslateGame::_drawnQuietTurns = texts.drawnQuietTurns;
    TranslateGame::_levelEasy = texts.levelEasy;
    TranslateGame::_levelNormal = texts.levelNormal;
    TranslateGame::_levelHard = texts.levelHard;
    TranslateGame::_levelMaster = texts.levelMaster;
    TranslateGame::_you = texts.you;
    TranslateGame::_bottomPerson = texts.bottomPerson;
    TranslateGame::_topPerson = texts.topPerson;
    SetText(t._resignQuestion, texts.resignQuestion);
    SetText(t._resignYesLabel, texts.resignYes);
    SetText(t._resignNoLabel, texts.resignNo);
}

}  // namespace

// The order matters: CAPS changes the text that is already in the label, so it has to come after
// the language has been written, or the table's ordinary case would replace the capitals.
void TranslateGame::OnStart() {
    WriteForDevice(platform().device, *this, &TranslateGame::English, &TranslateGame::Spanish,
                   &TranslateGame::Portuguese);
    CAPS();
}

// The three language methods share one signature so that OnStart can pass them as interchangeable
// member pointers. Each does no more than bind a table to this component, which keeps the list of
// assignments in one place.
void TranslateGame::English() {
    Write(*this, kEnglish);
}
void TranslateGame::Spanish() {
    Write(*this, kSpanish);
}
void TranslateGame::Portuguese() {
    Write(*this, kPortuguese);
}

// Only the turn label is shown in capitals, so "Es el turno de" becomes "ES EL TURNO DE". Another
// label that should be in capitals is added here, and its table entries stay in ordinary case.
void TranslateGame::CAPS() {
    UpperCaseText(_turn);
}

}  // namespace checkers
