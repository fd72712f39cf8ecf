#include "framework/TavroCameraFadeAlpha.h"

#include "engine/ui/Overlay.h"

TavroCameraFadeAlpha::TavroCameraFadeAlpha() { SetTexture(engine::Color::White()); }

void TavroCameraFadeAlpha::SetTexture(engine::Color color) {
    // A sprite without an image draws as a flat box in its tint, which is the cover colour.
    texture_ = engine::Sprite::Create("TavroCameraFade", 1, 1);
    textureColor_ = color;
}

void TavroCameraFadeAlpha::SetTexture(std::shared_ptr<const engine::Sprite> texture) {
    texture_ = texture ? std::move(texture) : engine::Sprite::Create("TavroCameraFade", 1, 1);
    textureColor_ = engine::Color::White();
}

void TavroCameraFadeAlpha::OnFade() {
    from = 0;
    to = 1;
}

void TavroCameraFadeAlpha::OnUpdate(float value) { alpha = engine::Mathf::Lerp(from, to, value); }

void TavroCameraFadeAlpha::OnDraw(engine::Rect rect) {
    engine::Color tint = textureColor_ * guiColor;
    tint.a *= alpha;
    engine::Overlay::DrawTexture(rect, texture_, tint);
}
