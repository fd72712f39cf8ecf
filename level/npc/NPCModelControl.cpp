/*
 * Forwards each request to its stored std::function, testing it first because calling an empty one
 * throws std::bad_function_call.
 */
#include "level/npc/NPCModelControl.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER(NPCModelControl, engine::Component) {}

void NPCModelControl::PlaySkeletonAnim(const std::string& name, bool loop) {
    if (mBackFunc) mBackFunc(name, loop);
}

void NPCModelControl::PlayFaceEmoji(const std::string& face) {
    if (FaceEmojiFunc) FaceEmojiFunc(face);
}

void NPCModelControl::SetNPCOrlderLayer(int order) {
    if (OrldInLayer) OrldInLayer(order);
}
