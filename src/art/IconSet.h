#pragma once

#include <map>
#include <string>

namespace checkers::art {

class Canvas;

// Icon drawings by name; each draws on a blank kIconSize square.
using IconDrawing = void (*)(Canvas&);
using IconSet = std::map<std::string, IconDrawing, std::less<>>;

void AddMenuIcons(IconSet& icons);

}  // namespace checkers::art
