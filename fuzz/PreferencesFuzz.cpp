// Feeds any bytes to the preference file reader, the one file the game reads. Whatever it keeps must
// be storable, and writing it out must read back whole and the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frontend/PreferenceFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace checkers;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ParsedPreferences parsed = ParsePreferences(bytes);
    for (const auto& [key, value] : parsed.entries) {
        if (!IsStorableKey(key)) {
            std::abort();
        }
    }
    const std::string text = FormatPreferences(parsed.entries);
    // What is written is never more than what the reader takes in.
    if (text.size() > kMaxPreferenceFileBytes) {
        std::abort();
    }
    const ParsedPreferences again = ParsePreferences(text);
    if (!again.intact || again.entries != parsed.entries) {
        std::abort();
    }
    return 0;
}
