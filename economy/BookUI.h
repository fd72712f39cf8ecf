#pragma once
// BookUI: the recipe book: every dish shown in the book (desplay), two to a spread, ordered by
// the level that unlocks it. An unlocked dish (one that appeared in a level the player started)
// shows its picture, name and description; a locked one the question-mark picture and its
// unlocking level; a dish unlocked since the book last showed its page is revealed with an effect
// and leaves "FoodNewBlockList" as soon as its page shows. The book opens on the spread of the
// first dish waiting to be revealed; a right page past the last dish says "coming soon".
//
// Page turns fade both pages out and in; taps on the arrows are ignored while a turn runs. The
// book is made anew on every opening and destroyed on closing (the button or the back key), which
// runs the opener's action.
#include <functional>
#include <vector>

#include "data/UDataFood.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "framework/UPanelBase.h"

class Popup;

class BookUI : public UPanelBase<BookUI> {
public:
    static constexpr const char* C_NAME = "BookUI";
    static constexpr const char* wenhao = "book_unlock";  // the question-mark picture
    static constexpr float kLocalZ = -500;
    static constexpr float kPictureAfterEffect = 0.5f;  // a revealed dish's pictures, after its effect
    static constexpr float kEffectShown = 1.0f;

    // ---- layout values and references
    float fadeInTime = 0.2f;
    float fadeOutTime = 0.2f;
    float waiTime = 0.3f;
    float effectTime = 1;
    engine::Ref<Popup> popAnim;
    engine::Ref<engine::Image> leftFoodIcon, rightFoodIcon;
    engine::Ref<engine::Image> leftStuffIcon, rightStuffIcon;
    engine::Ref<engine::Text> leftFoodNameTxt, rightFoodNameTxt;
    engine::Ref<engine::Text> leftFoodDesTxt, rightFoodDesTxt;
    engine::Ref<engine::Text> leftPageNum, rightPageNum;
    engine::Ref<engine::Text> leftlevelOpenTxt, rightLevelOpenTxt;
    engine::Ref<engine::GameObject> leftEffectObj, rightEffectObj;
    engine::Ref<engine::GameObject> lectCHangeBtn, rightChangeObj;

    // ---- state
    std::function<void()> OnBackFunc;
    std::vector<const UDataFood*> foodDataList;
    int totleCnt = 0;
    int foodIndex = 0;  // the left page's dish, always even
    bool isCanClick = true;

    static void Show(std::function<void()> OnFunc);
    void OnLeftChangeClick();
    void OnRightChangeClick();
    void OnCloseClick();

    // The dish a page shows now (right: the right page); null for the empty page.
    const UDataFood* ShownDish(bool right) const { return right ? rightDish_ : leftDish_; }

protected:
    void _Awake() override;

private:
    struct Page {
        engine::Image* food;
        engine::Image* stuff;
        engine::Text* name;
        engine::Text* des;
        engine::Text* num;
        engine::Text* levelOpen;
        engine::GameObject* effect;
    };
    Page PageOf(bool right) const;
    void ShowSpread(bool fade);
    void ShowPages();
    void ShowPage(bool right, int index, int pageNumber);
    void Reveal(bool right, const UDataFood* dish);
    static void LoadPictures(const Page& page, const UDataFood& dish);
    static void Fade(const Page& page, float alpha, float duration);

    const UDataFood* leftDish_ = nullptr;
    const UDataFood* rightDish_ = nullptr;
    bool closing_ = false;
};
