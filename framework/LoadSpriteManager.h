#pragma once
// LoadSpriteManager: sprites by name, from the resources under "LoadSprite/" + name.
//
// A named sprite is an image file ("LoadSprite/coin.png") or a small layout object
// ("LoadSprite/coin.json") whose SpriteRenderer carries the sprite; the engine caches both, so
// every call simply loads again. Every failure is one line in the engine's error log and leaves
// the target as it was; callers get nothing to check:
//   "需要赋值的Image为空"                       null target
//   "需要加载的Sprite名称错误：" + name          empty name
//   "该路径下加载不到图片：LoadSprite/" + name   no such resource
//   "当前对象没有绑定  SpriteRenderer:" + object   a layout object without a SpriteRenderer
#include <memory>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteRenderer.h"

class LoadSpriteManager {
public:
    static constexpr const char* spritePath = "LoadSprite/";

    // Sets img's sprite; with isSnap the picture takes the sprite's pixel size.
    static void LoadSpriteByName(engine::Image* img, const std::string& spName, bool isSnap);
    static void LoadSpriteByName(engine::SpriteRenderer* img, const std::string& spName);
    // Sets img's sprite, then sizes it: isSnap gives the pixel size; else isHightNative keeps the
    // sprite's aspect with its longer side `width` (100 x 50 at 80 gives 80 x 40); else the size
    // stays.
    static void LoadSpriteSetWidth(engine::Image* img, const std::string& spName, bool isSnap, bool isHightNative, float width);
    // Grey: the colour (0.5, 0.5, 0.5, 1) with justColor, else the engine's grey material. Not
    // grey: colour white with justColor, else the default material. A null img logs "图片为空".
    static void ChangeSpriteGray(engine::Image* img, bool isGray, bool justColor);

    // The named sprite; false (logged as above) when there is none. A layout object's renderer
    // may hold no sprite, which is a success with a null sprite.
    static bool LoadSprite(const std::string& spName, std::shared_ptr<engine::Sprite>& out);
};
