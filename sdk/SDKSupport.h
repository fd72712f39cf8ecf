#pragma once
// SDKSupport: the game's registration with the publisher SDK bridge, on a kept object of the boot
// scene. When made it keeps its object across scene loads, becomes `instance`, makes the game's data
// bridge (DataSuport, registered as UDataSupport::Instance) and hands the game's tip texts
// (MLangInfo) to the SDK. curLevel and maxLevel are written by the level choice and read by the
// SDK through DataSuport.
#include <memory>
#include <string>
#include <vector>

#include "data/DataSuport.h"
#include "data/MLangInfo.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class SDKSupport : public engine::Component {
public:
    // The live component, null while none exists.
    static SDKSupport* instance();

    int curLevel = 0;  // level number chosen last
    int maxLevel = 0;  // highest level number chosen so far
    std::vector<std::shared_ptr<engine::Sprite>> images;
    std::unique_ptr<DataSuport> dataSuport;

    // Stores the game's currency confirmation dialog in the data bridge; without a component it
    // logs "二次确认框初始化失败" and stores nothing.
    static void initSDK(DataSuport::callback_confirm callback);
    // Shows the sprite of `images` named `name` on `image` (first match); an empty name or no match
    // disables the image.
    void SetSprite(engine::Image* image, const std::string& name) const;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    MLangInfo langInfo_;
};
