#include "art/Art.h"

#include <map>
#include <string>

namespace checkers::art {
namespace {

// Made on first use and kept for the run: the same name always gives the same picture.
Picture Named(const std::string& name) {
    static std::map<std::string, Picture, std::less<>> made;
    auto it = made.find(name);
    if (it == made.end())
        it = made.emplace(name, Picture::Make(name)).first;
    return it->second;
}

const char* KindName(PieceKind kind) {
    switch (kind) {
    case PieceKind::TopMan: return "top-man";
    case PieceKind::TopKing: return "top-king";
    case PieceKind::BottomMan: return "bottom-man";
    case PieceKind::BottomKing: return "bottom-king";
    }
    return "";
}

}  // namespace

Picture Piece(int theme, PieceKind kind) {
    return Named("piece" + std::to_string(theme) + "-" + KindName(kind));
}

Picture Icon(std::string_view name) { return Named(std::string(name)); }

}  // namespace checkers::art
