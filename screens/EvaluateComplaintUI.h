#pragma once
// EvaluateComplaintUI: a five-star rating and complaint form. The game carries it but nothing
// opens it.
//
// Stars: star i is lit when i < currentIndex at each Show. A tap on star `num` (its index) lights
// the stars from currentIndex up to num, or darkens those from the last down to num + 1, one
// every kStarStep seconds; a tap while stars are still changing finishes the earlier change at
// once first, so no star is left half-way. Reasons: a tap on row `num` shows or hides its
// highlight and its tick together.
// Submit stores "NeverRateAgain" = 1, answers the callback, destroys the form, closes the rating
// prompt when it is open and raises the framework tip "Submit Success!". The callback is answered
// (false) at most once per Show, by submit or close. The close button answers and then the
// layout hides the form; the back key does both.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "framework/UPanelBase.h"
#include "kit/CallBack_Void_B.h"

class EvaluateComplaintUI : public UPanelBase<EvaluateComplaintUI> {
public:
    static constexpr const char* c_name = "EvaluateComplaintUI";
    static constexpr const char* kNeverRateAgain = "NeverRateAgain";
    static constexpr float kStarStep = 0.1f;

    static inline engine::Ref<EvaluateComplaintUI> Instance;

    std::vector<engine::Ref<engine::Image>> bgImg;
    std::vector<engine::Ref<engine::Image>> brightStar;
    std::vector<engine::Ref<engine::Image>> GouImg;
    int currentIndex = 1;
    CallBack_Void_B callBack;

    // The stored "NeverRateAgain" (0 when absent).
    static int GPNeverRateAgain();
    static void SetGPNeverRateAgain(int value);

    static void Show(CallBack_Void_B callBack);
    void initFiveStar();
    void OnClickFiveStar(int num);
    void OnClickSelectItem(int num);
    void OnClickSubmit();
    void OnCloseBtnClick();
    void ShowAnim(std::string trigger);

protected:
    void _Awake() override;
    void _OnEnable() override;
    void _OnDisable() override;

private:
    engine::Routine ShowFiveStarAnima(int num);
    // Lights the stars first up to last, or darkens them from first down to last (none when the
    // range runs the other way); indices outside the row are skipped.
    void SetStars(int first, int last, bool lit);
    void SetStar(int index, bool lit);
    void AnswerOnce();

    struct StarChange {
        int first = 0, last = -1;
        bool lit = false;
    };
    engine::RoutineHandle starRoutine_;
    StarChange starChange_;
};
