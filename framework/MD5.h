#pragma once
// MD5: the message digest (RFC 1321). Used for the settings scrambler's key stream, not for
// security.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class MD5 {
public:
    using Digest = std::array<uint8_t, 16>;
    static Digest Hash(std::string_view data);
    // 32 lower-case hex digits.
    static std::string HexDigest(std::string_view data);
};
