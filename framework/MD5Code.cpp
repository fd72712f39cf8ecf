/*
 * Turns text into Base64 and back by XORing its bytes with a repeatable key stream, so applying
 * the same stream a second time restores the input. Both directions ask KeyStream for as many
 * bytes as they hold and index it from 0. The stream is the shared state: it grows under a mutex
 * and is handed out as a snapshot that is not changed afterwards.
 */
#include "framework/MD5Code.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/MD5.h"

namespace {

// Changing this text, or the "#" + number form below, changes the key stream, so values stored
// earlier would no longer decode to their source.
constexpr std::string_view kSecret = "KitchenRush.UPlayerUtils.v1";
// The key stream: block b is MD5(secret + "#" + b), byte i of the stream byte i % 16 of block
// i / 16. Each block is made once and kept; the kept stream only grows, and a caller holds the
// stream it was given, so other threads may grow it meanwhile.
using Stream = std::shared_ptr<const std::vector<uint8_t>>;

Stream KeyStream(size_t bytes) {
    static std::mutex mutex;
    static Stream kept = std::make_shared<const std::vector<uint8_t>>();
    std::lock_guard lock(mutex);
    if (kept->size() < bytes) {
        auto grown = std::make_shared<std::vector<uint8_t>>(*kept);
        // Growth at least doubles: with 1024 bytes kept, a request for 1500 gives want = 2048, and
        // blocks 64 to 127 are appended.
        const size_t want = std::max(bytes, std::max<size_t>(1024, kept->size() * 2));
        grown->reserve((want + 15) / 16 * 16);
        for (size_t block = grown->size() / 16; block * 16 < want; ++block) {
            MD5::Digest d = MD5::Hash(std::string(kSecret) + "#" + std::to_string(block));
            grown->insert(grown->end(), d.begin(), d.end());
        }
        kept = std::move(grown);
    }
    return kept;
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// False for anything but padded Base64.
bool FromBase64(std::string_view text, std::string& out) {
    if (text.size() % 4 != 0) return false;
    out.clear();
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            // '=' counts as padding just in the last two places of the final group; elsewhere it
            // goes on to Base64Value, which gives -1.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                v[k] = 0;
                ++pad;
                continue;
            }
            if (pad > 0) return false;  // data after padding
            v[k] = Base64Value(c);
            if (v[k] < 0) return false;
        }
        uint32_t n = uint32_t(v[0]) << 18 | uint32_t(v[1]) << 12 | uint32_t(v[2]) << 6 | uint32_t(v[3]);
        // Each '=' drops one byte: "TQ==" has the values 19 and 16, so n is 0x4D0000 and the
        // single byte 0x4D comes out.
        out += char(n >> 16);
        if (pad < 2) out += char(n >> 8 & 0xff);
        if (pad < 1) out += char(n & 0xff);
    }
    return true;
}

}  // namespace

std::string MD5Code::Encode(std::string_view source) {
    std::string out;
    out.reserve((source.size() + 2) / 3 * 4);
    const Stream key = KeyStream(source.size());
    auto byte = [&](size_t i) { return uint8_t(uint8_t(source[i]) ^ (*key)[i]); };
    size_t i = 0;
    for (; i + 3 <= source.size(); i += 3) {
        uint32_t n = uint32_t(byte(i)) << 16 | uint32_t(byte(i + 1)) << 8 | byte(i + 2);
        out += kBase64[n >> 18];
        out += kBase64[n >> 12 & 63];
        out += kBase64[n >> 6 & 63];
        out += kBase64[n & 63];
    }
    // One byte left over gives two digits and "==", two give three digits and "=". The length thus
    // stays a multiple of 4, which FromBase64 demands.
    if (size_t rest = source.size() - i; rest > 0) {
        uint32_t n = uint32_t(byte(i)) << 16 | (rest == 2 ? uint32_t(byte(i + 1)) << 8 : 0);
        out += kBase64[n >> 18];
        out += kBase64[n >> 12 & 63];
        out += rest == 2 ? kBase64[n >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string MD5Code::Decode(std::string_view source) {
    std::string bytes;
    if (!FromBase64(source, bytes)) return std::string(source);
    const Stream key = KeyStream(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(uint8_t(bytes[i]) ^ (*key)[i]);
    return bytes;
}
