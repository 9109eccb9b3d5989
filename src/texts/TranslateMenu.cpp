/*
 * Fills in the menu scene's texts in the device's language, and supplies the sentence for a second
 * copy of the game. On start, WriteForDevice picks a writer, which passes its table and the
 * matching Language value to Write; Write sets the labels and hands PolicyPages the policy in that
 * language. OnStart then copies the first back label to the second and CAPS puts eight labels in
 * upper case, so both need the labels written first. AlreadyRunningText stands apart and needs a
 * device but no component.
 */
#include "texts/TranslateMenu.h"

#include <string>

#include "platform/Platform.h"
#include "settings/Settings.h"
#include "texts/Language.h"

namespace checkers {

namespace {

// One language's texts of the menu scene, in the order they are written.
struct MenuTexts {
    // Order is the only link between a field and its text in the tables below. A field inserted in
    // the middle without an entry at the same place would shift the later texts by one label and
    // leave the last field null, which SetText's std::string cannot be built from.
    const char* rules;
    const char* mustKill;
    const char* canKillBackwards;
    const char* flyking;
    const char* topPlayer;
    const char* bottomPlayer;
    const char* pieces;
    const char* board;
    const char* play;
    const char* buythisitem;
    const char* yesBuy;
    const char* noBuy;
    const char* needcoins;
    // The prize is put between the two parts: "Ver un vídeo y ganar +", 10 and " monedas" give
    // "Ver un vídeo y ganar +10 monedas".
    const char* yesCoinPrefix;
    const char* yesCoinSuffix;
    const char* noCoin;
    const char* welcome;
    const char* fulltext;
    const char* readourpolicy;
    // The policy pages quote this label, yesiagree and updateConsent, so new wording has to go
    // into PolicyPages.cpp too.
    const char* nothankyou;
    const char* yesiagree;
    const char* moregames;
    const char* back;
    const char* updateConsent;
    const char* storageNotice;
    const char* master;  // the name under the strongest computer's choice, on both sides
    // The settings panel's table of the person's matches against the computer.
    const char* statistics;
    // The table's row for the strongest level has no field of its own here: it takes master.
    const char* easy;
    const char* normal;
    const char* hard;
    const char* won;
    const char* lost;
    const char* drawn;
    const char* resumeMatch;
};

constexpr MenuTexts kEnglish{
    "Rules",
    "It is mandatory to capture",
    "Can capture backwards",
    "The king can move multiple squares",
    "Top Player",
    "Bottom Player",
    "Pieces",
    "Board",
    "Play",
    "Buy this item?",
    "Yes",
    "No",
    "Do you need more coins?",
    "Watch a video and win +",
    " coins",
    "No",
    "Welcome",
    "This app requires various 3rd-party services to function properly. We use such services to provide "
    "you a better ad experience based on your location and your interests. Understand that you still will "
    "see ads, but if you opt-out, your ads may not be so relevant to you. You can opt-out at any time in "
    "the settings icon.",
    "Read our Privacy Policy",
    "No, Thank You",
    "Yes, I Agree",
    "More Games",
    "BACK",
    "Update Consent",
    "Progress cannot be saved here: it is kept until the game closes.",
    "Master",
    "Against the computer",
    "Easy",
    "Normal",
    "Hard",
    "Won",
    "Lost",
    "Drawn",
    "Continue match",
};

constexpr MenuTexts kSpanish{
    "Reglas",
    "Es obligatorio capturar",
    "Puede capturar hacia atrás",
    "La dama puede saltar múltiples cuadrados",
    "Jugador superior",
    "Jugador inferior",
    "Piezas",
    "Tablero",
    "Jugar",
    "¿compra este artículo?",
    "Sí",
    "No",
    "¿Necesitas más monedas?",
    "Ver un vídeo y ganar +",
    " monedas",
    "No",
    "Bienvenido",
    "Esta aplicación requiere varios servicios de terceros para funcionar correctamente. Utilizamos dichos "
    "servicios para proporcionarle una mejor experiencia publicitaria según su ubicación y sus intereses. "
    "Comprenda que todavía verá anuncios, pero si opta por no participar, es posible que sus anuncios no "
    "sean tan relevantes para usted. Puede optar por salir en cualquier momento en el ícono de "
    "configuración.",
    "Lea nuestra política de privacidad",
    "No, gracias.",
    "Sí, estoy de acuerdo",
    "Más juegos",
    "REGRESO",
    "Consentimiento de Actualización",
    "No se puede guardar el progreso: dura hasta cerrar el juego.",
    "Maestro",
    "Contra la computadora",
    "Fácil",
    "Normal",
    "Difícil",
    "Ganadas",
    "Perdidas",
    "Empates",
    "Continuar partida",
};

constexpr MenuTexts kPortuguese{
    "Regras",
    "É obrigatório capturar",
    "Pode capturar para trás",
    "A dama pode saltar múltiplas casas no tabuleiro",
    "Jogador de cima",
    "Jogador debaixo",
    "Peças",
    "Tabuleiro",
    "Jogar",
    "Comprar este item?",
    "Sim",
    "Não",
    "Precisa de mais moedas?",
    "Assistir um vídeo e ganhar +",
    " moedas",
    "Não",
    "Bem-vindo",
    "Este aplicativo requer vários serviços de terceiros para funcionar corretamente. Usamos esses "
    "serviços para fornecer uma melhor experiência de anúncios com base na sua localização e nos seus "
    "interesses. Entenda que você ainda verá anúncios, mas se você optar por não participar, seus anúncios "
    "podem não ser tão relevantes para você. Você pode cancelar a qualquer momento no ícone de "
    "configurações.",
    "Leia nossa Política de Privacidade",
    "Não, obrigado",
    "Sim, eu concordo",
    "Mais Jogos",
    "Voltar",
    "Atualizar Consentimento",
    "O progresso não pode ser salvo: só dura até o jogo fechar.",
    "Mestre",
    "Contra o computador",
    "Fácil",
    "Normal",
    "Difícil",
    "Vitórias",
    "Derrotas",
    "Empates",
    "Continuar partida",
};

// The language comes along with the table because the policy is looked up by Language and is not
// part of MenuTexts. Callers must pass a matching pair, or the policy would appear in another
// language than the menu.
void Write(TranslateMenu& t, const MenuTexts& texts, Language language) {
    // The policy component writes its own labels. Where it is missing this step is skipped and the
    // labels below are still written.
    if (PolicyPages* policy = t._policy.get())
        policy->SetPolicy(PrivacyPolicy(language));
    SetText(t._rules, texts.rules);
    SetText(t._mustKill, texts.mustKill);
    SetText(t._canKillBackwards, texts.canKillBackwards);
    SetText(t._flyking, texts.flyking);
    SetText(t._topPlayer, texts.topPlayer);
    SetText(t._bottomPlayer, texts.bottomPlayer);
    SetText(t._pieces, texts.pieces);
    SetText(t._board, texts.board);
    SetText(t._play, texts.play);
    SetText(t._buythisitem, texts.buythisitem);
    SetText(t._yesBuy, texts.yesBuy);
    SetText(t._noBuy, texts.noBuy);
    SetText(t._needcoins, texts.needcoins);
    // The amount comes from the same setting as the video offer in the match scene, so both name
    // the same prize.
    SetText(t._yesCoin, texts.yesCoinPrefix + std::to_string(Settings::prizePerVideo) + texts.yesCoinSuffix);
    SetText(t._noCoin, texts.noCoin);
    SetText(t._welcome, texts.welcome);
    SetText(t._fulltext, texts.fulltext);
    SetText(t._readourpolicy, texts.readourpolicy);
    SetText(t._nothankyou, texts.nothankyou);
    SetText(t._yesiagree, texts.yesiagree);
    SetText(t._moregames, texts.moregames);
    SetText(t._back, texts.back);
    SetText(t._updateConsent, texts.updateConsent);
    SetText(t._storageNotice, texts.storageNotice);
    // One text serves three labels: the level's name under both players' choices and its row in
    // the table of results.
    SetText(t._masterTop, texts.master);
    SetText(t._masterBottom, texts.master);
    SetText(t._masterLevel, texts.master);
    SetText(t._statistics, texts.statistics);
    SetText(t._easy, texts.easy);
    SetText(t._normal, texts.normal);
    SetText(t._hard, texts.hard);
    SetText(t._won, texts.won);
    SetText(t._lost, texts.lost);
    SetText(t._drawn, texts.drawn);
    SetText(t._resumeMatch, texts.resumeMatch);
}

}  // namespace

// The view points at a string literal, so the caller may keep it for as long as it likes. Nothing
// is read from a scene, which lets a copy of the game ask for this text without loading the menu.
std::string_view AlreadyRunningText(const Device& device, OtherCopy other) {
    // Settled once because the wording splits the same way in all three languages: a tab is told
    // to close the other one, a program only reports it.
    const bool tab = other == OtherCopy::BrowserTab;
    switch (ChooseLanguage(device)) {
        case Language::Spanish:
            return tab ? "El juego ya está abierto en otra pestaña. Ciérrala para jugar aquí."
                       : "El juego ya está abierto en este ordenador.";
        case Language::Portuguese:
            return tab ? "O jogo já está aberto em outra aba. Feche-a para jogar aqui."
                       : "O jogo já está aberto neste computador.";
        case Language::English:
            break;
    }
    return tab ? "The game is already open in another tab. Close it to play here."
               : "The game is already running on this computer.";
}

void TranslateMenu::OnStart() {
    // The writers are private, but their addresses can be taken inside the class, and the template
    // can then call them.
    WriteForDevice(platform().device, *this, &TranslateMenu::English, &TranslateMenu::Spanish,
                   &TranslateMenu::Portuguese);
    // The second back control carries whatever the first one says.
    Text* back = _back.get();
    // The text is taken from the first label and not from a table, so this works for whichever
    // language was written. With either label missing nothing is copied.
    Text* back2 = _back2.get();
    if (back && back2)
        back2->text = back->text;
    CAPS();
}

void TranslateMenu::English() {
    Write(*this, kEnglish, Language::English);
}
void TranslateMenu::Spanish() {
    Write(*this, kSpanish, Language::Spanish);
}
void TranslateMenu::Portuguese() {
    Write(*this, kPortuguese, Language::Portuguese);
}

// The labels not listed here keep the case they have in the tables, where back is "BACK" and
// "REGRESO" but "Voltar" in Portuguese.
void TranslateMenu::CAPS() {
    for (const Ref<Text>* label :
         {&_rules, &_topPlayer, &_bottomPlayer, &_board, &_pieces, &_play, &_yesBuy, &_noBuy})
        UpperCaseText(*label);
}

}  // namespace checkers
