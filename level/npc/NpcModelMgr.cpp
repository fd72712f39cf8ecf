/*
 * Hands out customer models and takes them back, with the children of one pool node as the store
 * of idle models. The node name is the key: a request looks for a pooled child of that name and
 * loads a new copy only when there is none. Handing a model out moves it under the caller's
 * parent, so a model in use is not found again until it is handed back.
 */
#include "level/npc/NpcModelMgr.h"

#include "engine/core/Assets.h"
#include "framework/TavroLog.h"
#include "framework/TavroMonoUtil.h"

engine::GameObject* NpcModelMgr::ShowNpcModel(engine::Transform* parent, const std::string& name) {
    if (engine::Transform* pool = NpcParent()) {
        for (const auto& child : pool->gameObject()->children()) {
            if (child->name() != name || child->IsDestroyed()) continue;
            engine::GameObject* model = child.get();
            TavroMonoUtil::ResetLocal(model->transform(), parent);
            return model;
        }
    }
    engine::GameObject* asset = engine::Assets::Load(kResourceFolder + name);
    if (!asset) {
        TavroLog::Error("查找不到顾客模型:", name);
        return nullptr;
    }
    engine::GameObject* model = engine::Instantiate(asset, parent);
    // The pool search compares names exactly, so the copy must carry the requested name to be
    // found after its return.
    model->SetName(name);
    TavroMonoUtil::ResetLocal(model->transform(), parent);
    return model;
}

void NpcModelMgr::InitNpcModelParent(engine::GameObject* model) {
    if (!engine::IsAlive(model)) return;
    engine::Transform* pool = NpcParent();
    if (!pool) {
        TavroLog::Error("顾客模型池不存在,模型被销毁:", model->name());
        engine::Object::Destroy(model);
        return;
    }
    TavroMonoUtil::ResetLocal(model->transform(), pool);
}
