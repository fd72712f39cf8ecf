/*
 * Stands between the game and the KVXSDK log calls. Play and consume records pass the Online test
 * first, while page records skip it. Initialize connects two callbacks: one brings the log
 * switches into logsFlag, the other brings pay results to OnPayResult. Item count changes arrive
 * through OnItemCountChangeEvt and become consume records.
 */
#include "sdk/log/ULogManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "framework/UDataSupport.h"
#include "sdk/KVXSDK.h"
#include "sdk/UPellary.h"
#include "sdk/pay/UPayment.h"

namespace {
bool Online() {
    UPellary* pellary = UPellary::Instance();
    // A missing bridge component counts as offline.
    return pellary && pellary->IsHaveInternet();
}
}  // namespace

ULogManager::~ULogManager() {
    // The listener captures this, so it must be taken off before the manager is gone.
    if (UPayment* payment = payment_.get()) payment->onPayEvent.RemoveListener(payListener_);
}

void ULogManager::Initialize() {
    if (UPellary* pellary = UPellary::Instance())
        pellary->initLogFlag([this](const std::string& data) { onGotInitLog(data); });
    // The zero test keeps a second Initialize from adding the listener twice, yet lets a later
    // call add it if UPayment did not exist before.
    if (UPayment* payment = UPayment::Instance(); payment && payListener_ == 0) {
        payment_ = payment;
        payListener_ = payment->onPayEvent.AddListener(
            [this](bool result, int charId, float money, const std::optional<ULogData>& data) {
                OnPayResult(result, charId, money, data);
            });
    }
}

void ULogManager::SendStartGameLog() { SendPlayLog(-100, -1, -1, -1, 0, 0); }

void ULogManager::SendGameOverLog(bool isWin, int revieveCount, float distance, float score, int gameTimeSeconds,
                                  int coinCollection) {
    SendPlayLog(isWin ? 1 : 0, revieveCount, distance, score, gameTimeSeconds, coinCollection);
}

void ULogManager::SendPlayLog(int code, int revieveCount, float distance, float score, int gameTimeSeconds,
                              int coinCollection) {
    if (!Online()) return;
    // Code -100 selects the start log and drops the other arguments; otherwise any code above 0
    // counts as a win.
    if (code == -100) KVXSDK::SendStartGameLog();
    else KVXSDK::SendGameOverLog(code > 0, revieveCount, distance, score, gameTimeSeconds, coinCollection);
}

void ULogManager::SendPageLog(bool isPage, const std::string& from, const std::string& to, const std::string& mark) {
    engine::Debug::Log("发送界面跳转日志 ： " + from + "__" + to + "__" + mark);
    KVXSDK::SendPageLog(isPage, from, to, mark);
}

void ULogManager::sendConsumeLog(int costCoinOrDiamondCount, int costItemId, std::optional<ULogData> data) {
    if (!Online()) return;
    if (ULogData::IsNullOrEmpty(data)) {
        UDataSupport* names = UDataSupport::Instance();
        engine::Debug::LogError("调用消费 " + std::to_string(costCoinOrDiamondCount) + "个" +
                                (names ? names->GetItemName(costItemId) : std::string()) +
                                " 的日志数据不规范，请检查输出LOG");
        // Only missing data is replaced, since the call below dereferences it. The placeholder's
        // type -1 makes it a non-purchase for item -1, and Get turns its page -1 into the top
        // page.
        if (!data) data = ULogData::Get(-1, -1, -1, -1);
    }
    KVXSDK::SendConsumeLog(data->type == 1, costCoinOrDiamondCount, costItemId, data->forItemId, data->pageName);
}

void ULogManager::sendPaymentLog(int chargeId, const std::optional<ULogData>& data) {
    if (!Online()) return;
    if (ULogData::IsNullOrEmpty(data))
        engine::Debug::LogError("调用计费点" + std::to_string(chargeId) + " 的日志数据不规范，请检查输出LOG");
}

void ULogManager::OnPayResult(bool result, int charId, float, const std::optional<ULogData>& data) {
    // Failed payments are not checked.
    if (result) sendPaymentLog(charId, data);
}

void ULogManager::onGotInitLog(const std::string& data) {
    if (data.empty()) return;
    nlohmann::json root = engine::ParseJson(data, "onGotInitLog");
    if (!root.is_object()) return;
    auto status = root.find("status");
    if (status == root.end()) return;
    // Accepts the status as text "1" or as number 1, because dump writes the number as 1 too.
    std::string text = status->is_string() ? status->get<std::string>() : status->dump();
    auto list = root.find("data");
    if (text != "1" || list == root.end() || !list->is_array() || list->empty()) return;
    // Gathered apart from logsFlag, so a bad element halfway through cannot leave a half-updated
    // list.
    std::vector<int> flags;
    for (const auto& e : *list) {
        if (!e.is_number_integer()) return;  // unreadable: the switches stay as they were
        flags.push_back(e.get<int>());
    }
    logsFlag = std::move(flags);
}

bool ULogManager::IsLogOn(int logType) const {
    // Types count from 1 and the list from 0: with flags 1, 0, 1, types 1 and 3 are on, 2 is off,
    // and 4 is off for lying past the end.
    return logType >= 1 && static_cast<int>(logsFlag.size()) >= logType && logsFlag[logType - 1] == 1;
}

std::string ULogManager::GetData(const std::optional<ULogData>& data) const {
    return data ? std::to_string(data->type) + "_" + std::to_string(data->forItemId) : "-1_-1";
}

void ULogManager::OnItemCountChangeEvt(int itemId, int changeNum, const std::optional<ULogData>& data) {
    // Only decreases of items 1 and 2 are spendings; a change of -50 is logged as a cost of 50.
    if ((itemId == 1 || itemId == 2) && changeNum < 0) sendConsumeLog(-changeNum, itemId, data);
}
