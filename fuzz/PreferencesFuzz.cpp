// Feeds any bytes to the preference file reader, the one file the game reads. Whatever it keeps must
// be storable, and writing it out must read back whole and the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "desktop/PreferenceFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace checkers;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ParsedPreferences parsed = ParsePreferences(bytes);
    for (const auto& [key, value] : parsed.entries) {
        if (!IsStorableKey(key)) {
            std::abort();
        }
    }
    const ParsedPreferences again = ParsePreferences(FormatPreferences(parsed.entries));
    if (!again.intact || again.entries != parsed.entries) {
        std::abort();
    }
    return 0;
}
