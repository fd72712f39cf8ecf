/*
 * Holds an ordered table of the pictures that may lie over or under others on a screen, each with
 * its reason, and finds the rule for a drawn object. MarkOf walks the table from the top and takes
 * the first rule that fits, so the order of the entries is part of their meaning. A rule that
 * starts with "sprite:" is compared with the sprite's name; the others are path patterns, which
 * PathEndsWith splits at the slashes and compares with the last parts of the object's path. The
 * table is built on first use and stays unchanged, so the rules handed out can be kept.
 */
#include "ScreenMarks.h"

#include <string_view>

namespace screencheck {

namespace {

// Parts of a slash path.
std::vector<std::string_view> Parts(std::string_view path) {
    // The parts are views into the caller's text, not copies, so that text has to outlive them.
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at <= path.size()) {
        size_t slash = path.find('/', at);
        // The last part has no slash after it and ends with the text. The step to slash + 1 below
        // then goes past the size and ends the loop.
        if (slash == std::string_view::npos) slash = path.size();
        // Empty parts are dropped, so a leading, doubled or trailing slash changes nothing:
        // "/A//B/" gives A and B, and an empty path gives no parts.
        if (slash > at) out.push_back(path.substr(at, slash - at));
        at = slash + 1;
    }
    return out;
}

// A part against a pattern part with '*' wildcards.
bool PartMatches(std::string_view text, std::string_view pattern) {
    // The end of the recursion: a used-up pattern fits only a used-up text. This is what makes a
    // part match as a whole, so "Bg" does not fit "Bg2".
    if (pattern.empty()) return text.empty();
    if (pattern[0] == '*') {
        // The star tries each possible length, from nothing up to the whole rest. For "*UI"
        // against "ConfirmUI", i = 7 leaves "UI", which fits. The bound is <= so that the star can
        // also take everything: "Stuff_*" needs the empty rest at i = size. As the text is a
        // single part, a star does not reach across a slash.
        for (size_t i = 0; i <= text.size(); ++i)
            if (PartMatches(text.substr(i), pattern.substr(1))) return true;
        return false;
    }
    // An ordinary character has to be equal, upper and lower case apart. The check for an empty
    // text comes first because text[0] and substr(1) need at least one character.
    return !text.empty() && text[0] == pattern[0] && PartMatches(text.substr(1), pattern.substr(1));
}

}  // namespace

// Returns string literals, so the caller may keep the pointer and must not free it.
const char* MarkName(Mark mark) {
    // There is no default case, so that a compiler with switch warnings on can report a Mark that
    // was added without a name here.
    switch (mark) {
        case Mark::Plate: return "plate";
        case Mark::Backdrop: return "backdrop";
        case Mark::Badge: return "badge";
        case Mark::Cover: return "cover";
    }
    // Reached only by a value that is none of the cases above; without it the function would end
    // with no return value, which is undefined behaviour.
    return "?";
}

const std::vector<MarkRule>& Marks() {
    // A static local is built once, at the first call, even when several threads come at the same
    // time, so the table can also be used while other static objects are still being set up.
    static const std::vector<MarkRule> marks = {
        // ---- covers
        {Mark::Cover, "_PopupRoot/*/Mask", "a popup's dimming over the screen below it"},
        {Mark::Cover, "_PopupRoot/WinUI/Bg", "the result's dimming over the level (a tap on it goes back)"},
        {Mark::Cover, "_PopupRoot/FailUI/Blocker", "the fail banner's dimming over the level"},
        {Mark::Cover, "_TipRoot/*", "a toast: for two seconds it shows above every panel"},
        {Mark::Cover, "CoinsAni/*", "the coins a served customer pays fly to the counter over what they pass"},
        {Mark::Cover, "CoinsAni/*/Spark", "the coins a served customer pays fly to the counter over what they pass"},
        {Mark::Cover, "GameUI/Desk", "the counter, in front of the customers standing at it"},
        {Mark::Cover, "*/LevelOpenEff", "the ring around the level to play next"},
        {Mark::Cover, "ChapterIcon*/Lock", "a locked city's veil over its picture"},
        {Mark::Cover, "*UI/Mask", "a popup's dimming over the screen below it"},
        {Mark::Cover, "*Windows/Mask", "a popup's dimming over the screen below it"},
        {Mark::Cover, "DailyTask/Mask", "a popup's dimming over the screen below it"},
        {Mark::Cover, "OldPrice/Strike", "the line struck through an old price, over it on purpose"},
        {Mark::Cover, "NoticeGuide/Mask", "the tutorial's mask: only what it lifts stays on top"},
        {Mark::Cover, "NoticeGuide/Finger", "the tutorial's finger points onto what it shows"},
        {Mark::Cover, "NoticeGuide/Effect1", "the tutorial's highlight ring around what it shows"},
        {Mark::Cover, "NoticeGuide/Effect2", "the tutorial's highlight ring around what it shows"},
        {Mark::Cover, "AutoRankWindows/RewardMask", "the dimming under the contest's reward panel"},

        // ---- plates
        // the upgrade screen, its detail window, the rescue offer, the item purchase, the book
        {Mark::Plate, "sprite:Img_stuff_card", "a station's or an item's card: its picture, name and button stand on it"},
        {Mark::Plate, "sprite:Img_offer_card", "the pack beside the rescue offer: its picture, texts and button"},
        {Mark::Plate, "sprite:Img_currency_plate", "a counter's plate: its icon and number stand on it"},
        {Mark::Plate, "sprite:Img_value_row", "a row of the detail window: its icon and values stand on it"},
        {Mark::Plate, "sprite:Img_book_cover", "the book's cover: its title and pages lie on it"},
        {Mark::Plate, "sprite:Img_book_page", "a page of the book: its dish and arrow stand on it"},
        {Mark::Plate, "sprite:Btn_ready_01", "a button's background"},
        {Mark::Plate, "sprite:Btn_ready_04", "a button's background"},
        {Mark::Plate, "sprite:StuffLockBtn", "a locked station's button: its lock stands on it"},
        {Mark::Plate, "sprite:Btn_pay", "a button's background"},
        {Mark::Plate, "sprite:Btn_watch", "a button's background"},
        {Mark::Plate, "sprite:Btn_cancel", "a button's background"},
        {Mark::Badge, "sprite:Img_video_tag", "the video tag on a card that a video upgrades"},
        {Mark::Badge, "sprite:Img_ad_video", "the video tag on a button that plays one"},
        {Mark::Badge, "LevelUI/Cards/Content/*/RedDot", "a red dot on the card it marks"},
        {Mark::Badge, "UseItemUI/Window/Item/Num", "the count of the item on its picture"},
        {Mark::Cover, "LevelUI/Bg", "the upgrade screen's picture over the whole screen: the map the pre-level window leaves open is under it"},
        // the idle street and its windows
        {Mark::Backdrop, "AutoModeUI/Bg", "the idle street's picture"},
        {Mark::Plate, "AutoModeUI/Builds/*/LevelBtn", "a shop's front: its collect circle, name, hint and lock stand on it"},
        {Mark::Backdrop, "AutoModeUI/TopBar", "the idle screen's top band, behind the player's head, name and counters"},
        {Mark::Backdrop, "AutoModeUI/BottomBar", "the idle screen's bottom band, behind its buttons"},
        {Mark::Plate, "sprite:Img_auto_plate_wide", "a counter's plate: its icon and number stand on it"},
        {Mark::Plate, "sprite:Img_auto_plate", "a label's plate: its text stands on it"},
        {Mark::Plate, "sprite:Img_auto_plate_small", "a label's plate: its text stands on it"},
        {Mark::Plate, "sprite:Img_auto_circle_bg", "a shop's collect circle: its fill and clock"},
        {Mark::Plate, "sprite:Img_auto_lockcover", "a closed shop's cover: its lock and level"},
        {Mark::Plate, "sprite:Btn_ready_05", "a button's background"},
        {Mark::Plate, "sprite:Btn_auto_video", "a button's background"},
        {Mark::Plate, "sprite:Btn_auto_hour", "a round button: its label stands on it"},
        {Mark::Plate, "sprite:Btn_auto_double", "a round button: its time and label stand on it"},
        {Mark::Plate, "sprite:Btn_auto_train", "a round button: its label stands on it"},
        {Mark::Plate, "sprite:Btn_back", "a round button: its label stands on it"},
        {Mark::Plate, "sprite:Btn_test", "a round button: its label stands on it"},
        {Mark::Plate, "Auto*Windows/PopAnim/*Panel", "a track's panel in the upgrade window: its icon, bar and button"},
        {Mark::Plate, "Auto*Windows/PopAnim/*/Inner", "the face of a panel or a row in an idle window"},
        {Mark::Plate, "AutoBuildLvWindows/PopAnim/Row*", "a decor's row: its picture, level, price and button"},
        {Mark::Plate, "AutoLevelWindows/PopAnim/AchieveBack", "the milestones' band: its slider and marks"},
        {Mark::Badge, "AutoModeUI/*/RedDot", "a red dot on the button it marks"},
        {Mark::Badge, "sprite:Img_auto_levelup", "the upgrade hint on a shop that can be raised"},
        {Mark::Badge, "AutoModeUI/Chest/Video", "the video tag on the chest that plays one"},
        // the idle street's buff window and contest windows
        {Mark::Plate, "sprite:Btn_auto_money", "a round button: its label stands on it"},
        {Mark::Plate, "sprite:Btn_auto_rank", "a round button: its label stands on it"},
        {Mark::Plate, "sprite:guaji51", "a contest row: its place, head, name and income stand on it"},
        {Mark::Plate, "sprite:guaji62", "the player's contest row: its place, head, name and income stand on it"},
        {Mark::Plate, "sprite:Img_auto_rank_badge", "a contest row's place: its number stands on it"},
        {Mark::Plate, "sprite:Btn_auto_blue", "a button's background"},
        {Mark::Plate, "AutoBuffBuyWindows/PopAnim/Slot*", "a buff's slot: its picture, name and button stand on it"},
        {Mark::Plate, "AutoBuffBuyWindows/PopAnim/Slot*/Inner", "a buff's slot: its picture, name and button stand on it"},
        {Mark::Plate, "AutoRankWindows/PopAnim/List", "the contest list's tint under its rows"},
        {Mark::Plate, "AutoRankWindows/RewardMask/Panel/Tier*", "a reward tier's row: its label and rewards stand on it"},
        {Mark::Plate, "AutoRankWindows/RewardMask/Panel/Tier*/Inner", "a reward tier's row: its label and rewards stand on it"},
        {Mark::Plate, "AutoRankSettWindows/PopAnim/Rewards", "the result's rewards stand on it"},
        {Mark::Plate, "AutoRankSettWindows/PopAnim/Rewards/Inner", "the result's rewards stand on it"},
        {Mark::Plate, "AutoRankApplyWindows/PopAnim/Info", "the contest's rules stand on it"},
        {Mark::Plate, "sprite:Img_popup", "a window's background"},
        {Mark::Plate, "sprite:Guide_txtbg", "the tutorial's explanation bubble"},
        {Mark::Plate, "sprite:Btn_green", "a button's background"},
        {Mark::Plate, "sprite:Btn_yellow", "a button's background"},
        {Mark::Plate, "sprite:Btn_start", "a button's background"},
        {Mark::Plate, "sprite:Btn_start_big", "a button's background"},
        {Mark::Plate, "sprite:Btn_video", "a button's background"},
        {Mark::Plate, "sprite:Btn_endless", "a button's background"},
        {Mark::Plate, "sprite:Btn_buy", "a button's background"},
        {Mark::Plate, "sprite:Btn_retry", "a button's background"},
        {Mark::Plate, "sprite:Img_label", "the plate of a label under an icon"},
        {Mark::Plate, "sprite:Img_toast", "a toast's plate"},
        {Mark::Plate, "sprite:menu_top", "the map's top bar: its counters and the star box stand on it"},
        {Mark::Plate, "sprite:menu_bottom", "the map's bottom bar: its buttons stand on it"},
        {Mark::Plate, "sprite:Img_login_logo", "the title's sign: the game's name is written on it"},
        {Mark::Plate, "sprite:Img_skill_slot", "a booster's slot: its icon and lock stand in it"},
        {Mark::Plate, "sprite:Img_chapter_card", "a city's card"},
        {Mark::Plate, "sprite:Img_fail_banner", "the fail banner: its ring and text stand on it"},
        {Mark::Plate, "sprite:level_top_bar", "the level's top bar: its counters stand on it"},
        {Mark::Plate, "Level/LevelIcon", "a level node's disc: its number is written on it"},
        {Mark::Plate, "LV_*", "a station: what it holds is drawn on it"},
        {Mark::Plate, "Num_*/BG/Image", "a station's tray: the dish on it is drawn on it", 2},
        {Mark::Plate, "FoodGroup*/bg/Normal", "a customer's order bubble: the dishes ordered stand in it", 2},
        {Mark::Plate, "FoodGroup*/SliderBg", "the patience bar's track: its fill lies on it", 1},
        {Mark::Plate, "FoodParent/*/Stuff_*", "a dish of an order: its parts are drawn on it", 1},
        {Mark::Plate, "NpcGoldParent/*/Plate", "the plate of a served customer's pay: its amount is written on it", 1},
        {Mark::Plate, "TimeMake/Frame", "a cooking timer's frame: its progress fills it", 1},
        {Mark::Plate, "Slider/Back", "the patience bar's track: its fill lies on it", 1},
        {Mark::Plate, "Combo/Bg", "the combo counter's plate: its bar and count stand on it", 1},
        {Mark::Plate, "sprite:Img_field", "a text field: what is typed stands in it"},
        {Mark::Badge, "Level/*/Key", "the golden key on a level that gives one"},
        {Mark::Plate, "Chef/Body", "the chef: his head, arms and pan are drawn on his body"},
        {Mark::Plate, "Chef/Body/*", "the chef's parts, drawn as one figure", 1},
        {Mark::Plate, "HeadView/Grid/*", "a head's frame in the profile: the head and its tick stand in it"},
        {Mark::Badge, "sprite:Img_skill_num", "a booster's count on its slot"},
        {Mark::Badge, "sprite:Img_skill_tag", "a booster's tag on its slot"},
        {Mark::Badge, "sprite:Img_red_dot", "a red dot on what it marks"},
        {Mark::Badge, "ItemIcon/Num", "an item's count on its icon"},
        {Mark::Plate, "sprite:Img_bar_bg", "a bar's track: the bar's fill, beside it, lies on it", 1},
        {Mark::Plate, "sprite:Btn_tab", "a tab's background"},
        {Mark::Plate, "sprite:Img_tab_select", "the chosen tab's background, under its label"},
        {Mark::Plate, "sprite:Img_counter_bg", "a counter's plate: its icon and number"},
        {Mark::Plate, "sprite:Img_shop_card", "a shop card's background"},
        {Mark::Plate, "sprite:Img_task_row", "a task card's background"},
        {Mark::Plate, "sprite:Img_gift_contents", "the plate of a gift pack's contents"},
        {Mark::Plate, "TimeGiftWindows/Window/*/DesIcon", "the picture of what a video pack pays: the currency's icon and the booster stand on it", 1},
        // the star box's glow, ahead of the sprite's rule that a window's glow follows
        {Mark::Backdrop, "StarBox/Lights/*", "the glow under a star box that can be opened"},
        {Mark::Plate, "sprite:Img_map_glow", "the glow behind a window's picture"},

        // ---- badges
        {Mark::Badge, "sprite:Img_shop_tag_hot", "a shop card's corner tag"},
        {Mark::Badge, "sprite:Img_shop_tag_value", "a shop card's corner tag"},
        {Mark::Badge, "sprite:Img_task_point", "a reached task of the box, lit over its unlit place"},

        // ---- backdrops
        {Mark::Backdrop, "LoginUI/Bg", "the title's picture"},
        {Mark::Backdrop, "MenuUI/Bg", "the map's picture"},
        {Mark::Backdrop, "LoadingGameUI/Bg", "the boot's picture"},
        {Mark::Backdrop, "GameUI/Bg", "the level's picture: the room the kitchen stands in"},
        {Mark::Backdrop, "ChapterUI/Bg", "the city list's picture"},
        {Mark::Backdrop, "3D/NPCGroup/*/*/Model", "a customer in the room, walking in or waiting: the level's world behind the counter"},
        {Mark::Backdrop, "MenuUI/Map/Content/*/Bg", "the chapter map's ground, scrolled under the nodes"},
        {Mark::Backdrop, "AutoModeUI/Road", "the idle street's road: its riders ride along it"},
        {Mark::Backdrop, "AutoModeUI/Track", "the idle street's railway: its train runs along it"},

        // ---- the older upgrade panel
        {Mark::Cover, "LevelUp/Bg", "the panel's background over the map or the running level it was opened on"},
        {Mark::Plate, "sprite:Img_levelup_card", "a station card's background"},
        {Mark::Plate, "sprite:Img_levelup_rows", "the plate of a card's value rows"},
        {Mark::Plate, "sprite:Img_gift_card", "a gift offer's background"},
        {Mark::Badge, "LevelUp/Scroll/Content/*/NumImg", "a station's slot count on its picture"},
        {Mark::Badge, "LevelUp/Scroll/Content/*/RedDot", "the recommended card's red dot"},
        {Mark::Badge, "LevelUp/Scroll/Content/*/VideoBtn/RedDot", "the red dot on a card's video button"},

        // ---- last, so the backdrops above come first
        {Mark::Cover, "_NormalRoot/*/Bg", "a full-screen panel's background: it hides the screen below it"},
    };
    // Handed out by reference: MarkOf returns pointers to the entries, and these would dangle if
    // each call made a copy of the table.
    return marks;
}

// Lines the pattern up with the end of the path. For "UIScene/Canvas/_PopupRoot/ConfirmUI/Mask"
// and "*UI/Mask" there are 5 and 2 parts, so the comparison starts at part 3: ConfirmUI against
// *UI, then Mask against Mask. What stands before is ignored, so a rule need not spell out where a
// panel hangs.
bool PathEndsWith(const std::string& path, const std::string& pattern) {
    const std::vector<std::string_view> p = Parts(path), q = Parts(pattern);
    // Without the first test an empty pattern would skip the loop and fit every path. The second
    // keeps the unsigned p.size() - q.size() below from wrapping round to a huge index when the
    // path is the shorter one.
    if (q.empty() || q.size() > p.size()) return false;
    for (size_t i = 0; i < q.size(); ++i)
        if (!PartMatches(p[p.size() - q.size() + i], q[i])) return false;
    return true;
}

// Gives the first rule that fits the object, by its sprite or its path, or null when it has no
// mark. The result points into the table, so it stays valid and is not the caller's to free.
const MarkRule* MarkOf(const std::string& path, const std::string& sprite) {
    for (const MarkRule& rule : Marks()) {
        if (rule.what.starts_with("sprite:")) {
            // 7 is the length of "sprite:". The rest has to equal the whole name, and a star has
            // no special meaning here: "sprite:Btn_start" does not take in Btn_start_big, which
            // has its own entry. An object without a sprite fits no sprite rule, but the walk goes
            // on and a path rule may still fit it.
            if (!sprite.empty() && rule.what.substr(7) == sprite) return &rule;
        } else if (PathEndsWith(path, rule.what)) {
            return &rule;
        }
    }
    // No rule fits, so the object is unmarked; callers have to test for null before they read the
    // rule.
    return nullptr;
}

}  // namespace screencheck
