/*
 * Simulates the particles of each enabled system and draws them as quads. StepAll, registered for
 * the Motion phase, gives every live system its scaled or unscaled frame time; Step passes it to
 * Advance, which ages, moves and spawns particles, and Draw reads the result. Two values control
 * this: state_ decides whether time runs at all, emitting_ whether the rate and bursts add
 * particles. A playing system told to stop therefore stays Playing until its last particle dies.
 * Simulate calls Advance directly, without the frame loop.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/StepLive.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/DrawList.h"

namespace engine {

// A burst in a description: {"time": 0, "count": 12}.
template <>
struct FieldTraits<ParticleBurst> {
    static bool Read(const Json& j, ParticleBurst& out, ReadContext&) {
        if (!j.is_object() || !j.contains("count") || !JsonAs(j["count"], out.count)) return false;
        if (j.contains("time") && !JsonAs(j["time"], out.time)) return false;
        return true;
    }
    static void Copy(const ParticleBurst& s, ParticleBurst& d, const CopyMap&) { d = s; }
};

namespace {

// Holds plain pointers without owning them. OnEnable adds a system, and both OnDisable and the
// destructor remove it, so no entry outlives its object.
std::vector<ParticleSystem*>& Live() {
    static auto* live = new std::vector<ParticleSystem*>;
    return *live;
}

void StepAll() {
    StepLive(Live(), [](ParticleSystem& p) { p.Step(p.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); });
}

constexpr double kSimulateStep = 1.0 / 30.0;

}  // namespace

ParticleSystem::~ParticleSystem() { std::erase(Live(), this); }

std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren) {
    if (!withChildren || !gameObject()) return {this};
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (auto* s : Systems(withChildren)) s->PlaySelf();
}

void ParticleSystem::PlaySelf() {
    // Seeds once and then lets the sequence run on across replays. The | 1u matters because the
    // xorshift in NextRandom would return 0 forever from a zero state.
    if (rng_ == 0) rng_ = randomSeed != 0 ? uint32_t(randomSeed) : (uint32_t(InstanceId() * 2654435761u) | 1u);
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    // Already emitting, so the clock is not restarted. A system that is Playing but only letting
    // old particles fade does start again and keeps those particles.
    if (state_ == State::Playing && emitting_) return;
    state_ = State::Playing;
    emitting_ = true;
    fresh_ = true;
    playTime_ = 0;
    rateCarry_ = 0;
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (auto* s : Systems(withChildren)) {
        s->emitting_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s->particles_.clear();
        // With particles left the state stays as it is, so they can live out their time; Advance
        // sets Stopped after the last one.
        if (s->particles_.empty()) s->state_ = State::Stopped;
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (auto* s : Systems(withChildren))
        if (s->state_ != State::Stopped) s->state_ = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    for (auto* s : Systems(withChildren)) {
        s->particles_.clear();
        if (s->state_ == State::Playing && !s->emitting_) s->state_ = State::Stopped;
    }
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    for (auto* s : Systems(withChildren)) {
        if (restart) {
            s->particles_.clear();
            // Stopped makes PlaySelf take its full restart path; from Paused it would merely
            // resume, and while emitting it would return early.
            s->state_ = State::Stopped;
        }
        s->PlaySelf();
        double left = std::max(0.0, double(t) * s->simulationSpeed);
        while (left > 0 && s->state_ == State::Playing) {
            // Long spans are cut into steps of at most 1/30 s: 0.05 s runs as about 0.033 and
            // 0.017.
            double dt = std::min(left, kSimulateStep);
            s->Advance(dt);
            left -= dt;
        }
        if (s->state_ == State::Playing) s->state_ = State::Paused;
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem& s) { return !s.particles_.empty() || s.isEmitting() || (s.isPaused() && s.emitting_); };
    if (alive(*this)) return true;
    if (withChildren && gameObject())
        for (auto* c : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
            if (alive(*c)) return true;
    return false;
}

float ParticleSystem::time() const {
    double e = playTime_ - startDelay;
    if (e <= 0 || duration <= 0) return 0;
    return float(loop ? std::fmod(e, double(duration)) : std::min(e, double(duration)));
}

void ParticleSystem::Emit(int count) {
    if (rng_ == 0) rng_ = randomSeed != 0 ? uint32_t(randomSeed) : (uint32_t(InstanceId() * 2654435761u) | 1u);
    for (int i = 0; i < count && Spawn(); ++i) {}
}

float ParticleSystem::NextRandom() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and below 1.
    return float(rng_ >> 8) / float(1u << 24);
}

bool ParticleSystem::Spawn() {
    if (int(particles_.size()) >= maxParticles) return false;
    // shapeAngle is the spread to either side of straight up: at 30, a random 0.75 gives 15
    // degrees.
    float angle = (NextRandom() * 2 - 1) * shapeAngle * kDeg2Rad;
    Particle p;
    p.velocity = Vector3{std::sin(angle), std::cos(angle), 0} * startSpeed;
    p.remainingLifetime = p.startLifetime = startLifetime;
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
    return true;
}

void ParticleSystem::Step(float deltaSeconds) {
    if (state_ != State::Playing) return;
    Advance(double(deltaSeconds) * simulationSpeed);
}

void ParticleSystem::Advance(double dt) {
    if (dt <= 0) return;
    float fdt = float(dt);
    for (auto& p : particles_) p.remainingLifetime -= fdt;
    // Removal comes before movement and spawning, so dead particles free room under maxParticles,
    // and new ones first move in the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
    for (auto& p : particles_) {
        p.velocity.y -= 9.81f * gravityModifier * fdt;
        p.position += p.velocity * fdt;
    }
    if (emitting_) {
        double e0 = playTime_ - startDelay, e1 = e0 + dt;
        playTime_ += dt;
        if (e1 >= 0) {
            double cycle = std::max(1e-4, double(duration));
            // The part of this step that emits, counted from the end of the start delay and,
            // without looping, cut off at the end of the cycle.
            double a = std::max(e0, 0.0), b = loop ? e1 : std::min(e1, cycle);
            bool inclusive = fresh_;
            fresh_ = false;
            // The fraction left over is carried on: at rate 10 and steps of 0.25 s the first gives
            // 2.5 and spawns 2, the next reaches 3.0 and spawns 3.
            rateCarry_ += std::max(0.0, double(emissionRate) * (b - a));
            // No more can be alive than maxParticles, whatever rate a description asks for.
            rateCarry_ = std::min(rateCarry_, double(std::max(0, maxParticles)) + 1);
            int n = int(rateCarry_);
            rateCarry_ -= n;
            for (int i = 0; i < n && Spawn(); ++i) {}
            // The start is excluded so that a burst on the border of two steps fires once. The
            // first step includes it, or a burst at time 0 would be lost.
            auto inRange = [&](double t) { return (t > a || (inclusive && t >= a)) && t <= b; };
            double kLast = loop ? std::floor(b / cycle) : 0;
            // Visits each cycle the step touches, at most 1001 of them, so a tiny duration cannot
            // stall it. With duration 2, a step from 1.9 to 2.1 covers cycles 0 and 1 and fires a
            // burst at time 0 at 2.0.
            for (double k = std::max(loop ? std::floor(a / cycle) : 0.0, kLast - 1000); k <= kLast; ++k)
                for (auto& burst : bursts)
                    if (burst.time <= cycle && inRange(k * cycle + burst.time))
                        for (int i = 0; i < burst.count && Spawn(); ++i) {}
            if (!loop && e1 >= cycle) emitting_ = false;
        }
    }
    if (!emitting_ && particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::OnEnable() {
    static const bool added = (Engine::AddSystem(FramePhase::Motion, StepAll, 120), true);
    (void)added;
    if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    std::erase(Live(), this);
    particles_.clear();
    emitting_ = false;
    state_ = State::Stopped;
}

void ParticleSystem::Draw(DrawList& list) {
    if (particles_.empty()) return;
    DrawItem& item = list.Add();
    item.material = sharedMaterial_;
    for (auto& p : particles_) {
        float h = p.size / 2;
        std::vector<UIVertex> quad;
        Graphic::AddQuad(quad, {p.position.x - h, p.position.y - h}, {p.position.x + h, p.position.y + h}, {0, 0}, {1, 1}, p.color);
        for (auto& v : quad) {
            // Corners are built in local space and transformed here, so particles already in
            // flight follow the object when it moves.
            Vector2 r = list.WorldToReference(transform()->TransformPoint(v.position));
            item.vertices.push_back({{r.x, r.y, 0}, v.color, v.uv});
        }
    }
}

// The strings are the names a description uses, so changing one breaks existing data. "bursts"
// relies on the FieldTraits specialisation above.
ENGINE_REGISTER(ParticleSystem, Renderer) {
    type.Field("duration", &ParticleSystem::duration);
    type.Field("loop", &ParticleSystem::loop);
    type.Field("playOnAwake", &ParticleSystem::playOnAwake);
    type.Field("startDelay", &ParticleSystem::startDelay);
    type.Field("startLifetime", &ParticleSystem::startLifetime);
    type.Field("startSpeed", &ParticleSystem::startSpeed);
    type.Field("startSize", &ParticleSystem::startSize);
    type.Field("startColor", &ParticleSystem::startColor);
    type.Field("gravityModifier", &ParticleSystem::gravityModifier);
    type.Field("simulationSpeed", &ParticleSystem::simulationSpeed);
    type.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
    type.Field("emissionRate", &ParticleSystem::emissionRate);
    type.Field("bursts", &ParticleSystem::bursts);
    type.Field("maxParticles", &ParticleSystem::maxParticles);
    type.Field("shapeAngle", &ParticleSystem::shapeAngle);
    type.Field("randomSeed", &ParticleSystem::randomSeed);
}

}  // namespace engine
