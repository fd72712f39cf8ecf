/*
 * Handles the story panel's opening, its role model and the tap that moves past a page. Show opens
 * the panel and stores the two callbacks, which OnDescribeClick later calls. CreatModel keeps one
 * model at a time and uses roleName to tell whether it can be reused.
 */
#include "screens/StoryUI.h"

#include "data/DataManagerGuide.h"
#include "engine/core/Assets.h"
#include "engine/core/TypeRegistry.h"
#include "framework/TavroLog.h"
#include "framework/UPanelManager.h"
#include "screens/NoticeGuide.h"
#include "screens/StoryDataManager.h"

void StoryUI::Show(int step, std::function<void()> onStoryEnd, std::function<void()> onNoticeEnd) {
    (void)step;
    UPanelManager* mgr = UPanelManager::Instance();
    if (!mgr) return;
    mgr->OpenPanel(C_NAME);
    engine::GameObject* go = mgr->GetPanel(C_NAME);
    if (StoryUI* panel = go ? go->GetComponent<StoryUI>() : nullptr) {
        // The callbacks are set after opening and replace those of an earlier showing, even when
        // the new ones are empty.
        panel->OnStoryEnd = std::move(onStoryEnd);
        panel->OnNoticeEnd = std::move(onNoticeEnd);
    }
}

void StoryUI::_Awake() { transform()->SetLocalPosition({0, 0, -1200}); }

void StoryUI::CreatModel(const std::string& modelName, engine::Transform* modelTran) {
    if (modelName.empty()) return;
    // The same role is moved to the new parent instead of being loaded again. Its local pose is
    // reset so that nothing from its former place remains.
    if (modelName == roleName && modelObj) {
        modelObj->transform()->SetParent(modelTran, false);
        modelObj->transform()->SetLocalPosition({0, 0, 0});
        modelObj->transform()->SetLocalRotation(engine::Quaternion::Identity());
        modelObj->transform()->SetLocalScale({1, 1, 1});
        return;
    }
    if (modelObj) engine::Object::Destroy(modelObj.get());
    modelObj = nullptr;
    // The name is cleared before loading, so after a failed load roleName does not claim a model
    // that is not there.
    roleName.clear();
    const engine::GameObject* prefab = engine::Assets::Load(kModelPath + modelName);
    if (!prefab) return;
    modelObj = engine::Instantiate(prefab, modelTran);
    roleName = modelName;
}

void StoryUI::OnDescribeClick() {
    if (!storyData) {
        TavroLog::Error("剧情数据查找不到");
        return;
    }
    // The page is held locally because OnStoryEnd may change storyData while the rest of this
    // method still needs the tapped page.
    const UDataStory* page = storyData;
    if (page->record) {
        StoryDataManager::Instance().RecorvedStoryId(page->recordId);
        if (OnStoryEnd) OnStoryEnd();
    }
    // A page with a successor leaves the panel open; only the last page goes on to the guide and
    // the hiding.
    if (page->nextStoryId > 0) return;
    // Only a guide ahead of the player's progress starts: guideId 5 runs at step 3 but not at step
    // 5. A given OnNoticeEnd takes the place of NoticeGuide::Show.
    if (page->guideId > 0 && DataManagerGuide::GetGuideStep() < page->guideId) {
        if (OnNoticeEnd) OnNoticeEnd();
        else NoticeGuide::Show(page->guideId, nullptr);
    }
    HidePanelSelf(false);
}

ENGINE_REGISTER(StoryUI, UVisualPanel) {
    type.Field("leftParent", &StoryUI::leftParent);
    type.Field("rightParent", &StoryUI::rightParent);
    type.Field("bgImg", &StoryUI::bgImg);
    type.Field("leftKuanObj", &StoryUI::leftKuanObj);
    type.Field("rightKuanObj", &StoryUI::rightKuanObj);
    type.Field("leftRichTxt", &StoryUI::leftRichTxt);
    type.Field("rightRichTxt", &StoryUI::rightRichTxt);
    type.Method("OnDescribeClick", &StoryUI::OnDescribeClick);
}
