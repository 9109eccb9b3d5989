/*
 * Turns outside text into a short printable form for messages. Both public functions run one loop
 * that reads the text as UTF-8, copies printable characters, puts a backslash before quotes and
 * backslashes, and writes other bytes in hex.
 */
#include "rules/Echo.h"

namespace checkers {

namespace {

std::string Echo(std::string_view word, bool quoted) {
    constexpr std::size_t kShownCharacters = 24;
    constexpr char kHex[] = "0123456789abcdef";
    std::string text = quoted ? "\"" : "";
    std::size_t shown = 0;
    std::size_t at = 0;
    // The limit counts characters of the input, not of the output: a three-byte character and a
    // byte written as \x0a each use one of the 24.
    while (at < word.size() && shown < kShownCharacters) {
        const auto byte = static_cast<unsigned char>(word[at]);
        std::size_t length = 0;
        char32_t code = 0;
        if (byte < 0x80) {
            length = 1;
            code = byte;
        } else if (byte >= 0xc2 && byte <= 0xdf) {
            length = 2;
            code = byte & 0x1f;
        } else if (byte >= 0xe0 && byte <= 0xef) {
            length = 3;
            code = byte & 0x0f;
        } else if (byte >= 0xf0 && byte <= 0xf4) {
            length = 4;
            code = byte & 0x07;
        }
        // The length is checked before the following bytes are read, so a character cut off at the
        // end of the text is treated as invalid. For the bytes c3 a9, code goes from 3 to (3 << 6)
        // | 0x29 = 0xe9.
        bool valid = length > 0 && at + length <= word.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(word[at + k]);
            valid = (next & 0xc0) == 0x80;
            code = (code << 6) | (next & 0x3f);
        }
        // Overlong forms, surrogates and code points past the last one are not UTF-8; control
        // characters are not printable.
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && code >= least[length] && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff) &&
                code >= 0x20 && code != 0x7f && (code < 0x80 || code > 0x9f);
        if (valid && code != '"' && code != '\\') {
            text.append(word.substr(at, length));
            at += length;
        } else if (valid) {
            text += '\\';
            text += word[at++];
        } else {
            // Just one byte is consumed, so decoding starts afresh at the next one and a valid
            // character after a bad byte is still shown.
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 0xf];
            ++at;
        }
        ++shown;
    }
    if (quoted) {
        text += '"';
    }
    if (at < word.size()) {
        text += "...";
    }
    return text;
}

}  // namespace

std::string Echoed(std::string_view text) {
    return Echo(text, false);
}

std::string Quoted(std::string_view text) {
    return Echo(text, true);
}

}  // namespace checkers
