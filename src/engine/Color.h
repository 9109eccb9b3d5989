#pragma once

namespace checkers {

// A colour as four single-precision components red, green, blue, alpha, each 0 to 1.
// A plain aggregate so that colour constants are initialised at compile time.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    bool operator==(const Color&) const = default;
};

}  // namespace checkers
