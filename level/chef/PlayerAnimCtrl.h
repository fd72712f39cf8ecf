#pragma once
// PlayerAnimCtrl: plays the chef's looping programme of animator states, one step per wait.
//
// Each frame the time left is counted down by the scaled frame time; when it runs out the next
// step cross-fades to its state (a tenth of the current state's length) and waits its waitTime.
// The programme loops. A step with a play limit counts its name's plays over the component's
// whole life (steps sharing a name share the count); once reached, the step is skipped, one step
// per frame, without playing. While a tutorial runs without a current step the animator stands
// still (speed 0) and nothing counts down; afterwards it resumes at speed 1.
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "level/chef/PlayerAnim.h"

class PlayerAnimCtrl : public engine::Component {
public:
    static constexpr float kFadeLength = 0.1f;  // normalised cross-fade length

    engine::Ref<engine::Animator> anim;
    std::vector<PlayerAnim> animList;
    float curTime = 0;
    int curIndex = 0;
    std::map<std::string, int, std::less<>> playDic;  // plays per animation name since start

protected:
    void Start() override;
    void Update() override;

private:
    bool reportedMissingStep_ = false;
};
