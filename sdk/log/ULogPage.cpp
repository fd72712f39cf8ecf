/*
 * Ties a screen's visibility to the page stack, from which ULogData::Get takes the page when a
 * caller gives none.
 */
#include "sdk/log/ULogPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "sdk/ULogPageManager.h"

ENGINE_REGISTER(ULogPage, engine::Component) {
    type.Field("pageId", &ULogPage::pageId);
    type.Field("CN_Name", &ULogPage::CN_Name);
}

ULogPage* ULogPage::FindOn(engine::GameObject* object) {
    return object ? object->GetComponentInParent<ULogPage>(true) : nullptr;
}

void ULogPage::OnEnable() {
    if (pageId <= 0) {
        engine::Debug::LogError(gameObject()->name() + " 的界面ID设置为非正数，请检查预制体脚本设置");
        return;
    }
    ULogPageManager::Instance().Add(pageId);
}

void ULogPage::OnDisable() {
    // The same test as in OnEnable, so an id that was never pushed is not removed.
    if (pageId > 0) ULogPageManager::Instance().Remove(pageId);
}
