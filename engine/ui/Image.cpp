/*
 * Turns a sprite, or a flat colour without one, into the coloured, textured vertices of a rect.
 * OnPopulateMesh works out the sprite's UV range and the aspect-fitted rect, then passes both to a
 * single quad, AddSliced or AddFilled, so those helpers never deal with aspect themselves.
 * MeshInputs lists the values that this path reads and has to be kept in step with it. The
 * anonymous helpers supply the angle geometry for radial fills.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Where a ray from c at angle degrees leaves the rect r (c inside or on its edge).
Vector2 RayExit(const Rect& r, Vector2 c, float degrees) {
    // The sine or cosine of a right angle comes out as a tiny non-zero float. From a bottom-left
    // corner at 90 degrees, a slightly negative dx would meet the left edge at distance 0 and the
    // ray would end where it began, hence the snap to zero.
    float dx = std::cos(degrees * kDeg2Rad), dy = std::sin(degrees * kDeg2Rad);
    if (std::fabs(dx) < 1e-6f) dx = 0;
    if (std::fabs(dy) < 1e-6f) dy = 0;
    // The smallest distance to a side the ray heads for wins. If no side bounds it, t goes back to
    // 0 and the result is c.
    float t = 1e30f;
    if (dx > 0) t = std::min(t, (r.xMax() - c.x) / dx);
    if (dx < 0) t = std::min(t, (r.xMin() - c.x) / dx);
    if (dy > 0) t = std::min(t, (r.yMax() - c.y) / dy);
    if (dy < 0) t = std::min(t, (r.yMin() - c.y) / dy);
    if (t > 1e29f) t = 0;
    return {c.x + dx * t, c.y + dy * t};
}

// fmod keeps the sign of its input, so negative results need one more turn: -90 becomes 270, 765
// becomes 45.
float Wrap360(float a) {
    a = std::fmod(a, 360.f);
    return a < 0 ? a + 360.f : a;
}

}  // namespace

TextureRef Image::mainTexture() const {
    if (!sprite) return {};
    return std::shared_ptr<const Sprite>(sprite);
}

// Uses the size of the sprite's own rect, not of the whole texture; without a sprite the size
// stays as it is.
void Image::SetNativeSize() {
    auto* rt = rectTransform();
    if (!rt || !sprite) return;
    rt->SetSize({sprite->rect().width, sprite->rect().height});
}

void Image::OnPopulateMesh(std::vector<UIVertex>& out) {
    auto* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Vector2 uv0{0, 0}, uv1{1, 1};
    // Without a sprite, or with an empty texture, the UVs stay 0 to 1 and the aspect fit is
    // skipped; the size checks also keep the divisions below from dividing by zero.
    if (sprite && sprite->width() > 0 && sprite->height() > 0) {
        Rect sr = sprite->rect();
        float tw = float(sprite->width()), th = float(sprite->height());
        uv0 = {sr.x / tw, sr.y / th};
        uv1 = {sr.xMax() / tw, sr.yMax() / th};
        if (preserveAspect && (type == Type::Simple || type == Type::Filled) && sr.width > 0 && sr.height > 0 &&
            r.width > 0 && r.height > 0) {
            float spriteRatio = sr.width / sr.height, rectRatio = r.width / r.height;
            Vector2 pv = rt->pivot();
            // A 200x100 sprite in a 100x100 rect has ratio 2 against 1, so the height becomes 50;
            // with pivot y 0.5 the spare 50 puts 25 below the image. A narrower sprite shrinks the
            // width in the same way.
            if (spriteRatio > rectRatio) {
                float h = r.width / spriteRatio;
                r.y += (r.height - h) * pv.y;
                r.height = h;
            } else {
                float w = r.height * spriteRatio;
                r.x += (r.width - w) * pv.x;
                r.width = w;
            }
        }
    }
    switch (type) {
        case Type::Sliced: AddSliced(out, r, uv0, uv1); break;
        case Type::Filled: AddFilled(out, r, uv0, uv1); break;
        // Simple and Tiled both end here, but Tiled has skipped the aspect fit above.
        default: AddQuad(out, {r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, uv0, uv1, color); break;
    }
}

// Any new setting that OnPopulateMesh or its helpers read must be added here as well, or a change
// to it will not show in this list.
bool Image::MeshInputs(std::vector<uint32_t>& out) const {
    if (typeid(*this) != typeid(Image)) return false;  // a subclass may read more
    auto* rt = rectTransform();
    if (!rt) return false;
    Rect r = rt->rect();
    Vector2 pv = rt->pivot();
    PutFloats(out, {r.x, r.y, r.width, r.height, pv.x, pv.y, color.r, color.g, color.b, color.a, fillAmount});
    // The three flags share one word, one bit each: clockwise and preserveAspect without
    // fillCenter give 1 + 4 = 5.
    out.insert(out.end(), {uint32_t(type), uint32_t(fillMethod), uint32_t(fillOrigin),
                           uint32_t(fillClockwise) | uint32_t(fillCenter) << 1 | uint32_t(preserveAspect) << 2});
    PutPointer(out, sprite.get());
    if (sprite) {
        // The pointer alone would not show a change made inside the same sprite object, so the
        // values read from it are listed too.
        Rect sr = sprite->rect();
        Vector4 b = sprite->border();
        PutFloats(out, {sr.x, sr.y, sr.width, sr.height, b.x, b.y, b.z, b.w, float(sprite->width()), float(sprite->height())});
    }
    return true;
}

void Image::AddSliced(std::vector<UIVertex>& out, Rect r, Vector2 uv0, Vector2 uv1) const {
    Vector4 b = sprite ? sprite->border() : Vector4{};
    // A missing sprite gets a zero border and returns here, which is why the code below can use
    // sprite without a check.
    if (b.x <= 0 && b.y <= 0 && b.z <= 0 && b.w <= 0) {
        AddQuad(out, {r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, uv0, uv1, color);
        return;
    }
    float tw = float(std::max(1, sprite->width())), th = float(std::max(1, sprite->height()));
    // Borders shrink together when the rect is smaller than they are.
    float sx = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1.f;
    // Borders of 20 and 20 in a height of 30 scale by 0.75 to 15 each, leaving no middle. The UV
    // cuts below keep the full border, so the border art is squeezed, not cropped.
    float sy = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1.f;
    float xs[4] = {r.xMin(), r.xMin() + b.x * sx, r.xMax() - b.z * sx, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b.y * sy, r.yMax() - b.w * sy, r.yMax()};
    float us[4] = {uv0.x, uv0.x + b.x / tw, uv1.x - b.z / tw, uv1.x};
    float vs[4] = {uv0.y, uv0.y + b.y / th, uv1.y - b.w / th, uv1.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // Drops cells with no area, such as the column of a zero border or a middle used up by
            // shrunken borders.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            AddQuad(out, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color);
        }
}

void Image::AddFilled(std::vector<UIVertex>& out, Rect r, Vector2 uv0, Vector2 uv1) const {
    float amount = Mathf::Clamp01(fillAmount);
    // An empty fill adds no vertices, and the size test protects the divisions in uvAt.
    if (amount <= 0 || r.width <= 0 || r.height <= 0) return;
    // Maps a point of the rect to its UV, so a partial fill crops the sprite and does not squeeze
    // it.
    auto uvAt = [&](Vector2 p) {
        return Vector2{Mathf::LerpUnclamped(uv0.x, uv1.x, (p.x - r.x) / r.width),
                       Mathf::LerpUnclamped(uv0.y, uv1.y, (p.y - r.y) / r.height)};
    };
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Vector2 a{r.xMin(), r.yMin()}, b{r.xMax(), r.yMax()};
        if (fillMethod == FillMethod::Horizontal) {
            // Only origin 1 fills from the far side; any other value counts as 0 here, unlike the
            // clamped radial origins.
            if (fillOrigin == 1) a.x = b.x - r.width * amount;
            else b.x = a.x + r.width * amount;
        } else {
            if (fillOrigin == 1) a.y = b.y - r.height * amount;
            else b.y = a.y + r.height * amount;
        }
        AddQuad(out, a, b, uvAt(a), uvAt(b), color);
        return;
    }

    // Radial: a fan from the centre over the swept part of the rect's outline.
    int origin = std::clamp(fillOrigin, 0, 3);
    Vector2 c;
    float lo = 0, span = 360;  // the angular range the fill may cover, counter-clockwise from lo
    if (fillMethod == FillMethod::Radial90) {
        static const float kLo[4] = {0, 270, 180, 90};
        Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        c = corners[origin];
        lo = kLo[origin];
        span = 90;
    } else if (fillMethod == FillMethod::Radial180) {
        static const float kLo[4] = {0, 270, 180, 90};
        Vector2 mids[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
        c = mids[origin];
        lo = kLo[origin];
        span = 180;
    } else {
        static const float kStart[4] = {270, 0, 90, 180};
        c = r.center();
        lo = kStart[origin];
        span = 360;
    }
    float sweep = span * amount;
    // Clockwise fills start at the far end of the range and run backwards. Radial360 from the
    // bottom starts at 270 + 360 = 630, and amount 0.25 sweeps 90 degrees down to 540, the left
    // side.
    float start = fillClockwise ? lo + span : lo;
    float dir = fillClockwise ? -1.f : 1.f;

    std::vector<std::pair<float, Vector2>> outline;  // (progress along the sweep, point)
    outline.emplace_back(0.f, RayExit(r, c, start));
    Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (Vector2 k : corners) {
        Vector2 d = k - c;
        // For Radial90 the centre is itself a corner, and a zero vector has no usable angle.
        if (std::fabs(d.x) < 1e-4f && std::fabs(d.y) < 1e-4f) continue;
        float angle = std::atan2(d.y, d.x) * kRad2Deg;
        float progress = Wrap360((angle - start) * dir);
        // Keeps corners strictly inside the sweep; one lying on the start or end ray would only
        // add an empty triangle. In the quarter fill above, a square's bottom-left corner has
        // progress 45 and stays, giving two triangles.
        if (progress > 1e-3f && progress < sweep - 1e-3f) outline.emplace_back(progress, k);
    }
    // Corners were gathered in a fixed order, but the fan needs them in sweep order. The start
    // point stays first and the end point is added after sorting.
    std::sort(outline.begin() + 1, outline.end(), [](auto& a, auto& b) { return a.first < b.first; });
    outline.emplace_back(sweep, RayExit(r, c, start + dir * sweep));

    Vector2 uc = uvAt(c);
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
        Vector2 p = outline[i].second, q = outline[i + 1].second;
        out.push_back({{c.x, c.y, 0}, color, uc});
        out.push_back({{p.x, p.y, 0}, color, uvAt(p)});
        out.push_back({{q.x, q.y, 0}, color, uvAt(q)});
    }
}

// Inside this block type is the registration object, not the Image::type member.
ENGINE_REGISTER(Image, Graphic) {
    type.Field("sprite", &Image::sprite);
    // "type" names the component in a description, so the image kind is "imageType" there.
    type.Field("imageType", &Image::type);
    type.Field("fillMethod", &Image::fillMethod);
    type.Field("fillAmount", &Image::fillAmount);
    type.Field("fillOrigin", &Image::fillOrigin);
    type.Field("fillClockwise", &Image::fillClockwise);
    type.Field("fillCenter", &Image::fillCenter);
    type.Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace engine
