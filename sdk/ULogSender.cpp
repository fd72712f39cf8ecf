#include "sdk/ULogSender.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace USDKUtils {
namespace {
struct Sent {
    std::vector<ULogSender::PageLog> pages;
    std::vector<ULogSender::GameOverLog> gameOvers;
};
Sent& S() {
    static Sent sent;
    return sent;
}
ENGINE_ON_RESET(ULogSender) { S() = Sent{}; }
}  // namespace

void ULogSender::SendPageLog(bool isPage, const std::string& from, const std::string& to, const std::string& mark) {
    engine::Debug::Log(std::string("发送界面跳转日志 ： ") + (isPage ? "True" : "False") + " " + from + " " + to + " " + mark);
    S().pages.push_back({isPage, from, to, mark});
}

void ULogSender::SendGameOverLog(bool isWin, int revieveCount, float distance, float score, int gameTimeSeconds,
                                 int coinCollection) {
    S().gameOvers.push_back({isWin, revieveCount, distance, score, gameTimeSeconds, coinCollection});
}

const std::vector<ULogSender::PageLog>& ULogSender::sentPageLogs() { return S().pages; }
const std::vector<ULogSender::GameOverLog>& ULogSender::sentGameOverLogs() { return S().gameOvers; }

}  // namespace USDKUtils
