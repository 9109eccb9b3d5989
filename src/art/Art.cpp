#include "art/Art.h"

#include <map>
#include <mutex>
#include <string>

#include "art/Drawings.h"

namespace checkers::art {
namespace {

const char* KindName(PieceKind kind) {
    switch (kind) {
        case PieceKind::TopMan:
            return "top-man";
        case PieceKind::TopKing:
            return "top-king";
        case PieceKind::BottomMan:
            return "bottom-man";
        case PieceKind::BottomKing:
            return "bottom-king";
    }
    return "";
}

// Made on first use and kept for the run: the same name always gives the same picture. Drawing
// lazily keeps the start quick, since a run seldom shows every theme. The lock lets the house ads'
// worker ask for a picture too.
template <class Draw>
Picture Named(const std::string& name, Draw draw) {
    static std::mutex mutex;
    static std::map<std::string, Picture, std::less<>> made;
    std::lock_guard lock(mutex);
    auto it = made.find(name);
    if (it == made.end())
        it = made.emplace(name, draw()).first;
    return it->second;
}

}  // namespace

Picture Piece(int theme, PieceKind kind) {
    const std::string name = "piece" + std::to_string(theme) + "-" + KindName(kind);
    return Named(name, [&] { return DrawPiece(theme, kind, name); });
}

Picture Icon(std::string_view name) {
    const std::string key(name);
    // A name with no drawing stays a bare named picture, which the front end shows as its colour alone.
    return Named(key, [&] { return DrawIcon(key).value_or(Picture::Make(key)); });
}

}  // namespace checkers::art
