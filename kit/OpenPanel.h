#pragma once
// OpenPanel<T>(name): opens the named panel through the scene's panel manager and returns its T,
// or null (logged) when there is no manager or the layout has no T. What every static Show of a
// window starts with.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/UPanelManager.h"

template <class T>
T* OpenPanel(const std::string& name) {
    UPanelManager* mgr = UPanelManager::Instance();
    if (!mgr) {
        engine::Debug::LogError("打开" + name + "失败：找不到UPanelManager");
        return nullptr;
    }
    mgr->OpenPanel(name);
    engine::GameObject* go = mgr->GetPanel(name);
    T* panel = go ? go->GetComponent<T>() : nullptr;
    if (go && !panel) engine::Debug::LogError(name + "上没有面板脚本");
    return panel;
}
