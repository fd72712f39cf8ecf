#pragma once
// ABEditorLoad: the editor-only asset loader stub; loads nothing.
#include <memory>
#include <string>

#include "engine/core/Component.h"

class ABEditorLoad : public engine::Component {
public:
    // Always null.
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& /*path*/) {
        return nullptr;
    }
};
