/*
 * Plays skeleton animations on components and draws their sprites as textured quads. Enabling a
 * component puts it in a shared list that StepAll walks in the Motion phase, and Step then
 * advances its animation state. Initialize builds skeleton and state from the same data and does
 * its work once unless told to overwrite, so Awake, Step and the accessors can all call it. Draw
 * reads the skeleton as it stands and does no set-up.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>

#include "engine/anim/StepLive.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

std::vector<SkeletonAnimation*>& Live() {
    static auto* live = new std::vector<SkeletonAnimation*>;
    return *live;
}

void StepAll() {
    StepLive(Live(), [](SkeletonAnimation& s) { s.Step(s.unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); });
}

}  // namespace

SkeletonAnimation::~SkeletonAnimation() { std::erase(Live(), this); }

void SkeletonAnimation::SetSkeletonData(const std::string& resourceName) {
    skeletonDataName_ = resourceName;
    // Initialize prefers explicitData_, so it has to go or the new name would be ignored. Before
    // set-up the name is only stored, and Initialize loads it later.
    explicitData_.reset();
    if (initialized_) Initialize(true);
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    explicitData_ = std::move(data);
    skeletonDataName_ = explicitData_ ? explicitData_->name() : std::string();
    if (initialized_) Initialize(true);
}

void SkeletonAnimation::Initialize(bool overwrite) {
    if (initialized_ && !overwrite) return;
    // Set before the work and left set when loading fails, so Step does not try missing data again
    // every frame.
    initialized_ = true;
    std::shared_ptr<const SkeletonData> data = explicitData_;
    if (!data && !skeletonDataName_.empty()) data = SkeletonData::Load(skeletonDataName_);
    skeleton_ = Skeleton(data);
    state_.SetData(data);
    if (!data) return;
    if (!initialSkin.empty()) skeleton_.SetSkin(initialSkin);
    if (!initialAnimation.empty()) state_.SetAnimation(0, initialAnimation, loop);
}

std::string SkeletonAnimation::animationName() const {
    auto current = state_.GetCurrent(0);
    return current ? current->animationName() : std::string();
}

void SkeletonAnimation::SetAnimationName(const std::string& name) {
    // Asking for the current animation leaves it running rather than restarting it, so repeated
    // calls are harmless; a changed loop field alone has no effect here.
    if (animationName() == name) return;
    if (name.empty()) state().ClearTrack(0);
    else state().SetAnimation(0, name, loop);
}

void SkeletonAnimation::Step(float deltaSeconds) {
    Initialize();
    state_.Update(deltaSeconds * timeScale);
}

void SkeletonAnimation::Awake() { Initialize(); }

void SkeletonAnimation::OnEnable() {
    static const bool added = (Engine::AddSystem(FramePhase::Motion, StepAll, 110), true);
    (void)added;
    // A second entry would step the component twice per frame.
    if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
}

void SkeletonAnimation::OnDisable() { std::erase(Live(), this); }

void SkeletonAnimation::Draw(DrawList& list) {
    const bool screenSpace = InScreenSpaceCanvas();
    for (auto& a : skeleton_.VisibleAttachments()) {
        auto sprite = Sprite::Load(a.sprite);
        if (!sprite) sprite = Sprite::Placeholder(a.sprite);  // drawn as a labelled box
        Rect r = sprite->rect();
        float ppu = sprite->pixelsPerUnit();
        Vector2 size{r.width / ppu, r.height / ppu};
        // A 200 x 100 pixel rect at 100 pixels per unit is 2 x 1 units; with pivot (0.5, 0) lo is
        // (-1, 0), which puts the pivot on the object's origin.
        Vector2 lo{-sprite->pivot().x * size.x, -sprite->pivot().y * size.y};
        float tw = float(std::max(1, sprite->width())), th = float(std::max(1, sprite->height()));
        std::vector<UIVertex> quad;
        Graphic::AddQuad(quad, lo, lo + size, {r.x / tw, r.y / th}, {r.xMax() / tw, r.yMax() / th}, Color::White());
        DrawItem& item = list.Add();
        for (auto& v : quad) {
            Vector3 world = transform()->TransformPoint(v.position);
            Vector2 p = screenSpace ? Vector2(world) : list.WorldToReference(world);
            item.vertices.push_back({{p.x, p.y, 0}, v.color, v.uv});
        }
        item.texture = std::shared_ptr<const Sprite>(sprite);
        item.material = sharedMaterial_;
    }
}

ENGINE_REGISTER(SkeletonAnimation, Renderer) {
    type.ReadOnly("skeletonData", [](SkeletonAnimation& s, const Json& j, ReadContext&) {
        if (!j.is_string()) return false;
        s.SetSkeletonData(j.get<std::string>());
        return true;
    });
    type.Field("initialSkin", &SkeletonAnimation::initialSkin);
    type.Field("initialAnimation", &SkeletonAnimation::initialAnimation);
    type.Field("loop", &SkeletonAnimation::loop);
    type.Field("timeScale", &SkeletonAnimation::timeScale);
    type.Field("unscaledTime", &SkeletonAnimation::unscaledTime);
    // The copy sets itself up from the same data (also data made in code) when it wakes.
    type.CopyExtra([](const SkeletonAnimation& s, SkeletonAnimation& d, const CopyMap&) {
        // A source that is not set up, or whose load failed, may have no data to share; then the
        // name goes across and the copy loads by itself.
        if (auto data = s.skeletonData()) d.SetSkeletonData(data);
        else d.SetSkeletonData(s.skeletonDataName());
    });
}

}  // namespace engine
