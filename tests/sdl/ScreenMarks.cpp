#include "ScreenMarks.h"

#include <string_view>

namespace screencheck {

namespace {

// Parts of a slash path.
std::vector<std::string_view> Parts(std::string_view path) {
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at <= path.size()) {
        size_t slash = path.find('/', at);
        if (slash == std::string_view::npos) slash = path.size();
        if (slash > at) out.push_back(path.substr(at, slash - at));
        at = slash + 1;
    }
    return out;
}

// A part against a pattern part with '*' wildcards.
bool PartMatches(std::string_view text, std::string_view pattern) {
    if (pattern.empty()) return text.empty();
    if (pattern[0] == '*') {
        for (size_t i = 0; i <= text.size(); ++i)
            if (PartMatches(text.substr(i), pattern.substr(1))) return true;
        return false;
    }
    return !text.empty() && text[0] == pattern[0] && PartMatches(text.substr(1), pattern.substr(1));
}

}  // namespace

const char* MarkName(Mark mark) {
    switch (mark) {
        case Mark::Plate: return "plate";
        case Mark::Backdrop: return "backdrop";
        case Mark::Badge: return "badge";
        case Mark::Cover: return "cover";
    }
    return "?";
}

const std::vector<MarkRule>& Marks() {
    static const std::vector<MarkRule> marks = {
        // ---- covers
        {Mark::Cover, "*UI/Mask", "a popup's dimming over the screen below it"},
        {Mark::Cover, "*Windows/Mask", "a popup's dimming over the screen below it"},
        {Mark::Cover, "NoticeGuide/Mask", "the tutorial's mask: only what it lifts stays on top"},
        {Mark::Cover, "NoticeGuide/Finger", "the tutorial's finger points onto what it shows"},
        {Mark::Cover, "NoticeGuide/Effect1", "the tutorial's highlight ring around what it shows"},
        {Mark::Cover, "NoticeGuide/Effect2", "the tutorial's highlight ring around what it shows"},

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
        {Mark::Plate, "sprite:Img_bar_bg", "a progress bar's track: its fill"},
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
        {Mark::Plate, "sprite:Img_popup", "a window's background"},
        {Mark::Plate, "sprite:Guide_txtbg", "the tutorial's explanation bubble"},
        {Mark::Plate, "sprite:Btn_green", "a button's background"},
        {Mark::Plate, "sprite:Btn_yellow", "a button's background"},
        {Mark::Plate, "sprite:Btn_start", "a button's background"},
        {Mark::Plate, "sprite:Btn_start_big", "a button's background"},
        {Mark::Plate, "sprite:Btn_video", "a button's background"},

        // ---- backdrops
        {Mark::Backdrop, "LoginUI/Bg", "the title's picture"},
        {Mark::Backdrop, "MenuUI/Bg", "the map's picture"},
        {Mark::Backdrop, "LoadingGameUI/Bg", "the boot's picture"},
    };
    return marks;
}

bool PathEndsWith(const std::string& path, const std::string& pattern) {
    const std::vector<std::string_view> p = Parts(path), q = Parts(pattern);
    if (q.empty() || q.size() > p.size()) return false;
    for (size_t i = 0; i < q.size(); ++i)
        if (!PartMatches(p[p.size() - q.size() + i], q[i])) return false;
    return true;
}

std::optional<Mark> MarkOf(const std::string& path, const std::string& sprite) {
    for (const MarkRule& rule : Marks()) {
        if (rule.what.starts_with("sprite:")) {
            if (!sprite.empty() && rule.what.substr(7) == sprite) return rule.mark;
        } else if (PathEndsWith(path, rule.what)) {
            return rule.mark;
        }
    }
    return std::nullopt;
}

}  // namespace screencheck
