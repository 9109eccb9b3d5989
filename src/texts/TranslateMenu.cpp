/*
 * Supplies the menu scene's wording in English, Spanish and Portuguese, along with a few texts
 * that can be asked for without the scene. At start the language method chosen for the device
 * passes its table and its Language value to Write, which fills the labels, the privacy policy and
 * the list of rule sets. OnStart then copies the back label to its twin and upper-cases a fixed
 * set of labels, in that order. VariantText, AlreadyRunningText and NoticeCloseText return views
 * of constant text and change nothing, so they do not depend on the component having started.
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
    // The tables are filled by position and all fields have the same type, so a field must be
    // added, moved or removed here and in the three tables at once. This word is used twice: on
    // the control and as the heading of the panel where the rules are chosen.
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
    // Write puts the prize between this part and the next. The plus sign therefore closes the
    // prefix and the suffix starts with a space.
    const char* yesCoinPrefix;
    const char* yesCoinSuffix;
    const char* noCoin;
    const char* welcome;
    // In the tables this is one entry made of several adjacent literals, which the language joins
    // into one string. A comma between them would shift all later entries by one, and the space at
    // the end of a piece keeps two words from running together. The text also names the settings
    // control that changes the answer, so its wording has to agree with updateConsent: "Update
    // Consent" in English, "Actualizar consentimiento" in Spanish.
    const char* fulltext;
    const char* readourpolicy;
    const char* nothankyou;
    const char* yesiagree;
    const char* moregames;
    const char* back;
    const char* updateConsent;
    const char* storageNotice;
    const char* master;  // the name under the strongest computer's choice, on both sides
    // The settings panel's table of the person's matches against the computer.
    const char* statistics;
    // Each level name is written once here but goes to three labels: the choice for the top side,
    // the choice for the bottom side, and the row in the table of results.
    const char* easy;
    const char* normal;
    const char* hard;
    const char* won;
    const char* lost;
    const char* drawn;
    const char* resumeMatch;
    const char* newMatchQuestion;
    const char* newMatchContinue;
    const char* newMatchCancel;
    const char* shopTitle;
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
    "This game shows only its own ads, for its themes, its levels and its coin videos; they are built into "
    "the game and nothing is sent anywhere. If you agree, they may be chosen with what the game keeps on "
    "this device; if you say no, they are chosen without it. Either way you will see ads, and none offers a "
    "theme you already own. You can change your answer at any time under Update Consent in the settings.",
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
    "Start a new match? The match in progress will be lost.",
    "Continue",
    "Cancel",
    "Shop",
};

constexpr MenuTexts kSpanish{
    "Reglas",
    "Es obligatorio capturar",
    "Se puede capturar hacia atrás",
    "La dama puede moverse varias casillas",
    "Jugador de arriba",
    "Jugador de abajo",
    "Piezas",
    "Tablero",
    "Jugar",
    "¿Comprar este artículo?",
    "Sí",
    "No",
    "¿Necesitas más monedas?",
    "Mira un vídeo y gana +",
    " monedas",
    "No",
    "Bienvenido",
    "Este juego solo muestra sus propios anuncios, de sus temas, sus niveles y sus vídeos con monedas; "
    "vienen "
    "dentro del juego y no se envía nada a ninguna parte. Si aceptas, pueden elegirse con lo que el juego "
    "guarda en este dispositivo; si dices que no, se eligen sin ello. En ambos casos verás anuncios, y "
    "ninguno te ofrecerá un tema que ya tengas. Puedes cambiar tu respuesta cuando quieras en Actualizar "
    "consentimiento, en los ajustes.",
    "Lee nuestra política de privacidad",
    "No, gracias",
    "Sí, estoy de acuerdo",
    "Más juegos",
    "VOLVER",
    "Actualizar consentimiento",
    "No se puede guardar el progreso: se conserva hasta cerrar el juego.",
    "Maestro",
    "Contra la computadora",
    "Fácil",
    "Normal",
    "Difícil",
    "Ganadas",
    "Perdidas",
    "Empates",
    "Continuar partida",
    "¿Empezar una partida nueva? Se perderá la partida en curso.",
    "Continuar",
    "Cancelar",
    "Tienda",
};

constexpr MenuTexts kPortuguese{
    "Regras",
    "É obrigatório capturar",
    "Pode capturar para trás",
    "A dama pode andar várias casas",
    "Jogador de cima",
    "Jogador de baixo",
    "Peças",
    "Tabuleiro",
    "Jogar",
    "Comprar este item?",
    "Sim",
    "Não",
    "Precisa de mais moedas?",
    "Assista a um vídeo e ganhe +",
    " moedas",
    "Não",
    "Bem-vindo",
    "Este jogo mostra apenas seus próprios anúncios, de seus temas, seus níveis e seus vídeos com moedas; "
    "eles vêm dentro do jogo e nada é enviado para lugar nenhum. Se você concordar, eles podem ser "
    "escolhidos com o que o jogo guarda neste aparelho; se disser que não, são escolhidos sem isso. De "
    "qualquer forma você verá anúncios, e nenhum oferece um tema que você já tem. Você pode mudar sua "
    "resposta quando quiser em Atualizar consentimento, nas configurações.",
    "Leia nossa política de privacidade",
    "Não, obrigado",
    "Sim, eu concordo",
    "Mais jogos",
    "Voltar",
    "Atualizar consentimento",
    "O progresso não pode ser salvo: ele só fica até o jogo fechar.",
    "Mestre",
    "Contra o computador",
    "Fácil",
    "Normal",
    "Difícil",
    "Vitórias",
    "Derrotas",
    "Empates",
    "Continuar partida",
    "Começar uma nova partida? A partida em andamento será perdida.",
    "Continuar",
    "Cancelar",
    "Loja",
};

// Each language's names and descriptions of the rules, in Settings::Variant order.
constexpr VariantWords kVariantWords[3][Settings::kVariants] = {
    {
        {"Custom", "The three switches below, as you set them"},
        {"English checkers", "Men move and capture forwards only; kings move one square"},
        {"Pool checkers", "Men capture backwards too; kings fly"},
        {"Russian draughts", "Kings fly; a man crowned mid-capture goes on as a king"},
        {"Brazilian draughts", "Kings fly; you must take the most pieces"},
        {"Spanish draughts", "Men capture forwards only; take the most pieces, then the most kings"},
        {"Portuguese draughts", "Men capture forwards only; take the most pieces, then the most kings"},
        {"Italian draughts", "Kings move one square; men cannot take kings; the richest capture first"},
        {"Czech draughts", "Kings fly; a king that can capture must"},
    },
    {
        {"Personalizadas", "Los tres interruptores de abajo, como los elijas"},
        {"Damas inglesas", "Los peones mueven y capturan solo hacia delante; la dama avanza una casilla"},
        {"Damas pool", "Los peones capturan también hacia atrás; la dama vuela"},
        {"Damas rusas", "La dama vuela; un peón coronado en plena captura sigue como dama"},
        {"Damas brasileñas", "La dama vuela; hay que capturar el máximo de piezas"},
        {"Damas españolas", "Los peones capturan solo hacia delante; el máximo de piezas, luego de damas"},
        {"Damas portuguesas", "Los peones capturan solo hacia delante; el máximo de piezas, luego de damas"},
        {"Damas italianas", "La dama avanza una casilla; el peón no captura damas; la captura más rica"},
        {"Damas checas", "La dama vuela; si una dama puede capturar, debe hacerlo"},
    },
    {
        {"Personalizadas", "Os três interruptores abaixo, como você escolher"},
        {"Damas inglesas", "As pedras andam e capturam só para a frente; a dama anda uma casa"},
        {"Damas pool", "As pedras capturam também para trás; a dama voa"},
        {"Damas russas", "A dama voa; a pedra coroada no meio da captura segue como dama"},
        {"Damas brasileiras", "A dama voa; é obrigatório capturar o maior número de peças"},
        {"Damas espanholas", "As pedras capturam só para a frente; o máximo de peças, depois de damas"},
        {"Damas portuguesas", "As pedras capturam só para a frente; o máximo de peças, depois de damas"},
        {"Damas italianas", "A dama anda uma casa; a pedra não captura dama; a captura mais rica"},
        {"Damas checas", "A dama voa; se uma dama pode capturar, deve fazê-lo"},
    },
};

// Fills the scene from one table. The language is passed as well because the policy and the rule
// sets are not in MenuTexts and are looked up by Language; the two arguments must name the same
// language, or the menu would show a mixture.
void Write(TranslateMenu& t, const MenuTexts& texts, Language language) {
    // A scene without policy pages is accepted: the reference then gives null and only this step
    // is skipped.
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
    // With a prize of 10 this reads "Watch a video and win +10 coins". The amount comes from the
    // same setting as the offer in the match scene, so the two agree.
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
    SetText(t._masterTop, texts.master);
    SetText(t._masterBottom, texts.master);
    // This label is the row in the table of results, while the two before it sit under the choices
    // for each side.
    SetText(t._masterLevel, texts.master);
    SetText(t._statistics, texts.statistics);
    SetText(t._easy, texts.easy);
    // The list holds pointers, so the loop works on the component's own references and makes no
    // copies of them. The normal and hard levels follow the same pattern.
    for (const Ref<Text>* name : {&t._easyTop, &t._easyBottom})
        SetText(*name, texts.easy);
    for (const Ref<Text>* name : {&t._normalTop, &t._normalBottom})
        SetText(*name, texts.normal);
    for (const Ref<Text>* name : {&t._hardTop, &t._hardBottom})
        SetText(*name, texts.hard);
    SetText(t._normal, texts.normal);
    SetText(t._hard, texts.hard);
    SetText(t._won, texts.won);
    SetText(t._lost, texts.lost);
    SetText(t._drawn, texts.drawn);
    SetText(t._resumeMatch, texts.resumeMatch);
    SetText(t._newMatchQuestion, texts.newMatchQuestion);
    SetText(t._newMatchContinue, texts.newMatchContinue);
    SetText(t._newMatchCancel, texts.newMatchCancel);
    SetText(t._shopTitle, texts.shopTitle);
    // Reuses the word of the rules control, and CAPS treats both labels alike, so the heading
    // matches the control.
    SetText(t._variantsTitle, texts.rules);
    // The loop's number serves both as the Settings::Variant value and as the index into the two
    // label arrays. Those arrays have Settings::kVariants elements, the same bound as the loop, so
    // a name and its description stay in the same row.
    for (std::int32_t v = 0; v < Settings::kVariants; ++v) {
        const VariantWords words = VariantText(language, static_cast<Settings::Variant>(v));
        // The words arrive as string views, and a std::string is built from each before it is
        // handed to the label.
        SetText(t._variantNames[static_cast<std::size_t>(v)], std::string(words.name));
        SetText(t._variantDescriptions[static_cast<std::size_t>(v)], std::string(words.description));
    }
}

}  // namespace

// Looks up one rule set's words in the constant table. The returned views point into string
// literals, so they stay valid for the whole run and the caller need not copy them.
VariantWords VariantText(Language language, Settings::Variant variant) {
    auto v = static_cast<std::int32_t>(variant);
    // A value outside the list, such as a negative one, is treated as 0, the Custom entry, before
    // it is used as an index.
    if (v < 0 || v >= Settings::kVariants)
        v = 0;
    // The first index is the numeric value of Language, so the rows of the table must stand in the
    // order of that enumeration: English 0, Spanish 1, Portuguese 2. If Settings::kVariants grows
    // and a row gets no new entry, the table still compiles and that rule set shows an empty name
    // and description.
    return kVariantWords[static_cast<std::size_t>(language)][static_cast<std::size_t>(v)];
}

// Takes the device as an argument and not from platform(), and needs no component or label. For a
// Spanish device and OtherCopy::Program it returns "El juego ya está abierto en esta
// computadora."; for a tab the sentence also asks the player to close the other one, which is what
// this tab is waiting for.
std::string_view AlreadyRunningText(const Device& device, OtherCopy other) {
    const bool tab = other == OtherCopy::BrowserTab;
    switch (ChooseLanguage(device)) {
        case Language::Spanish:
            return tab ? "El juego ya está abierto en otra pestaña. Ciérrala para jugar aquí."
                       : "El juego ya está abierto en esta computadora.";
        case Language::Portuguese:
            return tab ? "O jogo já está aberto em outra aba. Feche-a para jogar aqui."
                       : "O jogo já está aberto neste computador.";
        // English leaves the switch and uses the return below, which also serves as the answer for
        // a value that matches no case. As there is no default label, a compiler can warn when a
        // new language is added to the enumeration but not here.
        case Language::English:
            break;
    }
    return tab ? "The game is already open in another tab. Close it to play here."
               : "The game is already running on this computer.";
}

// Uses the same choice of language as AlreadyRunningText, so the notice and its control agree for
// a given device.
std::string_view NoticeCloseText(const Device& device) {
    switch (ChooseLanguage(device)) {
        case Language::Spanish:
            return "Cerrar";
        case Language::Portuguese:
            return "Fechar";
        case Language::English:
            break;
    }
    return "Close";
}

// Three steps that build on each other: write the language, copy the back label, then apply the
// capitals. A copy made first would carry over whatever text the label had before it was
// translated.
void TranslateMenu::OnStart() {
    WriteForDevice(platform().device, *this, &TranslateMenu::English, &TranslateMenu::Spanish,
                   &TranslateMenu::Portuguese);
    // The second back control carries whatever the first one says.
    Text* back = _back.get();
    Text* back2 = _back2.get();
    // Both labels must exist for the copy. If either is missing the second one keeps the text it
    // has, because Write does not set it.
    if (back && back2)
        back2->text = back->text;
    // Last, because it alters the labels in place and Write would put the ordinary case back.
    CAPS();
}

// Each language method names its table and its Language value side by side, and this pair is the
// only link between the two. A new language needs a method like these, a MenuTexts table and a row
// of rule words.
void TranslateMenu::English() {
    Write(*this, kEnglish, Language::English);
}
void TranslateMenu::Spanish() {
    Write(*this, kSpanish, Language::Spanish);
}
void TranslateMenu::Portuguese() {
    Write(*this, kPortuguese, Language::Portuguese);
}

// Capitals for the labels in this list come from here, and their table entries stay in ordinary
// case. A label outside the list is shown just as its table has it, which is why the English back
// text is already stored as "BACK".
void TranslateMenu::CAPS() {
    for (const Ref<Text>* label : {&_rules, &_topPlayer, &_bottomPlayer, &_board, &_pieces, &_play, &_yesBuy,
                                   &_noBuy, &_variantsTitle})
        UpperCaseText(*label);
}

}  // namespace checkers
