#pragma once
// The orders sent to the store and not granted yet, kept in the settings store so that an order
// the store hands back at a later start is still granted as it was bought, and only while it
// waits: the step that grants an order removes it.
//
// A charge point keeps its waiting orders under one key ("pay_order_" + charge id; a pack of the
// server's offer, whose charge index is shared by every pack, "pay_order_999_" + its product id):
// each order's text, oldest first, joined by "|". One waiting order is its text alone, as such a
// key has always held. So a second purchase of a charge point made while the first one still
// waits (its answer late) keeps its own order beside the first, and each settles its own.
#include <optional>
#include <string>

class UPayOrders {
public:
    static constexpr char kSeparator = '|';

    static std::string Key(int chargeId);
    static std::string DynamicKey(const std::string& skuId);

    // Adds an order after those waiting; false (logged) when it could not be stored, or when its
    // text holds the separator.
    static bool Add(const std::string& key, const std::string& order);
    // Removes the first waiting order of that text (the key goes with the last one); nothing when
    // none waits. Its write joins an open settings batch.
    static void Remove(const std::string& key, const std::string& order);
    // The oldest waiting order; none when nothing waits.
    static std::optional<std::string> Oldest(const std::string& key);
};
