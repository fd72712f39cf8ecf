#pragma once
// NPCModelControl: joins the customer logic to its model. The logic asks for a body animation, a
// face and a drawing order; the model's own animation component (SkeletonAnimManager) stored
// the callbacks that do it. A request with no callback stored does nothing, so a model without
// an animation component simply stays as it is.
#include <functional>
#include <string>

#include "engine/core/Component.h"

class NPCModelControl : public engine::Component {
public:
    using AnimFunc = std::function<void(const std::string& name, bool loop)>;
    using FaceFunc = std::function<void(const std::string& face)>;
    using LayerFunc = std::function<void(int order)>;

    AnimFunc mBackFunc;
    FaceFunc FaceEmojiFunc;
    LayerFunc OrldInLayer;

    void SetSkeletonAnimFunc(AnimFunc func) { mBackFunc = std::move(func); }
    void InitFaceEmoji(FaceFunc func) { FaceEmojiFunc = std::move(func); }
    void InitNPCLayer(LayerFunc func) { OrldInLayer = std::move(func); }

    void PlaySkeletonAnim(const std::string& name, bool loop);
    void PlayFaceEmoji(const std::string& face);
    void SetNPCOrlderLayer(int order);
};
