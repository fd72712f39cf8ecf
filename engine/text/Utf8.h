#pragma once
// UTF-8 <-> code points. Text indexes in the UI are code points, never bytes.
#include <string>
#include <string_view>

namespace engine {

// Every malformed byte (stray continuation, truncated or overlong sequence, surrogate, value
// above U+10FFFF) becomes one U+FFFD, so a broken text still has a stable length.
std::u32string DecodeUtf8(std::string_view text);
// Code points that cannot be encoded (surrogates, above U+10FFFF) are written as U+FFFD.
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
