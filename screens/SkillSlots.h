#pragma once
// SkillSlots: the booster slots of the pre-level and pause windows. Each child of the slots'
// parent is named by a booster id and holds "Icon", "Lock", "NumBg" (with "NumBg/ItemNum"),
// "select" and "tag"; children whose name is no booster are left alone.
#include <functional>
#include <string_view>

#include "data/UDataSkill.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

class SkillSlots {
public:
    // The booster row a slot is named after; null for another child.
    static const UDataSkill* SkillOf(const engine::GameObject* slot);
    // Shows or hides the slot's child at path.
    static void SetPart(engine::Transform* slot, std::string_view path, bool on);
    // Fills a slot: the icon (shown when open), the lock, the count badge, the choice mark and the
    // recommended tag.
    static void Fill(engine::Transform* slot, const UDataSkill& skill, bool open, bool numShown, bool selectShown,
                     bool tagShown);
    // A choice taken (the choice mark) or given back (the count badge again).
    static void ShowChoice(engine::Transform* slot, bool chosen);
    // Rewrites every slot's "NumBg/ItemNum" with the count of its booster's item.
    static void RefreshCounts(engine::Transform* itemParent);
    // Sends a tap on any slot's button to onClick with the slot (the handler's owner checks
    // itself alive).
    static void Bind(engine::Transform* itemParent, const std::function<void(engine::GameObject*)>& onClick);
};
