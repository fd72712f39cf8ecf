#pragma once
// Text helpers of the pay configuration's row and reward formats and the purchase messages.
#include <string>
#include <string_view>
#include <vector>

#include "data/UDealPayReason.h"

namespace USDKUtils::paytext {

// Every piece between separators, empty ones included ("a||b" by '|' is "a", "", "b").
inline std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// The pieces joined by the separator, Split's inverse ({"a", "", "b"} by '|' is "a||b").
inline std::string Join(const std::vector<std::string>& parts, char separator) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += separator;
        text += parts[i];
    }
    return text;
}

// "升级", "购买", "一键满级"; "" for any other reason.
inline const char* ReasonText(UDealPayReason reason) {
    switch (reason) {
        case UDealPayReason::升级: return "升级";
        case UDealPayReason::购买: return "购买";
        case UDealPayReason::一键满级: return "一键满级";
    }
    return "";
}

// Only the ASCII letters and digits of an outside text (a channel id, a tag) enter a file name;
// with lower they are lowered.
inline std::string FileSafe(std::string_view text, bool lower) {
    std::string out;
    for (unsigned char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'), digit = c >= '0' && c <= '9';
        if (letter || digit) out += lower && c <= 'Z' && letter ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    }
    return out;
}

// The not-found message of a purchase without a usable price row.
std::string NotFoundMessage(int itemId, int count, UDealPayReason reason);

}  // namespace USDKUtils::paytext
