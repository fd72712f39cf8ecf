#pragma once
// ULanguageInf: the tip texts the publisher SDK bridge shows for its own messages (handed over
// with USDKUtils::UCommon::setLanguageInf). Every text has a built-in Chinese default; the game
// subclasses this to give its own. The defaults ignore itemId and write numbers in plain decimal.
#include <string>

class ULanguageInf {
public:
    ULanguageInf() = default;
    virtual ~ULanguageInf() = default;

    // "无效的操作"
    virtual std::string getInvalidTip() const;
    // "网络异常，请检查你的网络！"
    virtual std::string getNetErrorTip() const;
    // "活动暂未开启，敬请期待"
    virtual std::string getActivityNotOpenTip() const;
    // "恭喜你获得{0} x {1}" with {0} = name, {1} = num
    virtual std::string getAddItemTip(int itemId, const std::string& name, int num) const;
    // "恭喜你升级 {0} x {1}级" with {0} = name, {1} = num
    virtual std::string getUpgradeTip(int itemId, const std::string& name, int num) const;
    // "恭喜你解锁关卡到 {0}" with {0} = num
    virtual std::string getOpenLevelTip(int num) const;
    // "恭喜你解锁所有关卡"
    virtual std::string getOpenAllLevelTip() const;
    // "消耗 {0} x {1}" with {0} = name, {1} = num
    virtual std::string getCostItemTip(int itemId, const std::string& name, int num) const;
    // "用户名带有敏感词，请重新输入！"
    virtual std::string getSensitivewordTip() const;
};
