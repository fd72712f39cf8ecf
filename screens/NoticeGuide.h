#pragma once
// NoticeGuide: the forced tutorial's step window, a popup over everything. One step at a time:
// the dark mask covers the screen, the step's object is lifted above it into guideParent and
// highlighted, a finger points at it, an explanation box and an illustration may show; the step
// ends on a press of the lifted button (button steps) or a tap on the mask once its count-down
// has run (text steps). Steps chain through nextStep.
//
// A step goes: waiting (waitTime; mask hidden, blocker emptyClick shown) -> shown, not yet
// clickable (text count-down, drag demonstration) -> clickable -> completed. Every guide path is
// below startPath.
//
// Guards: a step number without a row, a button step whose object or button is missing, and a
// text step that waits for a drag demonstration it does not have close the panel and end the
// sequence (isInGuide false, guideData none), so nothing is left covering the screen. A lifted
// object goes back under its old parent at its old local position, scale and sibling place.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/UDataGuide.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/UPanelBase.h"

class NoticeGuide : public UPanelBase<NoticeGuide> {
public:
    static constexpr const char* C_Name = "NoticeGuide";
    static constexpr const char* startPath = "UIScene/Canvas/";

    // --- layout
    engine::Ref<engine::Text> describeTxt;
    engine::Ref<engine::Transform> guideParent;
    engine::Ref<engine::Transform> fingerTran;
    engine::Ref<engine::Transform> txtBgTran;
    engine::Ref<engine::Image> bgImg;
    engine::Ref<engine::Text> tipsTxt;
    engine::Ref<engine::Button> emptyClick;
    engine::Ref<engine::GameObject> effectObj1;
    engine::Ref<engine::GameObject> effectObj2;
    engine::Ref<engine::Transform> foodParentTran;
    float disPlayTime = 2;
    float textGuideWaitTime = 3;

    // --- state of the step shown
    engine::Ref<engine::Transform> oldParentTran1, oldParentTran2;
    engine::Ref<engine::Transform> path1Tran, path2Tran;
    engine::Ref<engine::Button> clickBtn;
    engine::Ref<engine::GameObject> foodStuffObj;
    engine::Ref<engine::GameObject> modelObj;  // no use
    bool isCanClick = true;
    int curStep = 0;
    engine::Vector3 tran1Scale{1, 1, 1};
    engine::Vector3 tran1Pos;
    const UDataGuide* guideStep = nullptr;
    int guideType = 2;
    float initTime = 0;
    float delTime = 0;
    engine::Ref<engine::Text> guidePrefabTxt;
    std::function<void()> GuideEndFunc;
    std::string roleName;  // no use
    // The steps completed in this walk, and the step the last of them leads to (0 once the walk
    // ended): a Show of that step goes on with the walk, any other starts a new one. A walk that
    // leads back to a step of its own ends there, logged.
    std::vector<int> walkSteps;
    int walkNext = 0;

    // Opens the panel for this step (hiding and opening again runs the opening steps again).
    static void Show(int step, std::function<void()> OnGuideEnd = nullptr);
    // The panel exists and is active and enabled.
    static bool IsShow();
    static bool IsShown() { return IsShow(); }

    // Where the finger's tip points, in reference units: its child "Tip", a point of the finger's
    // picture; none while the finger is hidden. A player presses a button step there.
    std::optional<engine::Vector2> FingerTip() const;

    // Listener added to the step's button.
    void clickEvent();
    // A tap on the dark mask; also the back key.
    void OnBlackBgClilck();
    void OnESCClick() { OnBlackBgClilck(); }
    void CreateModel(const UDataGuide* guideData) { (void)guideData; }
    void CheckShowGuide() {}

protected:
    void _Awake() override;
    void _OnEnable() override;
    void Update() override;

private:
    void ShowGuide(const UDataGuide* row);
    void SetFingerPos(engine::Vector3 point);
    void SetPath1Tran(const UDataGuide* row);
    void SetPath2Tran(const UDataGuide* row);
    void ResetTran();
    void GuideStepComplete();
    // The guard: the panel closes and the sequence ends, nothing lifted stays.
    void EndBroken(const std::string& why);
    void TextCountDown(float dt);
    void SetTipsText(const std::string& text);
    void SetButtonsEnabled(bool enabled);
    void Close();

    int clickListener_ = 0;
    int path1Sibling_ = 0;
    bool path1HadParent_ = false, path2HadParent_ = false;
    engine::Vector3 liftedPos_;  // the highlighted object's local position under guideParent
};
