#pragma once
// ULogManager: the game-log manager the bridge component keeps (UPellary::logSender). It checks
// the network and the log data, then hands each record to the SDK core's log calls. Play and
// consume records are dropped offline without a message; page records are sent offline too.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "sdk/log/ULogData.h"

class UPayment;

class ULogManager {
public:
    ~ULogManager();
    // Asks for the log switches and listens to every pay result of the payment module.
    void Initialize();
    void SendStartGameLog();
    void SendGameOverLog(bool isWin, int revieveCount, float distance, float score, int gameTimeSeconds,
                         int coinCollection);
    void SendPlayLog(int code, int revieveCount, float distance, float score, int gameTimeSeconds, int coinCollection);
    void SendPageLog(bool isPage, const std::string& from, const std::string& to, const std::string& mark);
    // A spending of coins or diamonds; unusable data is reported and still sent (missing data as
    // the placeholder ULogData::Get(-1, -1, -1, -1)).
    void sendConsumeLog(int costCoinOrDiamondCount, int costItemId, std::optional<ULogData> data);
    // Checks the data only: the charge record comes from the payment bridge.
    void sendPaymentLog(int chargeId, const std::optional<ULogData>& data);
    void OnPayResult(bool result, int charId, float money, const std::optional<ULogData>& data);
    void onGotInitLog(const std::string& data);
    bool IsLogOn(int logType) const;
    std::string GetData(const std::optional<ULogData>& data) const;
    void OnItemCountChangeEvt(int itemId, int changeNum, const std::optional<ULogData>& data);

    std::vector<int> logsFlag;

private:
    int payListener_ = 0;
    engine::Ref<UPayment> payment_;
};
