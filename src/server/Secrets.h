#pragma once

// The secrets of a room: its code, which a player reads out or sends to a friend, and the seat
// tokens, which only the seat's own device holds. The server keeps a token's hash only, so a copy of
// the database seats nobody.

#include <string>
#include <string_view>

namespace checkers::server {

// Letters that cannot be taken for each other or for a digit (no I, L, O, U): 8 of them give
// 22^8, about 2^35.7 codes.
inline constexpr std::string_view kCodeLetters = "ABCDEFGHJKMNPQRSTVWXYZ";
inline constexpr std::size_t kCodeLength = 8;

// A fresh code from the system's secure random source.
std::string NewRoomCode();
// The code a player typed: upper-cased, spaces and dashes left out; empty when it cannot be a code.
std::string NormalRoomCode(std::string_view typed);

// Heads or tails, from the same source: the side of a player who asked for either.
bool SecureCoin();

// A fresh seat token: 32 random bytes as 64 hex digits.
std::string NewSeatToken();
// The SHA-256 of a token, in hex: what the database keeps.
std::string TokenHash(std::string_view token);
// Whether token hashes to hash, in time that does not depend on where they differ.
bool TokenMatches(std::string_view token, std::string_view hash);

// A join may carry the client's own request key, so that a join whose answer was lost can be asked
// again and give the same seat. The seat's token is then made from the key and a fresh random salt
// (SHA-256 of both, 64 hex digits like any token); the server keeps the salt and the token's hash,
// never the key or the token, so a copy of the database still seats nobody, and only the one who
// holds the key can make the token again.
inline constexpr std::size_t kMinRequestKey = 32;
inline constexpr std::size_t kMaxRequestKey = 128;
std::string NewKeySalt();
std::string KeyedSeatToken(std::string_view salt, std::string_view key);

}  // namespace checkers::server
