#pragma once
// SkeletonAnimation: a skeleton with an AnimationState on an object, stepped in the Motion phase
// by Time::DeltaTime (unscaled with unscaledTime) times timeScale.
//
// Set up on Awake (or on first use of skeleton() / state()): the skeleton data loads by resource
// path (cached), initialSkin is applied, and initialAnimation starts on track 0 with loop.
// Registered fields: "skeletonData", "initialSkin", "initialAnimation", "loop", "timeScale",
// "unscaledTime", plus the Renderer's "sortingOrder". Drawing: each visible slot attachment is its
// sprite, pivot at the object's position, in slot order (no bones are modelled); below a
// screen-space canvas in the UI's reference units, elsewhere through the camera.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Renderer.h"

namespace engine {

class SkeletonAnimation : public Renderer {
public:
    std::string initialSkin;
    std::string initialAnimation;
    bool loop = true;
    float timeScale = 1;
    bool unscaledTime = false;

    const std::string& skeletonDataName() const { return skeletonDataName_; }
    // Data set in code, else the loaded data; null before set-up or without data.
    std::shared_ptr<const SkeletonData> skeletonData() const { return explicitData_ ? explicitData_ : skeleton_.data(); }
    // Loads other data and sets up again (skin, slots, tracks reset; initial animation started).
    void SetSkeletonData(const std::string& resourceName);
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    // Sets up from the fields now; with overwrite, again even when already set up.
    void Initialize(bool overwrite = false);
    bool valid() const { return skeleton_.data() != nullptr; }

    Skeleton& skeleton() { Initialize(); return skeleton_; }
    AnimationState& state() { Initialize(); return state_; }

    // The animation playing on track 0 ("" if none).
    std::string animationName() const;
    // Plays an animation on track 0 with the loop field, unless it already plays there.
    void SetAnimationName(const std::string& name);

    // Moves the animation state on now; what the Motion phase calls with the frame's delta.
    void Step(float deltaSeconds);
    // The sprites to draw, in slot order.
    std::vector<SkeletonAttachment> VisibleAttachments() const { return skeleton_.VisibleAttachments(); }

    void Draw(DrawList& list) override;
    ~SkeletonAnimation() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string skeletonDataName_;
    std::shared_ptr<const SkeletonData> explicitData_;  // set in code rather than by name
    Skeleton skeleton_;
    AnimationState state_;
    bool initialized_ = false;
};

}  // namespace engine
