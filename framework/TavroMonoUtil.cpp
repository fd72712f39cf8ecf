/*
 * Null-tolerant transform helpers: the two-argument ResetLocal finishes through the one-argument
 * form, and FindChild does the lookup for the Find template.
 */
#include "framework/TavroMonoUtil.h"

#include "engine/core/GameObject.h"

void TavroMonoUtil::ResetLocal(engine::Transform* tr) {
    if (!tr) return;
    tr->SetLocalPosition({0, 0, 0});
    tr->SetLocalRotation(engine::Quaternion::Identity());
    tr->SetLocalScale({1, 1, 1});
}

void TavroMonoUtil::ResetLocal(engine::Transform* tr, engine::Transform* parent) {
    if (!tr) return;
    // Parent first: keeping the world placement rewrites the local values, which the reset must
    // then overwrite.
    tr->SetParent(parent, true);
    ResetLocal(tr);
}

engine::Transform* TavroMonoUtil::FindChild(engine::Transform* tr, std::string_view path) {
    if (!tr) return nullptr;
    return tr->Find(path);
}
