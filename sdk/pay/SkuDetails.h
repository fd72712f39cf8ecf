#pragma once
// SkuDetails: the store's detail of one product, read from its answer object ("cIndex",
// "productId", "price", "price_amount_micros", "price_currency_code", "title", "description",
// "is_sub"). A member that cannot be read ends the reading (logged); what was read stays.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

class SkuDetails {
public:
    SkuDetails() = default;
    explicit SkuDetails(const nlohmann::json& dic);

    // The currency code, a blank and the amount with two decimals, ".00" cut ("USD 4.99", "USD 5").
    std::string getDisplayPrice() const;

    int32_t mChargeIndex = -1;
    std::string mChargeId;
    std::string mPrice;
    int64_t mPriceAmountMicros = -1;
    std::string mPriceCurrencyCode;
    std::string mTitle;
    std::string mDescription;
    bool isMonth = false;
    std::string mJson;
};
