#pragma once
// What every purchase answers: the result (code and a developer message), an amount and the pay
// type, as the table of the facade (sdk/UPay.h) lists them.
#include <cstdint>
#include <functional>
#include <string>

namespace USDKUtils {

namespace UPayResultCode {
constexpr int32_t 计费成功 = 1;
constexpr int32_t 计费中 = 2;    // another purchase is running
constexpr int32_t 配置未找到 = 3;  // no usable price row
constexpr int32_t 计费失败 = 4;
constexpr int32_t 金币不足 = 5;
constexpr int32_t 钻石不足 = 6;
}  // namespace UPayResultCode

// What a settled purchase was paid with.
namespace UPayType {
constexpr int32_t 无 = 0;
constexpr int32_t 金币 = 1;
constexpr int32_t 钻石 = 2;
constexpr int32_t 材料 = 3;
constexpr int32_t 计费点 = 4;
}  // namespace UPayType

struct UPayResult {
    int32_t code = UPayResultCode::计费成功;
    std::string message;
};

using PayCallback = std::function<void(UPayResult result, int amount, int payType)>;

}  // namespace USDKUtils
