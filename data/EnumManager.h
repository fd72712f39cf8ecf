#pragma once
// EnumManager: the enumerations that many rooms of the game share (item ids with a fixed meaning,
// advert positions, level conditions, shop, tutorial and idle kinds). All are 32-bit; Chinese
// member names are the members' names and appear as such in stored keys.
//
// Sections: item ids and advert positions; player-score events; level; shop and offers; tutorial
// and flow; idle mode; member names.
//
// Two members named NULL in the design (ItemID 0, AdjustFailType 6) are spelled NULL_ here, as
// the C macro of that name owns the spelling; their member name text is "NULL" all the same.
#include <cstdint>
#include <string>
#include <string_view>

class EnumManager {
public:
    // ---- item ids and advert positions ----

    // Item ids with a fixed meaning; the item table holds the rest.
    enum class ItemID : int32_t {
        NULL_ = 0,
        钻石 = 1,
        饼干 = 24,
        挂机币 = 25,
        更多顾客 = 107,
        更多时间 = 108,
        更多机会 = 109,
        快速完成 = 150,
        时光冰冻 = 151,
        超级不糊锅 = 152,
        蛋糕原料 = 10070,
        蛋糕锅原料 = 10071,
        蛋糕盘子原料 = 10072,
        巧克力酱原料 = 10073,
        奶油酱原料 = 10074,
        水果原料 = 10075,
        蜡烛原料 = 10076,
        咖啡原料 = 10077,
        咖啡机原料 = 10078,
        水果篮原料 = 10079,
        厨师大礼包 = 20001,
        香辣大礼包 = 20002,
        美味大礼包 = 20003,
        优惠钻石礼包 = 20004,
        丰厚钻石礼包 = 20005,
        视频钻石礼包 = 20006,
        视频金币礼包 = 20007,
        金币大礼包 = 20008,
        视频道具礼包 = 20009,
        视频厨师礼包 = 20010,
        马路 = 25001,
        火车 = 25002,
    };

    // Advert positions: negative values are rewarded videos, the others interstitials or banners.
    // The result screen of a won level N asks for position N + 2 (level 1: 赢结算界面关卡1).
    enum class VideoType : int32_t {
        WinUI = -1,
        计费不足提示框 = -2,
        LevelUpUI = -3,
        购买提示界面 = -4,
        购买界面 = -5,
        看视频获取葵尼奥 = -6,
        观看视频免费升级 = -7,
        观看视频获取免费钻石时间道具 = -8,
        关卡视频获取体力 = -9,
        视频钻石礼包 = -10,
        视频金币礼包 = -11,
        开始或下一关强制广告 = -12,
        低端玩家强制广告 = -13,
        视频道具礼包 = -14,
        挂机一小时收益 = -15,
        挂机3小时收益翻倍 = -16,
        挂机离线收益翻倍 = -17,
        挂机特殊收益宝箱 = -18,
        视频厨师礼包 = -19,
        角色界面 = 1,
        关卡界面 = 2,
        赢结算界面关卡1 = 3,
        赢结算界面关卡2 = 4,
        赢结算界面关卡3 = 5,
        赢结算界面关卡4 = 6,
        赢结算界面关卡5 = 7,
        赢结算界面关卡6 = 8,
        赢结算界面关卡7 = 9,
        赢结算界面关卡8 = 10,
        赢结算界面关卡9 = 11,
        赢结算界面关卡10 = 12,
        剩余赢余结算界面 = 13,
        无尽关卡赢的界面 = 14,
        关卡界面Banner = 15,
    };

    // ---- player-score events ----
    enum class FixBouncePos : int32_t {
        基础分数 = 0,
        主动点击广告按钮 = 1,
        成功观看广告 = 2,
        主动关闭广告 = 3,
        主动点击计费按钮 = 4,
        成功付费 = 5,
        成功第一次礼包付费 = 6,
        关闭第一次礼包付费 = 7,
        主动关闭礼包弹窗 = 8,
        第一次购买需求性弹窗 = 9,
        第一次取消需求性弹窗 = 10,
        用户登陆 = 11,
        连续登陆 = 12,
    };

    // ---- level ----
    enum class LevelWinCondition : int32_t { None = 0, GoldNum = 1, FavorNum = 2, OrderNum = 3 };
    enum class LevelLostCondition : int32_t { None = 0, StickNum = 1, DiscardNum = 2, NPCAngerNum = 3, NPCAngerLeaveNum = 4 };
    enum class elevelType : int32_t { NpcCnt = 1, levelTime = 2 };
    enum class eServerDataType : int32_t { NONE = 0, levelType = 1, failCondition = 2, levelCondition = 3 };
    enum class eItemType : int32_t { TIME_NotEnough = 1, Target_NotEnought = 2, ConditionFail = 3, Power = 4, Challenge = 5 };
    enum class AdjustFailType : int32_t { 食物糊了 = 0, NPC愤怒 = 1, NPC离场 = 2, 金币不够 = 3, 点赞不够 = 4, 订单不够 = 5, NULL_ = 6 };
    enum class FixType : int32_t { 连胜 = 0, 连败 = 1, 无 = 2 };
    enum class SkillType : int32_t { NONE = 0, Reduce_MackFood = 1, Add_WaitTime = 2, Add_FoodStick = 3, DoubleGold = 4 };
    enum class StuffItemState : int32_t { NONE = 0, MAKE_TIME = 1, COMPLETE = 2, FAIL_TIME = 3, DISUSE = 4 };
    enum class SceneRate : int32_t { Normal = 0, Scene21 = 1, Scene43 = 2 };
    enum class StuffLevleType : int32_t { 普通关卡 = 0, 生日派对关卡 = 1 };
    enum class ActivityChapterID : int32_t { 生日派对 = 21001 };

    // ---- shop and offers ----
    enum class UserType : int32_t { 低端玩家 = 0, 中低端玩家 = 1, 普通玩家 = 2, 中高端玩家 = 3, 高端玩家 = 4 };
    enum class PushGiftType : int32_t { 无 = 0, 视频 = 1, 计费 = 2 };
    // Item ids of the currencies and of the special goods a shop entry can sell.
    enum class CurrentType : int32_t {
        Diamond = 1,
        Coin = 2,
        Power = 3,
        challenge = 4,
        PowerTime = 8,
        EndlessPowerTime = 9,
        NOAdsVip = 10,
    };
    enum class BuyPageId : int32_t {
        shopUI = 1,
        RoleUI = 4,
        MenuUI = 5,
        BuyUI = 6,
        LevelInfoUI = 7,
        LevelUp = 8,
        FailUI = 9,
        TaskUI = 10,
        BuyPowerUI = 11,
    };
    enum class TypeButtonPay : int32_t { None = 0, Unlock = 1, Upgrade = 2, Reborn = 3, QuickUpgrade = 4, QuickReborn = 5 };

    // ---- tutorial and flow ----
    enum class GuideType : int32_t { NONE = 0, TextGuide = 1, ButtonGuide = 2, DoubleHit = 3, FoodRipe = 4 };
    enum class GuideRecordType : int32_t { None = 0, Record = 1, Win = 2 };
    enum class GuideOpenCondition : int32_t { foodSuccess = 1 };
    enum class UIConditionType : int32_t { NONE = 0, LevelType = 1, LevelUpType = 2 };
    enum class AutoGuideType : int32_t { 基础 = 1, 火车 = 2, 比赛 = 3 };
    enum class WalkPathType : int32_t { 曲线 = 0, 直线 = 1 };

    // ---- idle mode ----
    enum class AtuoAchieveType : int32_t { 单体收益 = 1, 全体收益 = 2, 升级减耗 = 3 };
    enum class DecimalsType : int32_t { 无小数 = 0, A小数 = 1, B小数 = 2, 全小数 = 3 };
    enum class TimeType : int32_t { 天 = 0, 时 = 1, 分 = 2, 秒 = 3 };

    // ---- member names ----
    // The member's name as stored keys spell it ("美味大礼包" for 20003); a value with no member
    // gives its decimal text ("20011"), so a key built from it stays distinct and readable.
    static std::string NameOf(ItemID value);
    static std::string NameOf(VideoType value);
    static std::string NameOf(AutoGuideType value);
    static std::string NameOf(FixBouncePos value);
    static std::string NameOf(UserType value);
    // The ItemID member name of a bare id (decimal text when the id has no member).
    static std::string ItemIDName(int id) { return NameOf(static_cast<ItemID>(id)); }
};
