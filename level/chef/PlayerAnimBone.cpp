/*
 * Toggles body-part nodes by comparing pointers between the full node list and one entry's list.
 * ShowAnim finds an entry by name and hands it to ShowTrans, which Awake also calls with the first
 * entry. The FieldTraits specialisation supplies the reading and copying of AnimBone values for
 * the registered animBoneList.
 */
#include "level/chef/PlayerAnimBone.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

void PlayerAnimBone::Awake() {
    if (!animBoneList.empty()) ShowTrans(animBoneList.front());
}

void PlayerAnimBone::ShowTrans(const AnimBone& animBone) {
    // Walks the full list, not the entry's, so a node named only in showTranList is never touched
    // and an entry with an empty list hides every node.
    for (const auto& bone : allBoneTranList) {
        engine::Transform* tr = bone.get();
        if (!tr) continue;
        bool shown = std::any_of(animBone.showTranList.begin(), animBone.showTranList.end(),
                                 [tr](const engine::Ref<engine::Transform>& t) { return t.get() == tr; });
        tr->gameObject()->SetActive(shown);
    }
}

void PlayerAnimBone::ShowAnim(const std::string& animName) {
    if (animName.empty()) return;
    for (const AnimBone& entry : animBoneList)
        if (entry.animName == animName) {
            ShowTrans(entry);
            return;
        }
    engine::Debug::LogError("动画名称填写错误，查找不到。" + animName);
}

namespace engine {

template <>
struct FieldTraits<AnimBone> {
    static bool Read(const Json& j, AnimBone& out, ReadContext& ctx) {
        if (!j.is_object()) return false;
        // A missing key leaves the field as it was and still succeeds; a key that is present but
        // unreadable fails the whole entry.
        return (!j.contains("animName") || FieldTraits<std::string>::Read(j["animName"], out.animName, ctx)) &&
               (!j.contains("showTranList") ||
                FieldTraits<std::vector<Ref<Transform>>>::Read(j["showTranList"], out.showTranList, ctx));
    }
    // The nodes are the copy's own: references inside the copied object are mapped.
    static void Copy(const AnimBone& s, AnimBone& d, const CopyMap& m) {
        d.animName = s.animName;
        FieldTraits<std::vector<Ref<Transform>>>::Copy(s.showTranList, d.showTranList, m);
    }
};

}  // namespace engine

ENGINE_REGISTER(PlayerAnimBone, engine::Component) {
    type.Field("allBoneTranList", &PlayerAnimBone::allBoneTranList);
    type.Field("animBoneList", &PlayerAnimBone::animBoneList);
}
