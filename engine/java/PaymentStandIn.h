#pragma once
// The stand-in of the publisher's store class "com.games.gp.sdks.pay.Payment". It is not part of
// every run: the game installs it for `--platform android`, a test with a Scope.
//
//   setProducts(String[] normal, String[] monthly)   recorded (products())
//   Buy(json, isMonth, receiver)                     answers the receiver "OnSuccess"(the request's
//                                                    "code") or "OnFail"({"goodsId","msg"}) as the
//                                                    script says; a held answer waits for Release
//   CheckMulMonthValidate(json array, receiver)      "OnSuccess" with the "|"-joined "cId"s of the
//                                                    monthly items
//   getChargeDetailImmediate(code)                   "" (no store details here)
//   GetChargesDetail(json array, receiver)           "OnSuccess" with one detail object per item
//                                                    ("cIndex", "productId", "price" "US$"+price,
//                                                    "price_amount_micros", "price_currency_code"
//                                                    "USD", "title", "description", "is_sub")
//   upgradeMonthCharge(old json, new json, receiver) "OnSuccess"(the new "code")
//
// Answers are engine messages (delivered at the start of the next frame), as Java sends them from
// its own thread.
#include <string>
#include <vector>

#include "engine/java/StandInScope.h"

namespace engine {

class PaymentStandIn {
public:
    static constexpr const char* kClass = "com.games.gp.sdks.pay.Payment";

    enum class Answer { Success, Fail, Twice, Held, Never };
    // How the next purchases are answered, first to last; once used up, Success.
    static void Script(std::vector<Answer> answers);
    // Sends the held answers (successes), oldest first; the number sent.
    static int Release();

    struct Purchase {
        std::string json;
        bool isMonth = false;
        std::string receiver;
    };
    static const std::vector<Purchase>& purchases();
    // The last setProducts call (normal, monthly).
    static const std::vector<std::vector<std::string>>& products();

    // Adds the stand-in as an installer of the Java side (defining it now when the Java side is in
    // use); Uninstall removes the installer and the class.
    static void Install();
    static void Uninstall();
    using Scope = StandInScope<PaymentStandIn>;
    static void Define();
};

}  // namespace engine
