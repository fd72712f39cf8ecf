#pragma once
// TavroMonoUtil: small transform helpers.
#include <string_view>

#include "engine/core/Transform.h"

class TavroMonoUtil {
public:
    // Local position (0, 0, 0), identity rotation, scale (1, 1, 1). Null: nothing.
    static void ResetLocal(engine::Transform* tr);
    // Puts tr under parent (keeping world placement, as re-parenting does), then resets it, so it
    // ends on the parent's origin with unit scale.
    static void ResetLocal(engine::Transform* tr, engine::Transform* parent);

    // The T of the child at the slash path below tr; null for a null tr, a missing child or a
    // child without T. Never logs.
    template <class T>
    static T* Find(engine::Transform* tr, std::string_view path) {
        engine::Transform* child = FindChild(tr, path);
        return child ? child->gameObject()->GetComponent<T>() : nullptr;
    }
    static engine::Transform* FindChild(engine::Transform* tr, std::string_view path);
};
