#pragma once
// The marks of the screen checks: the pictures that are meant to lie under or over others. Every
// mark the checks honour is in ScreenMarks.cpp, each with its reason; nothing else is exempt.
//
//   plate     a picture made to carry what is drawn on it (a button's or a window's background,
//             the explanation bubble): the objects inside it may lie on it, and so may its
//             siblings' when it is drawn first among them (a panel's backing, then its contents)
//             or when the mark says it carries what lies under an ancestor of it (one level up
//             its siblings: a bar's track under its fill; two: a bubble's face under its order);
//   backdrop  a screen's own background (the map's picture): anything may lie on it, and it may
//             reach beyond the screen;
//   badge     a marker drawn on the object it marks (a red dot, a count on an icon): it may lie on
//             its parent and what is inside its parent, and what is inside it may lie on it;
//   cover     drawn over what is below on purpose (a popup's dimming, the tutorial's mask and
//             finger): what it covers is no longer the screen on top, and is not checked.
//
// A mark names a picture by its sprite ("sprite:Btn_green") or by the end of its object's path
// ("ConfirmUI/Window"; a '*' in a part stands for any text, "*UI/Mask").
#include <optional>
#include <string>
#include <vector>

namespace screencheck {

enum class Mark { Plate, Backdrop, Badge, Cover };

const char* MarkName(Mark mark);

struct MarkRule {
    Mark mark;
    std::string what;  // "sprite:NAME" or a path's last parts
    std::string why;
    int carriesUp = 0;  // a plate that carries what lies under its ancestor this many levels up
};

const std::vector<MarkRule>& Marks();

// The first rule of the list that marks a picture with this sprite (empty when it has none) at
// this object path; null when none does.
const MarkRule* MarkOf(const std::string& path, const std::string& sprite);

// Whether the path ends in the pattern's parts ('*' matches any text within a part).
bool PathEndsWith(const std::string& path, const std::string& pattern);

}  // namespace screencheck
