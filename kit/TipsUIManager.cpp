/*
 * Shows toasts from a pool of labels. ShowTips builds the text, takes a label from hideList or a
 * new prefab copy, puts it in showList and starts its rise; the tween's completion hides it and
 * moves it back to hideList. A label in use is thus in showList and an idle one in hideList.
 */
#include "kit/TipsUIManager.h"

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/motion/Tweens.h"
#include "framework/TavroMonoUtil.h"
#include "framework/ULanguageManager.h"
#include "framework/UPanelManager.h"

engine::Text* TipsUIManager::TakeLabel() {
    // Idle labels may have been destroyed since they were hidden; those are dropped here until a
    // live one turns up.
    while (!hideList.empty()) {
        engine::Ref<engine::Text> label = hideList.front();
        hideList.pop_front();
        if (engine::IsAlive(label.get())) {
            // A reused toast still stands where its last rise ended, so it goes back to the start.
            ToastOf(label.get())->SetLocalPosition({0, 0, 0});
            return label.get();
        }
    }
    UPanelManager* panels = UPanelManager::Instance();
    engine::GameObject* prefab = panels ? panels->tipsPrefab.get() : nullptr;
    engine::GameObject* root = engine::GameObject::Find(kTipRootPath);
    if (!prefab || !root) {
        engine::Debug::LogError(std::string("提示无法显示：") + (prefab ? "找不到" + std::string(kTipRootPath) : "缺少tipsPrefab"));
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(prefab, root->transform());
    TavroMonoUtil::ResetLocal(copy->transform());
    engine::Text* text = copy->GetComponentInChildren<engine::Text>(true);
    if (!text) engine::Debug::LogError("提示预制体上没有文本");
    return text;
}

void TipsUIManager::ShowTips(const std::string& tips, const std::vector<UFormatArg>& valArr) {
    std::string text = ULanguageManager::GetString(tips);
    if (!valArr.empty()) {
        std::string formatted, error;
        // A failed format is logged and the toast still shows, with its placeholders unfilled.
        if (UStringFormat::Format(text, valArr, formatted, &error)) text = std::move(formatted);
        else engine::Debug::LogError("提示格式错误：" + tips + " " + error);
    }
    engine::Text* label = TakeLabel();
    if (!label) return;
    showList.emplace_back(label);
    label->text = text;
    engine::Transform* toast = ToastOf(label);
    toast->gameObject()->SetActive(true);
    // Completion hides the oldest live label rather than its own. This relies on every rise
    // lasting kRiseSeconds; with mixed durations the wrong toast would be hidden.
    engine::Tweens::DoLocalMoveY(toast, kRiseY, kRiseSeconds).OnComplete([] {
        TipsUIManager& self = Instance();
        while (!self.showList.empty()) {
            engine::Ref<engine::Text> first = self.showList.front();
            self.showList.pop_front();
            if (!engine::IsAlive(first.get())) continue;
            self.hideList.push_back(first);
            ToastOf(first.get())->gameObject()->SetActive(false);
            break;
        }
    });
}

engine::Transform* TipsUIManager::ToastOf(engine::Text* label) {
    // Climbs to the child directly under "_TipRoot", a name that must match the end of
    // kTipRootPath.
    engine::Transform* t = label->transform();
    while (t->parent() && t->parent()->gameObject()->name() != "_TipRoot") t = t->parent();
    return t;
}
