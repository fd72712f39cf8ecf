#pragma once
// KVXSDKLOG::LogSender: the log builder, one per run (made by the SDK start). Each record is one
// uninterrupted run of calls on the chosen log implementation: InitLog(kind), the kind's setters in
// order, SendLog(kind).
//   1 play record     score, distance, current level, revives, coins, seconds, result
//   2 consume record  purpose, currency, item, amount, page, highest level
//   3 charge record   charge index, purpose, price, current level, page, highest level
//   8 page record     page type (1 page, 2 other), from, to, remark
// The purpose is "1_" + item for a purchase, "4_" + item otherwise.
#include <string>

namespace KVXSDKLOG {

class ILog;

class LogSender {
public:
    void Init();
    void SendStartGameLog();
    void SendGameOverLog(bool isWin, int revieveCount, float distance, float score, int gameTimeSeconds,
                         int coinCollection);
    void SendPlayLog(int code, int revieveCount, float distance, float score, int gameTimeSeconds, int coinCollection);
    void SendConsumeLog(bool isBuyItem, int costCount, int coinOrDiamondId, int itemIdFor, int consumePath);
    void SendPaymentLog(bool isBuyItem, int chargeId, int itemIdFor, int consumePath);
    void SendPageLog(bool isPage, const std::string& from, const std::string& to, const std::string& mark);
};

}  // namespace KVXSDKLOG
