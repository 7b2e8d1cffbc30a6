/*
 * Runs particles from birth to death, one frame step at a time. LateUpdate hands the frame's
 * seconds to Simulate, which ages, removes and moves the living particles and then lets Emit add
 * new ones. Emit walks the step through the start delay and the cycles, and asks Spawn for
 * particles by rate and by burst. Two flags steer this: `emitting` says whether new particles
 * come, `playing` whether anything is simulated at all, and it outlasts `emitting` until the list
 * is empty. Play must come first, since it resets the cycle state that Emit relies on.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine::anim {

namespace {

// Frame sums drift in their last bits; a point in time is reached within this.
constexpr double timeTolerance = 1e-6;
// Above zero so that each pass of the loop in Emit uses up time; with a duration of 0 a looping
// system would never leave it.
constexpr float shortestDuration = 0.05f;

// A zero vector stays zero instead of being divided by its length.
core::Vector2 Normalised(core::Vector2 v) {
    const float length = v.Length();
    return length > 0 ? v / length : core::Vector2{};
}

core::Vector2 RandomDirection() {
    const float angle = core::Random::Range(0.0f, 2 * core::Pi);
    return {std::cos(angle), std::sin(angle)};
}

}  // namespace

ParticleSystem::ParticleSystem() {
    if (!gameObject().GetComponent<ParticleSystemRenderer>()) gameObject().AddComponent<ParticleSystemRenderer>();
}

ParticleSystem::~ParticleSystem() = default;

// Acts on this system first, then on those found under each direct child, which covers the deeper
// levels too.
template <class Action>
void ParticleSystem::ForEach(bool withChildren, Action action) {
    action(*this);
    if (!withChildren) return;
    const core::Transform& own = transform();
    for (int i = 0; i < own.childCount(); ++i)
        for (ParticleSystem* child : own.GetChild(i)->gameObject().GetComponentsInChildren<ParticleSystem>())
            action(*child);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        if (system.emitting) return;
        system.playing = system.emitting = true;
        // A delay of 2 starts the clock at -2, and Emit counts it up to 0 before anything spawns.
        // A negative delay counts as none.
        system.cycleTime = -std::max(system.main.startDelay, 0.0f);
        system.rateCarry = 0;
        system.burstsFired.assign(system.emission.bursts.size(), 0);
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& system) {
        system.emitting = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) system.particleList.clear();
        // With particles left, Simulate clears the flag once the last one has died.
        if (system.particleList.empty()) system.playing = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        system.particleList.clear();
        if (!system.emitting) system.playing = false;
    });
}

// Children are left out because each system answers to its own playOnAwake when it is enabled.
void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { Stop(false, ParticleStopBehavior::StopEmittingAndClear); }

void ParticleSystem::LateUpdate() {
    Simulate(main.useUnscaledTime ? core::Time::unscaledDeltaTime() : core::Time::deltaTime());
}

void ParticleSystem::Simulate(double seconds) {
    if (!playing) return;
    const float step = static_cast<float>(seconds);
    // The order matters: the dead go before they are moved, and new particles come after the move,
    // so they keep their exact start position and age 0 for their first frame.
    for (Particle& particle : particleList) particle.age += step;
    std::erase_if(particleList,
                  [](const Particle& particle) { return particle.age + timeTolerance >= particle.lifetime; });
    for (Particle& particle : particleList) {
        // Velocity changes before position, so gravity acts within the same step: at -10 and a
        // step of 0.1, a resting particle gets velocity -1 and moves by -0.1.
        particle.velocity += main.gravity * step;
        particle.position += particle.velocity * step;
    }
    if (emitting) Emit(seconds);
    if (!emitting && particleList.empty()) playing = false;
}

void ParticleSystem::Emit(double seconds) {
    // The step first pays off the delay. At -0.5, a step of 0.2 only moves the clock to -0.3; at
    // -0.1, a step of 0.25 ends the delay and leaves 0.15 to spend in the cycle.
    if (cycleTime < 0) {
        if (seconds + timeTolerance < -cycleTime) {
            cycleTime += seconds;
            return;
        }
        seconds = std::max(0.0, seconds + cycleTime);
        cycleTime = 0;
    }
    const double duration = std::max(main.duration, shortestDuration);
    // Each pass covers the step up to the end of the current cycle, so a long frame can cross
    // several. With a duration of 1, a clock at 0.75 and 0.5 seconds to spend, 0.25 finishes this
    // cycle and 0.25 goes to the next.
    while (true) {
        const double span = std::min(seconds, duration - cycleTime);
        rateCarry += std::max(emission.rateOverTime, 0.0f) * span;
        // Fractions carry over between frames: rate 10 over 0.25 s gives 2.5, so 2 spawn and 0.5
        // waits; the next such step makes 3. The tolerance can round a sum just under a whole
        // number up, which would leave a tiny negative carry without the max.
        const double whole = std::floor(rateCarry + timeTolerance);
        rateCarry = std::max(0.0, rateCarry - whole);
        Spawn(static_cast<int>(whole));
        cycleTime += span;
        seconds -= span;
        // Comes before the end-of-cycle check, so a burst timed exactly at the duration still
        // fires in this cycle.
        EmitBursts(cycleTime);
        if (cycleTime + timeTolerance < duration) return;
        if (!main.looping) {
            emitting = false;
            return;
        }
        StartCycle();
    }
}

// Makes every burst due again and fires those at time 0. The fraction in rateCarry is kept, so the
// rate runs evenly across the seam between cycles.
void ParticleSystem::StartCycle() {
    cycleTime = 0;
    burstsFired.assign(emission.bursts.size(), 0);
    EmitBursts(0);
}

void ParticleSystem::EmitBursts(double to) {
    // The burst list is public and may grow during a cycle; added entries start with nothing
    // fired.
    burstsFired.resize(emission.bursts.size(), 0);
    for (std::size_t i = 0; i < emission.bursts.size(); ++i) {
        const ParticleBurst& burst = emission.bursts[i];
        // The fired count gives the next due time: time 1, interval 0.5 and 3 cycles fire at 1,
        // 1.5 and 2. A long step fires all that are due, and `cycles` bounds the loop even when
        // the interval is 0.
        while (burstsFired[i] < burst.cycles &&
               burst.time + burstsFired[i] * std::max(burst.interval, 0.0f) <= to + timeTolerance) {
            ++burstsFired[i];
            Spawn(burst.count);
        }
    }
}

void ParticleSystem::Spawn(int count) {
    const core::Matrix2D toWorld = transform().localToWorldMatrix();
    const bool world = main.simulationSpace == ParticleSimulationSpace::World;
    // Particles beyond maxParticles are dropped, not postponed.
    for (int i = 0; i < count && particleCount() < main.maxParticles; ++i) {
        Particle particle;
        // The order of these random draws is part of what makes a seeded run repeat; reordering
        // them changes its particles.
        particle.lifetime = main.startLifetime.Sample();
        const float speed = main.startSpeed.Sample();
        particle.size = main.startSize.Sample();
        particle.color = main.startColor.Sample();
        core::Vector2 position, direction;
        switch (shape.shape) {
            case ParticleShape::Point:
                direction = RandomDirection();
                break;
            case ParticleShape::Circle:
                position = core::Random::InsideUnitCircle() * shape.radius;
                // The exact centre has no outward direction, so a random one stands in.
                direction = position.Length() > 0 ? Normalised(position) : RandomDirection();
                break;
            case ParticleShape::Cone: {
                // One number sets both place and tilt, so particles fan out from the base: 0.5
                // with an angle of 25 starts half a radius to the right and leans 12.5 degrees the
                // same way.
                const float across = core::Random::Range(-1.0f, 1.0f);
                const float tilt = across * shape.angle * core::Deg2Rad;
                position = {across * shape.radius, 0};
                direction = {std::sin(tilt), std::cos(tilt)};
                break;
            }
            case ParticleShape::Box:
                position = {core::Random::Range(-shape.boxSize.x / 2, shape.boxSize.x / 2),
                            core::Random::Range(-shape.boxSize.y / 2, shape.boxSize.y / 2)};
                direction = {0, 1};
                break;
        }
        // World particles take the emitter's transform once, at birth. The direction is normalised
        // again so that the emitter's scale does not alter the start speed.
        if (world) {
            position = toWorld.MultiplyPoint(position);
            direction = Normalised(toWorld.MultiplyVector(direction));
        }
        particle.position = position;
        particle.velocity = direction * speed;
        particleList.push_back(particle);
    }
}

core::Color ParticleSystem::ColorOf(const Particle& particle) const {
    core::Color color = particle.color;
    // A particle without a lifetime skips the curve, as its age could not be divided into a
    // fraction.
    if (overLifetime.alpha && particle.lifetime > 0)
        color.a *= overLifetime.alpha->Evaluate(particle.age / particle.lifetime);
    return color;
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    if (overLifetime.size && particle.lifetime > 0)
        return particle.size * overLifetime.size->Evaluate(particle.age / particle.lifetime);
    return particle.size;
}

ParticleSystemRenderer* ParticleSystem::renderer() const { return gameObject().GetComponent<ParticleSystemRenderer>(); }

void ParticleSystem::Draw(render::Renderer& target, const render::Affine& placement) const {
    if (const ParticleSystemRenderer* own = renderer()) own->Draw(target, placement);
}

}  // namespace engine::anim
