/*
 * Turns one product object into typed fields and formats its price for display. The constructor
 * reads the members in a fixed order and returns at the first number that does not parse, so later
 * fields keep their defaults. Numbers may arrive as JSON numbers or as text, since both pass
 * through the same text form. getDisplayPrice works from the micros and the currency code and does
 * not use mPrice.
 */
#include "sdk/pay/SkuDetails.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "framework/UNumberText.h"

namespace {
// A member as text: a text as it stands, a number in its JSON form; missing: nullopt.
std::optional<std::string> TextOf(const nlohmann::json& dic, const char* key) {
    auto it = dic.find(key);
    if (it == dic.end() || it->is_null()) return std::nullopt;
    return it->is_string() ? it->get<std::string>() : it->dump();
}
}  // namespace

SkuDetails::SkuDetails(const nlohmann::json& dic) {
    if (!dic.is_object()) {
        engine::Debug::LogError(" SkuDetails>> not an object");
        return;
    }
    mJson = dic.dump();
    auto number = [&](const char* key, auto& out, auto parse) {
        auto text = TextOf(dic, key);
        // A missing or null member counts as success and leaves the default, so only a value that
        // is present and unparsable stops the reading.
        if (!text) return true;
        if (parse(*text, out)) return true;
        engine::Debug::LogError(std::string(" SkuDetails>> ") + key + " is no number: " + *text);
        return false;
    };
    if (!number("cIndex", mChargeIndex, [](const std::string& t, int32_t& o) { return UNumberText::ParseInt32(t, o); }))
        return;
    mChargeId = TextOf(dic, "productId").value_or("");
    if (!number("price_amount_micros", mPriceAmountMicros,
                [](const std::string& t, int64_t& o) { return UNumberText::ParseInt64(t, o); }))
        return;
    mPriceCurrencyCode = TextOf(dic, "price_currency_code").value_or("");
    mPrice = TextOf(dic, "price").value_or("");
    int32_t sub = 0;
    if (!number("is_sub", sub, [](const std::string& t, int32_t& o) { return UNumberText::ParseInt32(t, o); })) return;
    isMonth = sub == 1;
    mTitle = TextOf(dic, "title").value_or("");
    mDescription = TextOf(dic, "description").value_or("");
}

std::string SkuDetails::getDisplayPrice() const {
    // 4990000 micros give "4.99"; 5000000 give "5.00", which is cut to "5".
    const float amount = static_cast<float>(mPriceAmountMicros) / 1000000.0f;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", amount);
    std::string shown = text;
    if (shown.size() > 3 && shown.compare(shown.size() - 3, 3, ".00") == 0) shown.resize(shown.size() - 3);
    return mPriceCurrencyCode + " " + shown;
}
