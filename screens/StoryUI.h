#pragma once
// StoryUI: the story page panel (the story is switched off: nothing opens it and no page is ever
// loaded, so storyData stays none). A tap on the page text advances the story.
#include <functional>
#include <string>

#include "data/UDataStory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "framework/MyRichText.h"
#include "framework/UPanelBase.h"

class StoryUI : public UPanelBase<StoryUI> {
public:
    static constexpr const char* C_NAME = "StoryUI";
    static constexpr const char* kModelPath = "Players/Guide/";

    engine::Ref<engine::Transform> leftParent, rightParent;
    engine::Ref<engine::Image> bgImg;
    engine::Ref<engine::GameObject> leftKuanObj, rightKuanObj;
    std::function<void()> OnStoryEnd, OnNoticeEnd;
    const UDataStory* storyData = nullptr;
    engine::Ref<MyRichText> leftRichTxt, rightRichTxt;
    std::string roleName;
    engine::Ref<engine::GameObject> modelObj;

    static void Show(int step, std::function<void()> OnStoryEnd, std::function<void()> OnNoticeEnd);
    void InitStoryData(int stepId) { (void)stepId; }
    void CreatModel(const std::string& modelName, engine::Transform* modelTran);
    void OnDescribeClick();

protected:
    void _Awake() override;
};
