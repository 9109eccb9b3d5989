#pragma once

#include <cstdint>
#include <string_view>

namespace checkers {

// Small integers kept from one run to the next under string keys.
// A read names a default, given back when the key was never written (0 when none is named).
// Writes stay in memory until Flush() or until the store decides to save by itself.
class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const {
        return DoGetInt(key, fallback);
    }
    void SetInt(std::string_view key, std::int32_t value) { DoSetInt(key, value); }
    void Flush() { DoFlush(); }

  private:
    virtual std::int32_t DoGetInt(std::string_view key, std::int32_t fallback) const = 0;
    virtual void DoSetInt(std::string_view key, std::int32_t value) = 0;
    virtual void DoFlush() = 0;
};

}  // namespace checkers
