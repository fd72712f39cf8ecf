#pragma once
// USDKUtils::ULogSender: the publisher's analytics records (stand-in). Each send writes the
// debug line the publisher's log manager writes and keeps the record, so tests can read what
// the game reported; nothing leaves the device.
#include <string>
#include <vector>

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

    // One page-jump record; the values are passed on as they are (empty texts included) after
    // the debug line "发送界面跳转日志 ： " followed by them.
    static void SendPageLog(bool isPage, const std::string& from, const std::string& to, const std::string& mark);
    static void SendGameOverLog(bool isWin, int revieveCount, float distance, float score, int gameTimeSeconds,
                                int coinCollection);

    // What was sent since the start (or the last test reset).
    static const std::vector<PageLog>& sentPageLogs();
    static const std::vector<GameOverLog>& sentGameOverLogs();
};

}  // namespace USDKUtils
