/*
 * Gives the text of an enum member for five of the shared enumerations. Each NameOf overload
 * passes its own table of members and names to the one Lookup template, which also supplies the
 * fallback for values outside the table. The tables are written by hand, so a new member needs a
 * line here as well as in the enum; without it the member's name comes out as its number.
 */
#include "data/EnumManager.h"

#include <initializer_list>
#include <utility>

namespace {

template <class E>
using NameTable = std::initializer_list<std::pair<E, std::string_view>>;

// Scans the table from the front, so the cost grows with its length and the first pair with the
// value wins. The names are views of string literals, and the result is an owned copy that callers
// may keep. The cast makes the fallback work for a scoped enum, which does not convert to a number
// by itself.
template <class E>
std::string Lookup(NameTable<E> table, E value) {
    for (const auto& [member, name] : table)
        if (member == value) return std::string(name);
    return std::to_string(static_cast<int32_t>(value));
}

}  // namespace

// These texts end up in stored keys, so changing one would make entries saved under the old
// spelling unreachable. ItemIDName casts bare ids into this enum, so values without a member are
// normal input: id 2 gives "2".
std::string EnumManager::NameOf(ItemID value) {
    using I = ItemID;
    return Lookup<I>({{I::NULL_, "NULL"},       {I::钻石, "钻石"},
                      {I::饼干, "饼干"},        {I::挂机币, "挂机币"},
                      {I::更多顾客, "更多顾客"}, {I::更多时间, "更多时间"},
                      {I::更多机会, "更多机会"}, {I::快速完成, "快速完成"},
                      {I::时光冰冻, "时光冰冻"}, {I::超级不糊锅, "超级不糊锅"},
                      {I::蛋糕原料, "蛋糕原料"}, {I::蛋糕锅原料, "蛋糕锅原料"},
                      {I::蛋糕盘子原料, "蛋糕盘子原料"}, {I::巧克力酱原料, "巧克力酱原料"},
                      {I::奶油酱原料, "奶油酱原料"}, {I::水果原料, "水果原料"},
                      {I::蜡烛原料, "蜡烛原料"}, {I::咖啡原料, "咖啡原料"},
                      {I::咖啡机原料, "咖啡机原料"}, {I::水果篮原料, "水果篮原料"},
                      {I::厨师大礼包, "厨师大礼包"}, {I::香辣大礼包, "香辣大礼包"},
                      {I::美味大礼包, "美味大礼包"}, {I::优惠钻石礼包, "优惠钻石礼包"},
                      {I::丰厚钻石礼包, "丰厚钻石礼包"}, {I::视频钻石礼包, "视频钻石礼包"},
                      {I::视频金币礼包, "视频金币礼包"}, {I::金币大礼包, "金币大礼包"},
                      {I::视频道具礼包, "视频道具礼包"}, {I::视频厨师礼包, "视频厨师礼包"},
                      {I::马路, "马路"},        {I::火车, "火车"}},
                     value);
}

// Both signs share the table: -1 gives "WinUI" and 8 gives "赢结算界面关卡6", the result screen of level
// 6. No member has the value 0, so it comes out as "0".
std::string EnumManager::NameOf(VideoType value) {
    using V = VideoType;
    return Lookup<V>({{V::WinUI, "WinUI"},
                      {V::计费不足提示框, "计费不足提示框"},
                      {V::LevelUpUI, "LevelUpUI"},
                      {V::购买提示界面, "购买提示界面"},
                      {V::购买界面, "购买界面"},
                      {V::看视频获取葵尼奥, "看视频获取葵尼奥"},
                      {V::观看视频免费升级, "观看视频免费升级"},
                      {V::观看视频获取免费钻石时间道具, "观看视频获取免费钻石时间道具"},
                      {V::关卡视频获取体力, "关卡视频获取体力"},
                      {V::视频钻石礼包, "视频钻石礼包"},
                      {V::视频金币礼包, "视频金币礼包"},
                      {V::开始或下一关强制广告, "开始或下一关强制广告"},
                      {V::低端玩家强制广告, "低端玩家强制广告"},
                      {V::视频道具礼包, "视频道具礼包"},
                      {V::挂机一小时收益, "挂机一小时收益"},
                      {V::挂机3小时收益翻倍, "挂机3小时收益翻倍"},
                      {V::挂机离线收益翻倍, "挂机离线收益翻倍"},
                      {V::挂机特殊收益宝箱, "挂机特殊收益宝箱"},
                      {V::视频厨师礼包, "视频厨师礼包"},
                      {V::角色界面, "角色界面"},
                      {V::关卡界面, "关卡界面"},
                      {V::赢结算界面关卡1, "赢结算界面关卡1"},
                      {V::赢结算界面关卡2, "赢结算界面关卡2"},
                      {V::赢结算界面关卡3, "赢结算界面关卡3"},
                      {V::赢结算界面关卡4, "赢结算界面关卡4"},
                      {V::赢结算界面关卡5, "赢结算界面关卡5"},
                      {V::赢结算界面关卡6, "赢结算界面关卡6"},
                      {V::赢结算界面关卡7, "赢结算界面关卡7"},
                      {V::赢结算界面关卡8, "赢结算界面关卡8"},
                      {V::赢结算界面关卡9, "赢结算界面关卡9"},
                      {V::赢结算界面关卡10, "赢结算界面关卡10"},
                      {V::剩余赢余结算界面, "剩余赢余结算界面"},
                      {V::无尽关卡赢的界面, "无尽关卡赢的界面"},
                      {V::关卡界面Banner, "关卡界面Banner"}},
                     value);
}

// The members start at 1, so a zero value gives "0" and not the first name.
std::string EnumManager::NameOf(AutoGuideType value) {
    using A = AutoGuideType;
    return Lookup<A>({{A::基础, "基础"}, {A::火车, "火车"}, {A::比赛, "比赛"}}, value);
}

// Covers 0 to 12 without a gap; 13 would give "13".
std::string EnumManager::NameOf(FixBouncePos value) {
    using F = FixBouncePos;
    return Lookup<F>({{F::基础分数, "基础分数"},
                      {F::主动点击广告按钮, "主动点击广告按钮"},
                      {F::成功观看广告, "成功观看广告"},
                      {F::主动关闭广告, "主动关闭广告"},
                      {F::主动点击计费按钮, "主动点击计费按钮"},
                      {F::成功付费, "成功付费"},
                      {F::成功第一次礼包付费, "成功第一次礼包付费"},
                      {F::关闭第一次礼包付费, "关闭第一次礼包付费"},
                      {F::主动关闭礼包弹窗, "主动关闭礼包弹窗"},
                      {F::第一次购买需求性弹窗, "第一次购买需求性弹窗"},
                      {F::第一次取消需求性弹窗, "第一次取消需求性弹窗"},
                      {F::用户登陆, "用户登陆"},
                      {F::连续登陆, "连续登陆"}},
                     value);
}

// The members run from 0 to 4, so a zero-initialised value already has a name, "低端玩家", and 5 gives
// "5".
std::string EnumManager::NameOf(UserType value) {
    using U = UserType;
    return Lookup<U>({{U::低端玩家, "低端玩家"},
                      {U::中低端玩家, "中低端玩家"},
                      {U::普通玩家, "普通玩家"},
                      {U::中高端玩家, "中高端玩家"},
                      {U::高端玩家, "高端玩家"}},
                     value);
}
