/*
 * Runs a countdown in Update which, once used up, cross-fades to the step at curIndex and is
 * reloaded from that step. curTime, curIndex and playDic carry the progress from frame to frame,
 * and Start resets all three.
 */
#include "level/chef/PlayerAnimCtrl.h"

#include "data/DataManagerGuide.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

void PlayerAnimCtrl::Start() {
    curTime = 0;
    curIndex = 0;
    playDic.clear();
    if (!anim) engine::Debug::LogError("动画控制器为空");
}

void PlayerAnimCtrl::Update() {
    engine::Animator* animator = anim.get();
    if (!animator) return;  // reported at start
    if (DataManagerGuide::isInGuide && !DataManagerGuide::guideData) {
        animator->speed = 0;
        return;
    }
    // Only a speed of exactly 0 is lifted, so any other speed set elsewhere is kept.
    if (animator->speed == 0) animator->speed = 1;
    curTime -= engine::Time::DeltaTime();
    if (curTime > 0) return;
    // With an empty list the wrapped index 0 is still out of range, which the next test catches.
    if (curIndex >= int(animList.size())) curIndex = 0;
    if (curIndex < 0 || curIndex >= int(animList.size())) {
        // An empty programme: said once, not each frame.
        if (!reportedMissingStep_) engine::Debug::LogError("查找不到当前的动画信息:" + std::to_string(curIndex));
        reportedMissingStep_ = true;
        return;
    }
    const PlayerAnim& step = animList[size_t(curIndex)];
    auto played = playDic.find(step.animName);
    // With playCount 2, the third visit finds 2 plays recorded and moves on; leaving curTime at 0
    // makes the next frame try the following step.
    if (step.playCount > 0 && played != playDic.end() && played->second >= step.playCount) {
        curTime = 0;
        ++curIndex;
        return;
    }
    animator->CrossFade(step.animName, kFadeLength);
    // Assigned rather than added, so the time by which the last wait was overrun is dropped.
    curTime = step.waitTime;
    ++curIndex;
    ++playDic[step.animName];
}

namespace engine {

template <>
struct FieldTraits<PlayerAnim> {
    static bool Read(const Json& j, PlayerAnim& out, ReadContext& ctx) {
        if (!j.is_object()) return false;
        return (!j.contains("animName") || FieldTraits<std::string>::Read(j["animName"], out.animName, ctx)) &&
               (!j.contains("waitTime") || FieldTraits<float>::Read(j["waitTime"], out.waitTime, ctx)) &&
               (!j.contains("playCount") || FieldTraits<int>::Read(j["playCount"], out.playCount, ctx));
    }
    static void Copy(const PlayerAnim& s, PlayerAnim& d, const CopyMap&) { d = s; }
};

}  // namespace engine

ENGINE_REGISTER(PlayerAnimCtrl, engine::Component) {
    type.Field("anim", &PlayerAnimCtrl::anim);
    type.Field("animList", &PlayerAnimCtrl::animList);
}
