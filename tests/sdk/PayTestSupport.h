#pragma once
// Test support for purchases: a pay configuration from a short text, and the payment module's
// objects as the boot scene's linker builds them (without starting the rest of the bridge).
#include <string>

#include "engine/core/GameObject.h"
#include "sdk/pay/UPayment.h"
#include "sdk/pay/UPaymentConfigManager.h"

namespace paytest {

// items: {item id, rows}; charges: {charge id, money}.
inline std::string Config(std::initializer_list<std::pair<int, const char*>> items,
                          std::initializer_list<std::pair<int, float>> charges) {
    std::string text = R"({"items":[)";
    bool first = true;
    for (auto [id, rows] : items) {
        text += (first ? "" : ",") + std::string(R"({"itemId":)") + std::to_string(id) + R"(,"content":")" + rows + "\"}";
        first = false;
    }
    text += R"(],"charges":[)";
    first = true;
    for (auto [id, money] : charges) {
        text += (first ? "" : ",") + std::string(R"({"cId":)") + std::to_string(id) + R"(,"money":)" +
                std::to_string(money) + R"(,"desc":"charge )" + std::to_string(id) + "\"}";
        first = false;
    }
    return text + "]}";
}

inline void Load(std::initializer_list<std::pair<int, const char*>> items,
                 std::initializer_list<std::pair<int, float>> charges) {
    USDKUtils::UPaymentConfigManager::Load(Config(items, charges));
}

// "JavaInterface" with the result receiver, the coordinator and its store-call layer.
inline UPayment* PaymentObjects() {
    engine::GameObject* java = engine::GameObject::Create("JavaInterface");
    java->AddComponent<UJavaInterface>();
    auto* payment = java->AddComponent<UPayment>();
    payment->paySDK = java->AddComponent<UPaymentSDK>();
    UPayment::SetInstance(payment);
    return payment;
}

}  // namespace paytest
