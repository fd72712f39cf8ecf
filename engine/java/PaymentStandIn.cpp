#include "engine/java/PaymentStandIn.h"

#include <deque>
#include <cstdlib>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/JsonInput.h"
#include "engine/core/Messages.h"
#include "engine/core/ResetRegistry.h"
#include "engine/java/JavaSide.h"

namespace engine {
namespace {

struct State {
    std::mutex lock;
    std::deque<PaymentStandIn::Answer> script;
    std::vector<std::pair<std::string, std::string>> held;  // receiver, goods id
    std::vector<PaymentStandIn::Purchase> purchases;
    std::vector<std::vector<std::string>> products;
};

State& S() {
    static State state;
    return state;
}

ENGINE_ON_RESET(PaymentStandIn) {
    State& s = S();
    std::lock_guard guard(s.lock);
    s.script.clear();
    s.held.clear();
    s.purchases.clear();
    s.products.clear();
}

std::string Member(const std::string& json, const char* key) {
    nlohmann::json j = ParseJson(json, "Payment stand-in: the purchase request");
    return JsonGet(j, key, "", "Payment stand-in: the purchase request");
}

void Buy(const JavaArgs& args) {
    const std::string json = args.Text(0), receiver = args.Text(2);
    const std::string goods = Member(json, "code");
    PaymentStandIn::Answer answer = PaymentStandIn::Answer::Success;
    {
        State& s = S();
        std::lock_guard guard(s.lock);
        s.purchases.push_back({json, args.Bool(1), receiver});
        if (!s.script.empty()) {
            answer = s.script.front();
            s.script.pop_front();
        }
        if (answer == PaymentStandIn::Answer::Held) s.held.emplace_back(receiver, goods);
    }
    switch (answer) {
        case PaymentStandIn::Answer::Success: Messages::Post(receiver, "OnSuccess", goods); break;
        case PaymentStandIn::Answer::Twice:
            Messages::Post(receiver, "OnSuccess", goods);
            Messages::Post(receiver, "OnSuccess", goods);
            break;
        case PaymentStandIn::Answer::Fail:
            Messages::Post(receiver, "OnFail", nlohmann::json{{"goodsId", goods}, {"msg", "declined"}}.dump());
            break;
        case PaymentStandIn::Answer::Held:
        case PaymentStandIn::Answer::Never: break;
    }
}

void CheckMonths(const JavaArgs& args) {
    std::string ids;
    nlohmann::json list = ParseJson(args.Text(0), "Payment stand-in: the month check");
    if (list.is_array()) {
        for (const auto& item : list) {
            if (!item.is_object() || JsonGet(item, "month", 0, "Payment stand-in: the month check") != 1) continue;
            if (std::string id = JsonGet(item, "cId", "", "Payment stand-in: the month check"); !id.empty())
                ids += (ids.empty() ? "" : "|") + id;
        }
    }
    Messages::Post(args.Text(1), "OnSuccess", ids);
}

std::string TextIn(const nlohmann::json& item, const char* key, const char* fallback) {
    auto it = item.find(key);
    return it != item.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

void Details(const JavaArgs& args) {
    nlohmann::ordered_json answer = nlohmann::ordered_json::object();
    nlohmann::json list = ParseJson(args.Text(0), "Payment stand-in: the product details");
    if (list.is_array()) {
        for (const auto& item : list) {
            if (!item.is_object()) continue;
            const std::string code = TextIn(item, "code", ""), price = TextIn(item, "price", "0");
            double amount = std::strtod(price.c_str(), nullptr);
            if (!(amount >= 0 && amount < 1e12)) amount = 0;  // nothing absurd reaches the integer cast
            auto month = item.find("month");
            const bool monthly = month != item.end() && month->is_number_integer() && month->get<int>() == 1;
            answer[code] = {{"cIndex", TextIn(item, "cId", "-1")},
                            {"productId", code},
                            {"price", "US$" + price},
                            {"price_amount_micros", std::to_string(static_cast<long long>(amount * 1000000.0 + 0.5))},
                            {"price_currency_code", "USD"},
                            {"title", TextIn(item, "name", "")},
                            {"description", TextIn(item, "name", "")},
                            {"is_sub", monthly ? "1" : "0"}};
        }
    }
    Messages::Post(args.Text(1), "OnSuccess", answer.dump());
}

}  // namespace

void PaymentStandIn::Script(std::vector<Answer> answers) {
    std::lock_guard guard(S().lock);
    S().script.assign(answers.begin(), answers.end());
}

int PaymentStandIn::Release() {
    std::vector<std::pair<std::string, std::string>> held;
    {
        std::lock_guard guard(S().lock);
        held.swap(S().held);
    }
    for (auto& [receiver, goods] : held) Messages::Post(receiver, "OnSuccess", goods);
    return static_cast<int>(held.size());
}

const std::vector<PaymentStandIn::Purchase>& PaymentStandIn::purchases() { return S().purchases; }
const std::vector<std::vector<std::string>>& PaymentStandIn::products() { return S().products; }

void PaymentStandIn::Install() { JavaSide::AddInstaller(kClass, &PaymentStandIn::Define); }

void PaymentStandIn::Uninstall() {
    JavaSide::RemoveInstaller(kClass);
    JavaSide::RemoveClass(kClass);
}

void PaymentStandIn::Define() {
    JavaSide::DefineClass(kClass)
        .Static("setProducts",
                [](const JavaArgs& args) {
                    std::lock_guard guard(S().lock);
                    S().products = {args.TextArray(0), args.TextArray(1)};
                })
        .Static("Buy", &Buy)
        .Static("CheckMulMonthValidate", &CheckMonths)
        .Static("GetChargesDetail", &Details)
        .Returns("getChargeDetailImmediate", JavaValue(std::string()))
        .Static("upgradeMonthCharge", [](const JavaArgs& args) {
            Messages::Post(args.Text(2), "OnSuccess", Member(args.Text(1), "code"));
        });
}

}  // namespace engine
