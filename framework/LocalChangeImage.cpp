/*
 * Uses a language text as a sprite name. The choice is made once, on waking, so a later language
 * change leaves the picture as it is.
 */
#include "framework/LocalChangeImage.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "framework/LoadSpriteManager.h"
#include "framework/LocalizationManager.h"

ENGINE_REGISTER(LocalChangeImage, engine::Component) { type.Field("ImageLocalName", &LocalChangeImage::ImageLocalName); }

void LocalChangeImage::Awake() {
    auto* img = GetComponent<engine::Image>();
    LoadSpriteManager::LoadSpriteByName(img, LocalizationManager::Instance().GetLocalizationText(ImageLocalName), false);
}
