#pragma once
// MD5Code: the settings store's reversible text scrambler (despite the name, no digest comes
// out). Encode XORs the text's bytes with a fixed key stream (MD5 blocks of a secret and a
// counter) and writes the result in Base64, a text the store accepts as key and value. It is
// deterministic, so an encoded key is found again, and Decode(Encode(s)) == s for every s.
// Decode of a text that is not such an encoding (a corrupt stored value) gives the text back as
// it stands; it never fails.
#include <string>
#include <string_view>

class MD5Code {
public:
    static std::string Encode(std::string_view source);
    static std::string Decode(std::string_view source);
};

// The same Encode, under the name the pay totals use (Encode only).
namespace UCommonModule {
struct MD5Code {
    static std::string Encode(std::string_view source) { return ::MD5Code::Encode(source); }
};
}  // namespace UCommonModule
