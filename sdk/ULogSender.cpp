/*
 * Reports game events to the bridge's log manager and keeps a copy of some of them. Start,
 * level-end and page reports are recorded first and then forwarded, so the record is complete even
 * when no log manager exists. Consume reports are not recorded, and send307ConsumeLog goes through
 * KVXSDK instead of the manager.
 */
#include "sdk/ULogSender.h"

#include "engine/core/ResetRegistry.h"
#include "sdk/KVXSDK.h"
#include "sdk/UPellary.h"

namespace USDKUtils {
namespace {
struct Sent {
    std::vector<ULogSender::PageLog> pages;
    std::vector<ULogSender::GameOverLog> gameOvers;
    int startGames = 0;
};
Sent& S() {
    static Sent sent;
    return sent;
}
ENGINE_ON_RESET(ULogSender) { S() = Sent{}; }

template <class T> void Keep(std::vector<T>& list, T value) {
    // At 256 entries the oldest is dropped before the new one goes in, so the list never exceeds
    // kMaxKept and stays in order of sending.
    if (list.size() >= ULogSender::kMaxKept) list.erase(list.begin());
    list.push_back(std::move(value));
}

ULogManager* Manager() {
    // Fetched for each report, since the bridge or its log manager may be missing at one call and
    // there at the next.
    UPellary* pellary = UPellary::Instance();
    return pellary ? pellary->logSender.get() : nullptr;
}
}  // namespace

void ULogSender::SendStartGameLog() {
    ++S().startGames;
    if (ULogManager* m = Manager()) m->SendStartGameLog();
}

void ULogSender::SendGameOverLog(bool isWin, int revieveCount, float distance, float score, int gameTimeSeconds,
                                 int coinCollection) {
    Keep(S().gameOvers, GameOverLog{isWin, revieveCount, distance, score, gameTimeSeconds, coinCollection});
    if (ULogManager* m = Manager()) m->SendGameOverLog(isWin, revieveCount, distance, score, gameTimeSeconds, coinCollection);
}

void ULogSender::SendPageLog(bool isPage, const std::string& from, const std::string& to, const std::string& mark) {
    Keep(S().pages, PageLog{isPage, from, to, mark});
    if (ULogManager* m = Manager()) m->SendPageLog(isPage, from, to, mark);
}

void ULogSender::sendConsumeLogWithoutUseUPay(int costCoinOrDiamondCount, int costItemId, std::optional<ULogData> data) {
    if (ULogManager* m = Manager()) m->sendConsumeLog(costCoinOrDiamondCount, costItemId, std::move(data));
}

// Only costType 1 becomes true; every other value becomes false. The two unnamed counts are not
// sent, and the item arguments change order on the way.
void ULogSender::send307ConsumeLog(int costType, int costForItem, int costCount, int costItemId, int, int, int pageId) {
    KVXSDK::SendConsumeLog(costType == 1, costCount, costItemId, costForItem, pageId);
}

// A live reference: later reports change the list, and a reset empties it.
const std::vector<ULogSender::PageLog>& ULogSender::sentPageLogs() { return S().pages; }
const std::vector<ULogSender::GameOverLog>& ULogSender::sentGameOverLogs() { return S().gameOvers; }
int ULogSender::sentStartGameLogs() { return S().startGames; }

}  // namespace USDKUtils
