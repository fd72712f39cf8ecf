/*
 * Finds sprites by name and puts them on pictures. The public setters check their target, fetch
 * through LoadSprite and assign only on success, so a failed lookup never blanks a picture.
 * LoadSprite does the logging for the lookup, which is why its callers return silently.
 * ChangeSpriteGray stands apart and touches only colour or material.
 */
#include "framework/LoadSpriteManager.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/services/Resources.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"

bool LoadSpriteManager::LoadSprite(const std::string& spName, std::shared_ptr<engine::Sprite>& out) {
    if (spName.empty()) {
        engine::Debug::LogError("需要加载的Sprite名称错误：" + spName);
        return false;
    }
    const std::string path = spritePath + spName;
    // The resolved file's extension decides the kind of resource: .json is loaded as a layout
    // object, anything else as an image.
    auto file = engine::Resources::ResolvePath(path);
    if (file && file->extension() == ".json") {
        engine::GameObject* go = engine::Assets::Load(path);
        // A layout that fails to load falls through to the shared error at the end, as does an
        // image that gives no sprite.
        if (go) {
            auto* renderer = go->GetComponent<engine::SpriteRenderer>();
            if (!renderer) {
                engine::Debug::LogError("当前对象没有绑定  SpriteRenderer:" + go->name() + " (GameObject)");
                return false;
            }
            out = renderer->sprite;
            return true;
        }
    } else if (file) {
        if (auto sprite = engine::Sprite::Load(path)) {
            out = std::move(sprite);
            return true;
        }
    }
    engine::Debug::LogError("该路径下加载不到图片：" + path);
    return false;
}

void LoadSpriteManager::LoadSpriteByName(engine::Image* img, const std::string& spName, bool isSnap) {
    if (!engine::IsAlive(img)) {
        engine::Debug::LogError("需要赋值的Image为空");
        return;
    }
    std::shared_ptr<engine::Sprite> sprite;
    if (!LoadSprite(spName, sprite)) return;
    img->sprite = sprite;
    if (isSnap) img->SetNativeSize();
}

void LoadSpriteManager::LoadSpriteByName(engine::SpriteRenderer* img, const std::string& spName) {
    if (!engine::IsAlive(img)) {
        engine::Debug::LogError("需要赋值的Image为空");
        return;
    }
    std::shared_ptr<engine::Sprite> sprite;
    if (!LoadSprite(spName, sprite)) return;
    img->sprite = sprite;
}

void LoadSpriteManager::LoadSpriteSetWidth(engine::Image* img, const std::string& spName, bool isSnap, bool isHightNative,
                                           float width) {
    if (!engine::IsAlive(img)) {
        engine::Debug::LogError("需要赋值的Image为空");
        return;
    }
    std::shared_ptr<engine::Sprite> sprite;
    if (!LoadSprite(spName, sprite)) return;
    img->sprite = sprite;
    // A layout's renderer may hold no sprite; the picture has then been emptied, and there is no
    // rect to take a size from.
    if (!sprite) return;
    // Native size wins: with isSnap set, isHightNative and width are not used.
    if (isSnap) {
        img->SetNativeSize();
        return;
    }
    auto* rt = img->rectTransform();
    if (!isHightNative || !rt) return;
    float w = sprite->rect().width, h = sprite->rect().height;
    // Equal sides keep this square; otherwise one of the next two lines replaces it. At width 80,
    // a 100 x 50 sprite gives 80 / 100 * 50 = 40 for the height, and a 50 x 100 sprite gives 50 *
    // 80 / 100 = 40 for the width.
    engine::Vector2 size{width, width};       // square
    if (w > h) size = {width, width / w * h};  // wide: the width is the longer side
    if (w < h) size = {w * width / h, width};  // tall
    rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
    rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
}

void LoadSpriteManager::ChangeSpriteGray(engine::Image* img, bool isGray, bool justColor) {
    if (!engine::IsAlive(img)) {
        engine::Debug::LogError("图片为空");
        return;
    }
    // The two modes are independent: colour mode leaves the material alone and the other leaves
    // the colour alone, so grey must be undone with the same justColor it was set with.
    if (justColor) {
        img->color = isGray ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color::White();
        return;
    }
    // The shared grey material: every greyed picture draws with the same one, nothing is made per call.
    img->material = isGray ? engine::Material::Grey() : nullptr;
}
