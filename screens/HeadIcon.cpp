/*
 * Fills one selectable picture cell: index 3 loads the sprite "head3", and an unset image or frame
 * reference is skipped without error.
 */
#include "screens/HeadIcon.h"

#include <string>

#include "engine/core/TypeRegistry.h"
#include "framework/LoadSpriteManager.h"

void HeadIcon::Init(int index, bool chosen) {
    if (headIconImg) LoadSpriteManager::LoadSpriteByName(headIconImg.get(), "head" + std::to_string(index), false);
    if (chooseBg) chooseBg->SetActive(chosen);
}

ENGINE_REGISTER(HeadIcon, engine::Component) {
    type.Field("chooseBg", &HeadIcon::chooseBg);
    type.Field("headIconImg", &HeadIcon::headIconImg);
}
