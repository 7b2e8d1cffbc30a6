#pragma once

#include <optional>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/ColorRange.h"
#include "engine/anim/FloatRange.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Affine.h"
#include "engine/render/Renderer.h"

namespace engine::anim {

class ParticleSystemRenderer;

enum class ParticleSimulationSpace {
    Local,  // particles move with the emitter
    World,  // particles stay where they were emitted: a trail behind a moving emitter
};

// Where particles start, in the emitter's local space (y up), and which way they head.
enum class ParticleShape {
    Point,   // at the origin, in any direction
    Circle,  // inside `radius`, away from the centre
    Cone,    // on a base `radius` wide each side, upwards, spread up to `angle` degrees off vertical
    Box,     // inside `boxSize` around the origin, upwards
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// `count` particles at `time` into each cycle, `cycles` times, `interval` seconds apart.
struct ParticleBurst {
    float time = 0;
    int count = 1;
    int cycles = 1;
    float interval = 0.01f;
};

// Emits and moves simple sprite particles, drawn by the ParticleSystemRenderer it adds to its
// object. It simulates in LateUpdate, after tweens and animators have moved the emitter, so a new
// particle starts where the emitter is that frame; random values come from the engine's random
// source, so a seeded run repeats.
//
// Play starts a cycle of `duration` seconds after `startDelay`; a looping system starts cycle after
// cycle, another stops emitting at the end of its cycle. A system that no longer emits still plays
// until its last particle has died. Deactivating the object stops and clears it; activating it
// plays it again when `playOnAwake`.
class ParticleSystem : public core::Behaviour {
public:
    struct MainSettings {
        // Durations below 0.05 s count as 0.05 s.
        float duration = 5;
        bool looping = true;
        float startDelay = 0;
        FloatRange startLifetime = 5;
        FloatRange startSpeed = 5;
        FloatRange startSize = 1;
        ColorRange startColor;
        // Units per second squared, in the simulation space.
        core::Vector2 gravity;
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
        int maxParticles = 1000;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
    };
    struct EmissionSettings {
        // Particles a second while emitting.
        float rateOverTime = 10;
        std::vector<ParticleBurst> bursts;
    };
    struct ShapeSettings {
        ParticleShape shape = ParticleShape::Cone;
        float radius = 1;
        float angle = 25;
        core::Vector2 boxSize{1, 1};
    };
    // Curves over a particle's life, 0 at its birth and 1 at its death.
    struct LifetimeSettings {
        std::optional<AnimationCurve> alpha;  // multiplies the start colour's alpha
        std::optional<AnimationCurve> size;   // multiplies the start size
    };
    struct Particle {
        // In the simulation space.
        core::Vector2 position;
        core::Vector2 velocity;
        float age = 0;
        float lifetime = 0;
        float size = 0;
        core::Color color;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    MainSettings main;
    EmissionSettings emission;
    ShapeSettings shape;
    LifetimeSettings overLifetime;

    // Each also acts on the particle systems of the active objects below when withChildren.
    // Play leaves an emitting system alone; one that stopped emitting starts a new cycle, keeping
    // the particles it has.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes every particle; emitting goes on.
    void Clear(bool withChildren = true);

    bool isPlaying() const { return playing; }
    bool isEmitting() const { return emitting; }
    int particleCount() const { return static_cast<int>(particleList.size()); }
    const std::vector<Particle>& particles() const { return particleList; }
    // A particle's colour and size at its age.
    core::Color ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

    // Null once the renderer component has been destroyed.
    ParticleSystemRenderer* renderer() const;
    // Draws through its renderer (see ObjectRenderer::Draw).
    void Draw(render::Renderer& target, const render::Affine& placement) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    template <class Action>
    void ForEach(bool withChildren, Action action);
    void Simulate(double seconds);
    void Emit(double seconds);
    void EmitBursts(double to);
    void Spawn(int count);
    void StartCycle();

    std::vector<Particle> particleList;
    bool playing = false;
    bool emitting = false;
    // Seconds into the cycle; negative during the start delay.
    double cycleTime = 0;
    double rateCarry = 0;
    // Per burst, the cycles of it fired in this cycle.
    std::vector<int> burstsFired;
};

}  // namespace engine::anim
