/*
 * Keeps three references to one pooled model: the object, its transform and its control. ShowModel
 * fills them, SetModelParent hands the object back and clears them, and the requests in between go
 * through them after a null check.
 */
#include "level/npc/NPCModelVO.h"

#include "data/DataManagerNPC.h"
#include "framework/TavroLog.h"
#include "level/npc/NpcModelMgr.h"

NPCModelVO::NPCModelVO(int id) : id_(id), data_(DataManagerNPC::GetNPC(id)) {}

void NPCModelVO::ShowModel(engine::Transform* seat, int bgSortOrder) {
    if (!data_) {
        TavroLog::Error("顾客数据为空,无法显示模型:", id_);
        return;
    }
    // A model still held here is not handed back first, so SetModelParent has to come before a
    // second ShowModel.
    engine::GameObject* model = NpcModelMgr::Instance().ShowNpcModel(seat, data_->prefab);
    modelObj_ = model;
    modelTrans_ = model ? model->transform() : nullptr;
    // Cleared before the checks, so a failed or childless model cannot leave the previous model's
    // control in use.
    modelControl_ = nullptr;
    if (!model) return;
    model->transform()->SetLocalScale({1, 1, 1});
    if (!model->children().empty()) {
        engine::GameObject* first = model->children().front().get();
        NPCModelControl* control = first->GetComponent<NPCModelControl>();
        modelControl_ = control ? control : first->AddComponent<NPCModelControl>();
    } else {
        TavroLog::Error("顾客模型没有子节点:", data_->prefab);
    }
    SetModelOrderInLayer(bgSortOrder + kPlacedOrder);
}

void NPCModelVO::SetModelParent() {
    if (engine::GameObject* model = modelObj()) NpcModelMgr::Instance().InitNpcModelParent(model);
    modelObj_ = nullptr;
    modelTrans_ = nullptr;
    modelControl_ = nullptr;
}

void NPCModelVO::SetModelOrderInLayer(int order) {
    if (NPCModelControl* control = modelControl()) control->SetNPCOrlderLayer(order);
}

void NPCModelVO::SkeletonAnimChange(const std::string& name, bool loop) {
    if (NPCModelControl* control = modelControl()) control->PlaySkeletonAnim(name, loop);
}

void NPCModelVO::PlayFaceEmoji(const std::string& face) {
    if (NPCModelControl* control = modelControl()) control->PlayFaceEmoji(face);
}

void NPCModelVO::SetModelRoate() {
    // Sets a fixed scale instead of negating the current one, so calling it every frame does not
    // flip the model back and forth.
    if (engine::Transform* root = modelTrans()) root->SetLocalScale({-1, 1, 1});
}
