#pragma once
// USDKUtils::ULogSender: what the game reports to the publisher's log service: the game start,
// each level's end and jumps between screens, through the bridge component's log manager
// (UPellary::logSender); without it nothing is sent. What the game reported is also kept for the
// run (the last kMaxKept of each kind), for tests and debug views to read.
#include <optional>
#include <string>
#include <vector>

#include "sdk/log/ULogData.h"

namespace USDKUtils {

class ULogSender {
public:
    struct PageLog {
        bool isPage = false;
        std::string from, to, mark;
    };
    struct GameOverLog {
        bool isWin = false;
        int revieveCount = 0;
        float distance = 0;
        float score = 0;
        int gameTimeSeconds = 0;
        int coinCollection = 0;
    };

    static void SendStartGameLog();
    static void SendGameOverLog(bool isWin, int revieveCount, float distance, float score, int gameTimeSeconds,
                                int coinCollection);
    // The values are passed on as they are (empty texts included).
    static void SendPageLog(bool isPage, const std::string& from, const std::string& to, const std::string& mark);
    // Not called by the game.
    static void sendConsumeLogWithoutUseUPay(int costCoinOrDiamondCount, int costItemId, std::optional<ULogData> data);
    static void send307ConsumeLog(int costType, int costForItem, int costCount, int costItemId, int countAfterCost,
                                  int levelAfterCost, int pageId);
    static void send307PlayLog() {}
    static void send307ProductLog() {}

    static const std::vector<PageLog>& sentPageLogs();
    static const std::vector<GameOverLog>& sentGameOverLogs();
    static int sentStartGameLogs();  // how many game starts were reported this run
    static constexpr size_t kMaxKept = 256;
};

}  // namespace USDKUtils
