#pragma once
// TavroCameraFadeAlpha: the fade as the opacity of a flat cover: alpha runs from `from` to `to`
// (0 to 1, set at each fade start) by the value OnUpdate gets; the cover is drawn over the rect
// tinted with guiColor at opacity alpha.
#include <memory>

#include "engine/ui/Sprite.h"
#include "framework/TavroCameraFadeAction.h"

class TavroCameraFadeAlpha : public TavroCameraFadeAction {
public:
    TavroCameraFadeAlpha();

    float alpha = 0;
    float to = 1;
    float from = 0;
    engine::Color guiColor = engine::Color::White();

    // A 1 x 1 cover of this colour.
    void SetTexture(engine::Color color);
    // The picture as it is (null draws a flat white cover).
    void SetTexture(std::shared_ptr<const engine::Sprite> texture);
    const std::shared_ptr<const engine::Sprite>& texture() const { return texture_; }
    // The cover's own colour (white for a picture).
    engine::Color textureColor() const { return textureColor_; }

    void OnFade() override;
    void OnUpdate(float value) override;
    void OnEnd() override {}
    void OnDraw(engine::Rect rect) override;

private:
    std::shared_ptr<const engine::Sprite> texture_;
    engine::Color textureColor_ = engine::Color::White();
};
