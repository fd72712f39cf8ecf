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
