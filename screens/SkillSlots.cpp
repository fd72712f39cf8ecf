/*
 * Draws booster slots and wires their taps for the windows that show them. A slot's object name is
 * its only link to a booster: SkillOf turns it into a row, and RefreshCounts skips children that
 * yield none. The class keeps no state, so callers decide what is open or chosen and pass it in.
 */
#include "screens/SkillSlots.h"

#include <string>

#include "data/DataManager.h"
#include "data/SkillDataManager.h"
#include "data/UDataFormat.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/LoadSpriteManager.h"
#include "framework/TavroMonoUtil.h"

const UDataSkill* SkillSlots::SkillOf(const engine::GameObject* slot) {
    int id = 0;
    // The name must read as an integer: "7" looks up booster 7, while "Title" gives null.
    if (!slot || !UDataFormat::TryInt(slot->name(), id)) return nullptr;
    return SkillDataManager::Instance().FindSkillDataById(id);
}

void SkillSlots::SetPart(engine::Transform* slot, std::string_view path, bool on) {
    // A null slot or a missing child is passed over silently, so a layout may leave parts out.
    if (engine::Transform* c = slot ? TavroMonoUtil::FindChild(slot, path) : nullptr) c->gameObject()->SetActive(on);
}

void SkillSlots::Fill(engine::Transform* slot, const UDataSkill& skill, bool open, bool numShown, bool selectShown,
                      bool tagShown) {
    if (auto* icon = TavroMonoUtil::Find<engine::Image>(slot, "Icon")) {
        LoadSpriteManager::LoadSpriteByName(icon, skill.namePic, false);
        icon->gameObject()->SetActive(open);
    }
    SetPart(slot, "Lock", !open);
    SetPart(slot, "NumBg", numShown);
    // The count is written even while the badge is hidden, so ShowChoice can bring the badge back
    // without filling it again.
    if (auto* num = TavroMonoUtil::Find<engine::Text>(slot, "NumBg/ItemNum")) num->text = std::to_string(DataManager::getCount(skill.itemId));
    SetPart(slot, "select", selectShown);
    SetPart(slot, "tag", tagShown);
}

void SkillSlots::ShowChoice(engine::Transform* slot, bool chosen) {
    SetPart(slot, "NumBg", !chosen);
    SetPart(slot, "select", chosen);
}

void SkillSlots::RefreshCounts(engine::Transform* itemParent) {
    if (!itemParent) return;
    for (int i = 0; i < itemParent->childCount(); ++i) {
        engine::Transform* slot = itemParent->GetChild(i);
        if (const UDataSkill* skill = SkillOf(slot->gameObject()))
            if (auto* num = TavroMonoUtil::Find<engine::Text>(slot, "NumBg/ItemNum")) num->text = std::to_string(DataManager::getCount(skill->itemId));
    }
}

// Each call adds one more listener to every button, so a set of slots should be bound once. The
// handler is captured by value because the onClick reference may not outlive this call.
void SkillSlots::Bind(engine::Transform* itemParent, const std::function<void(engine::GameObject*)>& onClick) {
    if (!itemParent) return;
    for (int i = 0; i < itemParent->childCount(); ++i) {
        engine::GameObject* slot = itemParent->GetChild(i)->gameObject();
        if (auto* btn = slot->GetComponent<engine::Button>()) {
            engine::Ref<engine::GameObject> target = slot;
            btn->onClick.AddListener([onClick, target] {
                if (target) onClick(target.get());
            });
        }
    }
}
