#pragma once
// UShareModule: the domestic share and invitation services. This build has none: the shares do
// nothing, and the invitation queries answer "" at once.
#include <functional>
#include <string>

class UShareModule {
public:
    using TextAction = std::function<void(const std::string&)>;

    static void shareToQQ(const std::string& qqAppId, const std::string& title, const std::string& message,
                          const std::string& summary, const std::string& imgUrl);
    static void shareToWXFriend(const std::string& message, const std::string& summary);
    static void shareToWXTimeLine(const std::string& message, const std::string& summary);
    static void shareImageToWX(const std::string& imagePath);
    static void getInviteInfo(const TextAction& callback);
    static void submitShareResult(const std::string& firentInviteCode, const TextAction& callback);
};
