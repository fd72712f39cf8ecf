/*
 * Splits an item's content into rows and each row into fields, then sorts the rows. Init passes
 * every row text to ReadRow, which fills a UPayItem in field order and explains a failure in why.
 * Failed rows are marked and kept, so the content check can still report them.
 */
#include "sdk/pay/UPayConfigs.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/UNumberText.h"
#include "sdk/pay/PayText.h"
#include "sdk/pay/UPaymentConfigManager.h"

namespace USDKUtils {
namespace {

// Reads the row's fields in order; false where reading stopped (the row keeps what was read) or
// when a price is negative: such a row is unusable, never free.
bool ReadRow(const std::string& text, UPayItem& row, std::string& why) {
    // "1_1_0_20_101*3#102*1__0_0_R" gives isBuy 1, count 1, no coins, 20 diamonds, 3 of item 101
    // and 1 of item 102, priceInLess 0, no charge and giveReward "R". Field 5 is not read.
    std::vector<std::string> f = paytext::Split(text, '_');
    auto number = [&](size_t i, int32_t& out) {
        if (i >= f.size()) {
            why = "字段不足";
            return false;
        }
        if (!UNumberText::ParseInt32(f[i], out)) {
            why = "第" + std::to_string(i) + "个字段不是整数";
            return false;
        }
        return true;
    };
    if (!number(0, row.isBuy) || !number(1, row.count) || !number(2, row.priceInCoin) || !number(3, row.priceInDiamond))
        return false;
    if (row.priceInCoin < 0 || row.priceInDiamond < 0) {
        why = "价格为负";
        return false;
    }
    if (f.size() <= 4) {
        why = "字段不足";
        return false;
    }
    // An empty field leaves the material list unset; entries without "*" are skipped, not treated
    // as faults.
    if (!f[4].empty()) {
        row.priceInFragments = std::make_shared<std::vector<UInternalItem>>();
        for (const std::string& entry : paytext::Split(f[4], '#')) {
            if (entry.find('*') == std::string::npos) continue;
            std::vector<std::string> pair = paytext::Split(entry, '*');
            UInternalItem m;
            if (!UNumberText::ParseInt32(pair[0], m.itemId) || !UNumberText::ParseInt32(pair[1], m.Count)) {
                why = "材料不是整数";
                return false;
            }
            if (m.Count < 0) {
                why = "材料数量为负";
                return false;
            }
            row.priceInFragments->push_back(m);
        }
    }
    if (!number(6, row.priceInLess) || !number(7, row.chargeId)) return false;
    if (f.size() <= 8) {
        why = "字段不足";
        return false;
    }
    row.giveReward = f[8];
    if (row.chargeId > 0) {
        const UChargeItem* charge = UPaymentConfigManager::GetCharge(row.chargeId);
        if (!charge) {
            row.missingCharge = true;
            row.priceInRMB = 0;
            why = "计费点" + std::to_string(row.chargeId) + "不存在";
            return false;
        }
        row.priceInRMB = charge->money;
    } else {
        // -1 stands for "no money price", distinct from the 0 of a row whose charge point is
        // missing.
        row.priceInRMB = -1;
    }
    // The id is optional: a bad one becomes 0 and does not fail the row.
    if (f.size() > 9 && !UNumberText::ParseInt32(f[9], row.id)) row.id = 0;
    return true;
}

}  // namespace

void UPayConfigItem::Init() {
    std::vector<std::shared_ptr<const UPayItem>> rows;
    for (const std::string& text : paytext::Split(content, '|')) {
        auto row = std::make_shared<UPayItem>();
        std::string why;
        if (!ReadRow(text, *row, why)) {
            // Keeps the two causes apart, so UPayContentCheck reports a missing charge point and
            // an unreadable row separately.
            row->unreadable = !row->missingCharge;
            engine::Debug::LogError("计费配置" + std::to_string(itemId) + "的行[" + text + "]无法完整读取: " + why);
        }
        rows.push_back(std::move(row));
    }
    // The stable sort keeps rows that compare equal in the order they were written.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
    datas = std::move(rows);
}

}  // namespace USDKUtils
