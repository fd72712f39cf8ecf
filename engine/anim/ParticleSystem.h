#pragma once
// ParticleSystem: CPU particles as simple records, as far as the game's effects use them.
//
// States. Stopped (nothing alive, not emitting) -> Play -> playing: emitting over `duration`
// seconds per cycle after startDelay; without loop emission ends after one cycle. Stop with
// StopEmitting ends emission and the system keeps playing until its last particle dies (then
// isStopped); StopEmittingAndClear clears it and stops at once. Pause freezes it (isPaused, not
// isPlaying) until Play. Simulate(t) fast-forwards by t (from the start with restart) and leaves
// the system paused, as a preview does; Simulate(0, true, true) resets it.
// With withChildren every ParticleSystem below the object (inactive ones too) gets the same call.
// playOnAwake plays the system each time it becomes active and enabled; deactivation clears it.
//
// Time: Time::DeltaTime (Time::UnscaledDeltaTime with useUnscaledTime) times simulationSpeed, in
// the Motion phase. Particles live in the system's local space: they start at the origin with
// startSpeed in a random direction within shapeAngle degrees of local up (+y), fall with
// gravityModifier, and keep startSize and startColor. Emission: emissionRate per second plus
// bursts at times in the cycle, capped at maxParticles alive. Random values come from the
// system's own generator (randomSeed, or the instance id when 0), so runs repeat.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Renderer.h"

namespace engine {

struct Particle {
    Vector3 position;  // local to the system
    Vector3 velocity;  // units per second
    float remainingLifetime = 0;
    float startLifetime = 0;
    float size = 1;
    Color color;
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 0;
};

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

class ParticleSystem : public Renderer {
public:
    // --- settings (registered fields of the same names)
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::White();
    float gravityModifier = 0;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    float emissionRate = 10;
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    float shapeAngle = 25;
    int randomSeed = 0;

    // --- control
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);  // removes live particles; the state stays
    void Simulate(float t, bool withChildren = true, bool restart = true);
    void Emit(int count);  // emits now, whatever the state

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    // Playing, paused with particles, or (withChildren) any child alive.
    bool IsAlive(bool withChildren = true) const;
    // Playback position in the current cycle, in seconds (0..duration).
    float time() const;
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Moves the system on by deltaSeconds of its own time (before simulationSpeed).
    void Step(float deltaSeconds);
    // One flat-coloured quad per particle, startSize wide.
    void Draw(DrawList& list) override;
    ~ParticleSystem() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    std::vector<ParticleSystem*> Systems(bool withChildren);
    void PlaySelf();
    void Advance(double dt);
    bool Spawn();  // false when maxParticles are alive (nothing spawned)
    float NextRandom();  // [0, 1)

    State state_ = State::Stopped;
    bool emitting_ = false;
    bool fresh_ = true;       // the next emission step includes time 0 (bursts at 0)
    double playTime_ = 0;     // seconds since Play, start delay included
    double rateCarry_ = 0;    // fractional particles owed by the emission rate
    uint32_t rng_ = 0;
    std::vector<Particle> particles_;
};

}  // namespace engine
