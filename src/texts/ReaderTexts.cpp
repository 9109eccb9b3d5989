#include "texts/ReaderTexts.h"

#include <array>
#include <cctype>

namespace checkers {

namespace {

// The sides are named as game records name them: White moves first, from the bottom. A man and a king
// are called as the rule texts call them ("peón" and "dama", "pedra" and "dama"); an empty square is
// a "casilla" or a "casa", so its words agree with that.
const ReaderTexts kEnglish{
    "white man", "white king", "black man",    "black king", "selected", "selected",
    "empty",     "move here",  "light square", "White",      "Black",    "takes",
    "Crowned",   "White wins", "Black wins",   "Draw",
};

const ReaderTexts kSpanish{
    "peón blanco", "dama blanca",       "peón negro",       "dama negra", "seleccionado", "seleccionada",
    "vacía",       "mover aquí",        "casilla clara",    "Blancas",    "Negras",       "capturan",
    "Coronado",    "Ganan las blancas", "Ganan las negras", "Tablas",
};

const ReaderTexts kPortuguese{
    "pedra branca", "dama branca",         "pedra preta",        "dama preta", "selecionada", "selecionada",
    "vazia",        "mover para cá",       "casa clara",         "Brancas",    "Pretas",      "capturam",
    "Coroada",      "Vitória das brancas", "Vitória das pretas", "Empate",
};

struct ControlName {
    std::string_view name;             // a number in it written as #
    std::array<const char*, 3> words;  // English, Spanish, Portuguese; # stands for the number
};

constexpr ControlName kControls[] = {
    // Controls by their own names.
    {"PolicyNext", {"Next page", "Página siguiente", "Próxima página"}},
    {"_lockBoard#", {"Board #, locked", "Tablero #, bloqueado", "Tabuleiro #, bloqueado"}},
    {"_lockPiece#", {"Pieces #, locked", "Piezas #, bloqueadas", "Peças #, bloqueadas"}},
    {"AcceptDraw", {"Accept the draw", "Aceptar tablas", "Aceitar o empate"}},
    {"DeclineDraw", {"Decline the draw", "Rechazar tablas", "Recusar o empate"}},
    // Pictures by their names.
    {"board-preview-#", {"Board #", "Tablero #", "Tabuleiro #"}},
    {"piece#-bottom-man", {"Pieces #", "Piezas #", "Peças #"}},
    {"sound-on", {"Sound on", "Sonido activado", "Som ligado"}},
    {"sound-off", {"Sound off", "Sonido desactivado", "Som desligado"}},
    {"close", {"Close", "Cerrar", "Fechar"}},
    {"back", {"Back", "Volver", "Voltar"}},
    {"undo", {"Take back", "Deshacer", "Desfazer"}},
    {"flag", {"Resign", "Rendirse", "Desistir"}},
    {"hint", {"Hint", "Pista", "Dica"}},
    {"up", {"Earlier moves", "Jugadas anteriores", "Lances anteriores"}},
    {"down", {"Later moves", "Jugadas siguientes", "Lances seguintes"}},
    {"store", {"Shop", "Tienda", "Loja"}},
    {"settings", {"Settings", "Ajustes", "Configurações"}},
    {"human", {"Human", "Humano", "Humano"}},
    {"game-icon", {"Game", "Juego", "Jogo"}},
    {"coin", {"Coins", "Monedas", "Moedas"}},
    {"lock", {"Locked", "Bloqueado", "Bloqueado"}},
    {"play", {"Play", "Jugar", "Jogar"}},
    {"check", {"Chosen", "Elegido", "Escolhido"}},
};

}  // namespace

const ReaderTexts& ReaderTextsIn(Language language) {
    switch (language) {
        case Language::Spanish:
            return kSpanish;
        case Language::Portuguese:
            return kPortuguese;
        case Language::English:
            break;
    }
    return kEnglish;
}

std::string ControlWords(Language language, std::string_view name) {
    // The first run of digits is the name's number.
    std::string key(name);
    std::string_view number;
    if (const std::size_t at = name.find_first_of("0123456789"); at != std::string_view::npos) {
        std::size_t end = at;
        while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end])))
            ++end;
        number = name.substr(at, end - at);
        key = std::string(name.substr(0, at)) + "#" + std::string(name.substr(end));
    }
    const std::size_t column = language == Language::Spanish ? 1 : language == Language::Portuguese ? 2 : 0;
    for (const ControlName& control : kControls) {
        if (control.name != key)
            continue;
        const std::string_view words = control.words[column];
        const std::size_t mark = words.find('#');
        if (mark == std::string_view::npos)
            return std::string(words);
        return std::string(words.substr(0, mark)) + std::string(number) + std::string(words.substr(mark + 1));
    }
    return {};
}

}  // namespace checkers
