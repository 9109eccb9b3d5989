/*
 * Makes and checks a room's codes and seat tokens with OpenSSL's random generator and SHA-256.
 * Fresh tokens and salts are random bytes in hex; a keyed token is the hash of salt and key, and
 * is itself hashed once more before it is compared. When the library fails, the helpers throw, so
 * a caller gets no half-made value.
 */
#include "server/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace checkers::server {

namespace {

void RandomBytes(unsigned char* out, std::size_t count) {
    if (RAND_bytes(out, static_cast<int>(count)) != 1) {
        throw std::runtime_error("the system's random source failed");
    }
}

std::string Hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t n = 0; n < count; ++n) {
        text += kDigits[bytes[n] >> 4];
        text += kDigits[bytes[n] & 15];
    }
    return text;
}

}  // namespace

std::string NewRoomCode() {
    std::string code;
    while (code.size() < kCodeLength) {
        unsigned char byte = 0;
        RandomBytes(&byte, 1);
        // 22 * 11 = 242: bytes above that would favour the first letters, so they are drawn again.
        if (byte < 242) {
            // Byte 45 gives 45 % 22 = 1, the letter B.
            code += kCodeLetters[byte % kCodeLetters.size()];
        }
    }
    return code;
}

bool SecureCoin() {
    unsigned char byte = 0;
    RandomBytes(&byte, 1);
    return (byte & 1) != 0;
}

std::string NormalRoomCode(std::string_view typed) {
    std::string code;
    for (const char c : typed) {
        if (c == ' ' || c == '-') {
            continue;
        }
        const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        // The length is tested before the letter is added, so a ninth letter refuses the whole
        // code instead of being cut off. "abcd-efgh" becomes ABCDEFGH.
        if (kCodeLetters.find(upper) == std::string_view::npos || code.size() == kCodeLength) {
            return {};
        }
        code += upper;
    }
    return code.size() == kCodeLength ? code : std::string{};
}

std::string NewSeatToken() {
    std::array<unsigned char, 32> bytes{};
    RandomBytes(bytes.data(), bytes.size());
    return Hex(bytes.data(), bytes.size());
}

std::string TokenHash(std::string_view token) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(token.data(), token.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    return Hex(digest.data(), length);
}

std::string NewKeySalt() {
    return NewSeatToken();
}

std::string KeyedSeatToken(std::string_view salt, std::string_view key) {
    // The same salt and key give the same token each time, which is what lets a repeated join find
    // its seat.
    std::string both(salt);
    both += ':';
    both += key;
    return TokenHash(both);
}

bool TokenMatches(std::string_view token, std::string_view hash) {
    const std::string mine = TokenHash(token);
    // CRYPTO_memcmp reads the same count from both sides, so the sizes must agree first. An empty
    // hash, as of a seat nobody has taken, matches no token.
    return mine.size() == hash.size() && CRYPTO_memcmp(mine.data(), hash.data(), mine.size()) == 0;
}

}  // namespace checkers::server
