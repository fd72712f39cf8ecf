/*
 * Cycles an Image through the names in spriteArr: Start caches the image and resets clock and
 * index, then Update loads one name per elapsed frameSpeed.
 */
#include "framework/SpriteFrameAnim.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "framework/LoadSpriteManager.h"
#include "framework/TavroLog.h"

ENGINE_REGISTER(SpriteFrameAnim, engine::Component) {
    type.Field("frameSpeed", &SpriteFrameAnim::frameSpeed);
    type.Field("spriteArr", &SpriteFrameAnim::spriteArr);
}

void SpriteFrameAnim::Start() {
    img = GetComponent<engine::Image>();
    time = 0;
    spIndex = 0;
    if (spriteArr.empty()) TavroLog::Error("没有填写图片名称");
}

void SpriteFrameAnim::Update() {
    if (spriteArr.empty()) return;
    time += engine::Time::UnscaledDeltaTime();
    if (time < frameSpeed) return;
    time = 0;
    // The wrap sits before the read because the increment below can leave spIndex equal to the
    // size.
    if (spIndex < 0 || spIndex >= int(spriteArr.size())) spIndex = 0;
    LoadSpriteManager::LoadSpriteByName(img.get(), spriteArr[size_t(spIndex)], false);
    ++spIndex;
}
