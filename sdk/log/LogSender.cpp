/*
 * Builds the four kinds of log record from plain game values and writes them through the ILog that
 * Impl fetches. Start and game-over logs both end in SendPlayLog and differ in the result code.
 * Levels come from the game's SDKCallback and prices from U3DPayConfig, both read while the record
 * is being made.
 */
#include "sdk/log/LogSender.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "sdk/KVXControl.h"
#include "sdk/KVXSDK.h"
#include "sdk/log/ILog.h"
#include "sdk/pay/U3DPayConfig.h"

namespace KVXSDKLOG {
namespace {

ILog& Impl() { return *KVXSDKControl::KVXControl::getLogImpl(); }

// Truncated toward zero, within the int range.
int Truncate(float value) {
    // NaN fails both comparisons below, and casting it to int is undefined.
    if (std::isnan(value)) return 0;
    // The int maximum rounds up to 2147483648 as a float, so >= also stops that value, which the
    // cast could not hold.
    if (value >= float(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= float(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int Level(bool max) {
    SDKCallback* inf = KVXSDK::mInf();
    // Without a callback from the game the level is logged as 0.
    return inf ? inf->GetGameLevel(max) : 0;
}

std::string Purpose(bool isBuyItem, int itemId) { return (isBuyItem ? "1_" : "4_") + std::to_string(itemId); }

}  // namespace

void LogSender::Init() { Impl().Init(); }

// Result -100 marks a start, apart from 1 for a win and 0 for a loss; the -1 values stand where a
// finished game has revives, distance and score.
void LogSender::SendStartGameLog() { SendPlayLog(-100, -1, -1, -1, 0, 0); }

void LogSender::SendGameOverLog(bool isWin, int revieveCount, float distance, float score, int gameTimeSeconds,
                                int coinCollection) {
    SendPlayLog(isWin ? 1 : 0, revieveCount, distance, score, gameTimeSeconds, coinCollection);
}

void LogSender::SendPlayLog(int code, int revieveCount, float distance, float score, int gameTimeSeconds,
                            int coinCollection) {
    ILog& log = Impl();
    log.InitLog(1);
    log.SetDeathScore(Truncate(score));
    log.SetDeathDistance(Truncate(distance));
    log.SetDeathRoadName(Level(false));
    log.SetDeathRevieveCount(revieveCount);
    log.SetDeathCoinCollection(coinCollection);
    log.SetDeathGameTime(gameTimeSeconds);
    log.SetDeathResult(code);
    log.SendLog(1);
}

void LogSender::SendConsumeLog(bool isBuyItem, int costCount, int coinOrDiamondId, int itemIdFor, int consumePath) {
    ILog& log = Impl();
    log.InitLog(2);
    // The hero id field carries the purpose: buying item 7 gives "1_7", any other spending on it
    // "4_7".
    log.SetConsumeHeroId(Purpose(isBuyItem, itemIdFor));
    // The card number field holds which currency was spent, and the diamond number field below
    // holds how much of it.
    log.SetConsumeCardNum(coinOrDiamondId);
    log.SetConsumeItemId(itemIdFor);
    log.SetConsumeDiamondNum(costCount);
    log.SetConsumePath(consumePath);
    log.SetConsumeMaxLevel(Level(true));
    log.SendLog(2);
}

void LogSender::SendPaymentLog(bool isBuyItem, int chargeId, int itemIdFor, int consumePath) {
    auto item = U3DPayConfig::GetPayItem(chargeId);
    // An index without a charge point is still logged, with price 0.
    const float money = item ? item->chargeAmount : 0;
    ILog& log = Impl();
    log.InitLog(3);
    log.SetChargeId(chargeId);
    log.SetChargeHeroId(Purpose(isBuyItem, itemIdFor));
    log.SetChargeMoney(money);
    log.SetChargeLevel(Level(false));
    log.SetChargePath(consumePath);
    log.SetChargeMaxLevel(Level(true));
    log.SendLog(3);
}

void LogSender::SendPageLog(bool isPage, const std::string& from, const std::string& to, const std::string& mark) {
    ILog& log = Impl();
    // The kind must be the same in InitLog and SendLog, here 8.
    log.InitLog(8);
    log.SetPageType(isPage ? 1 : 2);
    log.SetPageFrom(from);
    log.SetPageTo(to);
    log.SetPageRemark(mark);
    log.SendLog(8);
}

}  // namespace KVXSDKLOG
