/*
 * Runs a rating form whose star row is changed by a coroutine and whose opener is answered through
 * a stored callback. Show redraws the row and stores the callback. A star tap records its range in
 * starChange_, which lets the next tap complete it before starting its own. Submit and close both
 * answer through AnswerOnce, so whichever comes first uses the callback up.
 */
#include "screens/EvaluateComplaintUI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "framework/UPanelManager.h"
#include "framework/UPlayerUtils.h"
#include "kit/OpenPanel.h"
#include "screens/GPCommentUI.h"

int EvaluateComplaintUI::GPNeverRateAgain() { return UPlayerUtils::GetInt(kNeverRateAgain, 0); }

void EvaluateComplaintUI::SetGPNeverRateAgain(int value) { UPlayerUtils::Save(kNeverRateAgain, value); }

void EvaluateComplaintUI::Show(CallBack_Void_B callBack) {
    EvaluateComplaintUI* ui = OpenPanel<EvaluateComplaintUI>(c_name);
    // If the panel can't be opened, the callback is dropped without being answered.
    if (!ui) return;
    ui->initFiveStar();
    ui->callBack = std::move(callBack);
}

void EvaluateComplaintUI::_Awake() { Instance = this; }

// The back key is set at each show, since each hide clears it (a form shown again would otherwise
// close by the back key without answering). The close button's layout hides the form after
// OnCloseBtnClick; the back key does both.
void EvaluateComplaintUI::_OnEnable() {
    // The closure keeps a Ref and tests it at the key press, so it does not reach a form destroyed
    // in the meantime.
    engine::Ref<EvaluateComplaintUI> self = this;
    SetSpecialBackFunction([self] {
        if (EvaluateComplaintUI* ui = self.get(); engine::IsAlive(ui)) {
            ui->OnCloseBtnClick();
            ui->HidePanelSelf(false);
        }
    });
}

void EvaluateComplaintUI::_OnDisable() {
    SetSpecialBackFunction(nullptr);
    HidePanelSelf(false);
}

// A star change still running is stopped first, or it would go on switching stars after the
// redraw. With the default currentIndex of 1 only star 0 is lit.
void EvaluateComplaintUI::initFiveStar() {
    if (starRoutine_) StopCoroutine(starRoutine_);
    starRoutine_ = {};
    for (int i = 0; i < int(brightStar.size()); ++i)
        if (engine::Image* star = brightStar[i].get()) star->gameObject()->SetActive(i < currentIndex);
    engine::Debug::Log("初始化");
}

void EvaluateComplaintUI::SetStars(int first, int last, bool lit) {
    for (int i = first; lit ? i <= last : i >= last; i += lit ? 1 : -1) SetStar(i, lit);
}

void EvaluateComplaintUI::SetStar(int index, bool lit) {
    if (index >= 0 && index < int(brightStar.size()) && brightStar[index]) brightStar[index]->gameObject()->SetActive(lit);
}

void EvaluateComplaintUI::OnClickFiveStar(int num) {
    // The handle is set only while a change is under way. Its whole range is applied again, which
    // does no harm to stars already switched, and this must come before the new routine overwrites
    // starChange_.
    if (starRoutine_) {
        StopCoroutine(starRoutine_);
        SetStars(starChange_.first, starChange_.last, starChange_.lit);
    }
    starRoutine_ = StartCoroutine(ShowFiveStarAnima(num));
}

// Picks the range, then switches one star per step. With five stars and currentIndex 1, a tap on 3
// lights 1, 2, 3; a tap on 1 after that darkens 4, 3, 2. A tap on the current index takes the
// darkening branch. min and max keep the range inside the row even if num is not.
engine::Routine EvaluateComplaintUI::ShowFiveStarAnima(int num) {
    const int last = int(brightStar.size()) - 1;
    if (currentIndex < num) {
        starChange_ = {currentIndex, std::min(num, last), true};
        currentIndex = num;
    } else {
        currentIndex = num;
        starChange_ = {last, std::max(num + 1, 0), false};
    }
    const StarChange change = starChange_;
    for (int i = change.first; change.lit ? i <= change.last : i >= change.last; i += change.lit ? 1 : -1) {
        SetStar(i, change.lit);
        co_await engine::WaitForSeconds{kStarStep};
    }
    // Marks the change as finished, so the next tap does not apply it again.
    starRoutine_ = {};
}

void EvaluateComplaintUI::OnClickSelectItem(int num) {
    // The two lists are filled separately, so the index is checked against both, and a row lacking
    // either image is refused before anything is switched.
    if (num < 0 || num >= int(bgImg.size()) || num >= int(GouImg.size()) || !bgImg[num] || !GouImg[num]) {
        engine::Debug::LogError("没有这个选项：" + std::to_string(num));
        return;
    }
    // The highlight alone decides the new state and the tick follows it, so the two come out equal
    // even if they differed before.
    const bool show = !bgImg[num]->gameObject()->activeSelf();
    bgImg[num]->gameObject()->SetActive(show);
    GouImg[num]->gameObject()->SetActive(show);
}

void EvaluateComplaintUI::AnswerOnce() {
    if (!callBack) return;
    // The callback is taken out and cleared before it runs, so if it leads back to submit or
    // close, there is nothing left to answer.
    CallBack_Void_B answer = std::move(callBack);
    callBack = nullptr;
    answer(false);
}

void EvaluateComplaintUI::OnClickSubmit() {
    engine::Debug::Log("提交！");
    // Answering comes before HidePanelSelf(true), so the callback runs before the form is told to
    // destroy itself.
    AnswerOnce();
    SetGPNeverRateAgain(1);
    HidePanelSelf(true);
    // The rating prompt is closed only while it is open; a destroyed one reads null.
    if (GPCommentUI* prompt = GPCommentUI::Instance.get(); engine::IsAlive(prompt) && prompt->gameObject()->activeInHierarchy())
        prompt->OnClose();
    if (UPanelManager* panels = UPanelManager::Instance()) panels->ShowTips("Submit Success!");
}

void EvaluateComplaintUI::OnCloseBtnClick() { AnswerOnce(); }

void EvaluateComplaintUI::ShowAnim(std::string) {}

ENGINE_REGISTER(EvaluateComplaintUI, UVisualPanel) {
    type.Field("bgImg", &EvaluateComplaintUI::bgImg);
    type.Field("brightStar", &EvaluateComplaintUI::brightStar);
    type.Field("GouImg", &EvaluateComplaintUI::GouImg);
    type.Field("currentIndex", &EvaluateComplaintUI::currentIndex);
    type.Method("OnClickFiveStar", &EvaluateComplaintUI::OnClickFiveStar);
    type.Method("OnClickSelectItem", &EvaluateComplaintUI::OnClickSelectItem);
    type.Method("OnClickSubmit", &EvaluateComplaintUI::OnClickSubmit);
    type.Method("OnCloseBtnClick", &EvaluateComplaintUI::OnCloseBtnClick);
    type.Method("ShowAnim", &EvaluateComplaintUI::ShowAnim);
}
