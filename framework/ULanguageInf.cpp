/*
 * Supplies the default Chinese tips, either fixed text or name and number joined by concatenation,
 * for subclasses to override one by one.
 */
#include "framework/ULanguageInf.h"

std::string ULanguageInf::getInvalidTip() const { return "无效的操作"; }

std::string ULanguageInf::getNetErrorTip() const { return "网络异常，请检查你的网络！"; }

std::string ULanguageInf::getActivityNotOpenTip() const { return "活动暂未开启，敬请期待"; }

std::string ULanguageInf::getAddItemTip(int, const std::string& name, int num) const {
    // Name "金币" and num 5 give "恭喜你获得金币 x 5", with no space before the name.
    return "恭喜你获得" + name + " x " + std::to_string(num);
}

std::string ULanguageInf::getUpgradeTip(int, const std::string& name, int num) const {
    // Here a space does precede the name: "剑" and 3 give "恭喜你升级 剑 x 3级".
    return "恭喜你升级 " + name + " x " + std::to_string(num) + "级";
}

std::string ULanguageInf::getOpenLevelTip(int num) const { return "恭喜你解锁关卡到 " + std::to_string(num); }

std::string ULanguageInf::getOpenAllLevelTip() const { return "恭喜你解锁所有关卡"; }

std::string ULanguageInf::getCostItemTip(int, const std::string& name, int num) const {
    return "消耗 " + name + " x " + std::to_string(num);
}

std::string ULanguageInf::getSensitivewordTip() const { return "用户名带有敏感词，请重新输入！"; }
