/*
 * Simulates particles and draws them as camera-facing quads in a single dynamic mesh.
 * AdvanceEffects moves time on: it ages and moves the existing particles, then, while the system
 * is playing, emits new ones from the rate and the bursts. Play resets the clock, the emission
 * debt and the burst counters, and Stop ends emission but lets live particles run out unless told
 * to clear them. Particles are stored in local or world space according to _SimulationSpace, which
 * Simulate, WorldBounds and Collect each take into account.
 */
#include "engine/Render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Transform.h"
#include "engine/Render/RenderView.h"
#include "engine/Render/Texture.h"

namespace Engine {

TESSERA_REGISTER(ParticleSystem::Burst, _Time, _Count, _Cycles, _Interval);
TESSERA_REGISTER_DERIVED(ParticleSystem, Renderer, _Duration, _Looping, _PlayOnAwake, _StartLifetime, _StartSpeed,
                         _StartSize, _StartColor, _GravityModifier, _MaxParticles, _RateOverTime, _Bursts,
                         _VelocityOverLifetime, _ColorOverLifetime, _SimulationSpace, _Shape, _ShapeAngle,
                         _ShapeRadius, _ShapeBox);
TESSERA_CONTENT_NAME(ParticleSystem, "Engine.ParticleSystem");
TESSERA_ENUM(ParticleSystem::Shape, "Cone", "Sphere", "Box");
TESSERA_ENUM(ParticleSystem::SimulationSpace, "Local", "World");

namespace {
const Vector3 kGravity{0, -9.81f, 0};

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A round spot with a soft edge, the look of particles without a texture of their own.
Texture* SoftDot() {
    static Texture* dot = [] {
        static Texture t(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / 16 - 1, dy = (static_cast<float>(y) + 0.5f) / 16 - 1;
                // Distance from the centre reaches 1 at the edge. Doubling the fall-off keeps the
                // inner half solid: distance 0.25 gives alpha 1, distance 0.75 gives 0.5.
                const float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                t.SetPixel(x, y, {1, 1, 1, std::min(1.0f, a * 2)});
            }
        return &t;
    }();
    return dot;
}
}  // namespace

void ParticleSystem::Awake() {
    // Each system draws from its own sequence so others' draws do not shift it; seeded runs still repeat.
    if (auto* runtime = Runtime::Current())
        random_.Seed(static_cast<std::uint64_t>(runtime->GetRandom().Range(0, std::numeric_limits<int>::max())));
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    mesh_.MarkDynamic();
    // Pooled effects come back by being re-activated: start over rather than carry on.
    if (_PlayOnAwake) {
        // Play skips a system that is already playing and emitting, so the flag is dropped first
        // to force the reset of clock and bursts.
        playing_ = false;
        Play(false);
    }
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
    if (!withChildren) return {const_cast<ParticleSystem*>(this)};
    auto all = Object()->GetComponentsInChildren<ParticleSystem>();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), const_cast<ParticleSystem*>(this));
    return all;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (ps->playing_ && ps->emitting_) continue;
        ps->playing_ = true;
        ps->emitting_ = true;
        ps->time_ = 0;
        ps->emitDebt_ = 0;
        ps->burstsDone_.assign(ps->_Bursts.size(), 0);
    }
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->emitting_ = false;
        ps->playing_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) ps->particles_.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->particles_.clear();
}

bool ParticleSystem::IsEmitting() const { return playing_ && emitting_; }

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (const ParticleSystem* ps : Family(withChildren))
        if (!ps->particles_.empty() || ps->IsEmitting()) return true;
    return false;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the cap new particles are dropped, not queued: AdvanceEffects has already taken them off
    // the debt.
    if (static_cast<int>(particles_.size()) >= _MaxParticles) return;
    Vector3 pos(0), dir(0, 0, 1);
    switch (_Shape) {
        case Shape::Cone: {
            // The square root spreads points evenly over the disc, where a plain random radius
            // would crowd the centre: a draw of 0.25 gives radius 0.5, and that inner circle holds
            // a quarter of the area.
            const float r = std::sqrt(random_.Value()), a = random_.Range(0.0f, 2 * Math::Pi);
            const Vector2 disc(r * std::cos(a), r * std::sin(a));
            pos = Vector3(disc * _ShapeRadius, 0);
            // The direction leans outwards with distance from the axis and reaches _ShapeAngle at
            // the rim. The clamp stops short of 90 degrees, where the tangent grows without bound.
            dir = glm::normalize(Vector3(disc * std::tan(std::clamp(_ShapeAngle, 0.0f, 89.0f) * Math::Deg2Rad), 1));
            break;
        }
        case Shape::Sphere: {
            const float z = random_.Range(-1.0f, 1.0f), a = random_.Range(0.0f, 2 * Math::Pi);
            const float r = std::sqrt(std::max(0.0f, 1 - z * z));
            dir = {r * std::cos(a), r * std::sin(a), z};
            // The cube root does for the volume what the square root does for the disc: a draw of
            // 0.125 gives half the radius, which encloses an eighth of the sphere.
            pos = dir * (_ShapeRadius * std::cbrt(random_.Value()));
            break;
        }
        case Shape::Box:
            pos = Vector3(random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f)) * _ShapeBox;
            break;
    }
    Particle p;
    const float speed = random_.Range(_StartSpeed.min, _StartSpeed.max);
    p.position = pos;
    p.velocity = dir * speed;
    // World particles use the transform only at birth, so moving the object later does not carry
    // them along; local ones follow it.
    if (_SimulationSpace == SimulationSpace::World) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(pos);
        p.velocity = t.TransformDirection(dir) * speed;
    }
    // Kept above zero because Simulate divides the age by it.
    p.lifetime = std::max(1e-4f, random_.Range(_StartLifetime.min, _StartLifetime.max));
    p.size = random_.Range(_StartSize.min, _StartSize.max);
    p.startColor = _StartColor;
    p.color = _ColorOverLifetime.Empty() ? _StartColor : Multiply(_StartColor, _ColorOverLifetime.Evaluate(0));
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    const Transform& t = GetTransform();
    const bool local = _SimulationSpace == SimulationSpace::Local;
    // Gravity is given in world axes, so local simulation turns it into the object's axes. The
    // drift below is given in object axes, so world simulation turns it the other way.
    const Vector3 gravity = (local ? t.InverseTransformDirection(kGravity) : kGravity) * _GravityModifier;
    const Vector3 drift = local ? _VelocityOverLifetime : t.TransformDirection(_VelocityOverLifetime);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        // Drift is added to the movement only and never to the stored velocity, so it does not
        // build up from step to step.
        p.position += (p.velocity + drift) * dt;
        if (!_ColorOverLifetime.Empty()) p.color = Multiply(p.startColor, _ColorOverLifetime.Evaluate(p.age / p.lifetime));
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::AdvanceEffects(float dt) {
    // Comes before the emitting check so that particles live on after Stop, and before emission so
    // that new ones are not aged in the step that creates them.
    Simulate(dt);
    if (!IsEmitting()) return;
    time_ += dt;
    // Capped so that a long step which overshoots the end does not fire bursts timed after the
    // duration.
    const float cycleEnd = std::min(time_, _Duration);
    emitDebt_ += _RateOverTime * dt;
    // Whole particles are emitted and the fraction waits: at a rate of 10 and a dt of 0.25, 2.5
    // are due, 2 appear and 0.5 carries over.
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
    if (burstsDone_.size() != _Bursts.size()) burstsDone_.assign(_Bursts.size(), 0);
    for (std::size_t i = 0; i < _Bursts.size(); ++i) {
        const Burst& b = _Bursts[i];
        const int cycles = std::max(b._Cycles, 1);
        // Loops so that a long step catches up on several repeats: with time 0, interval 0.1 and
        // cycleEnd 0.25, three cycles fire at 0, 0.1 and 0.2.
        while (burstsDone_[i] < cycles && b._Time + static_cast<float>(burstsDone_[i]) * b._Interval <= cycleEnd) {
            Emit(b._Count);
            ++burstsDone_[i];
        }
    }
    if (time_ >= _Duration) {
        // A duration of zero ends the system after one step even when looping, since fmod by zero
        // would turn the clock into NaN.
        if (_Looping && _Duration > 0) {
            // Keeps the overshoot so that loops stay in time: 5.1 with a duration of 5 goes on at
            // 0.1. Bursts due within that remainder fire in the next step.
            time_ = std::fmod(time_, _Duration);
            burstsDone_.assign(_Bursts.size(), 0);
        } else {
            emitting_ = false;
            playing_ = false;
        }
    }
}

Bounds ParticleSystem::WorldBounds() const {
    const Transform& t = GetTransform();
    if (particles_.empty()) return {t.Position(), Vector3(0)};
    Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    const bool local = _SimulationSpace == SimulationSpace::Local;
    for (const Particle& p : particles_) {
        const Vector3 w = local ? t.TransformPoint(p.position) : p.position;
        lo = glm::min(lo, w - Vector3(p.size / 2));
        hi = glm::max(hi, w + Vector3(p.size / 2));
    }
    return Bounds::FromMinMax(lo, hi);
}

void ParticleSystem::Collect(const RenderView& view, std::vector<DrawItem>& out) {
    if (particles_.empty()) return;
    const Transform& t = GetTransform();
    const bool local = _SimulationSpace == SimulationSpace::Local;
    const Matrix4 toWorld = t.LocalToWorld();
    std::vector<Vector3> centres(particles_.size());
    std::vector<float> depth(particles_.size());
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        centres[i] = local ? Vector3(toWorld * Vector4(particles_[i].position, 1.0f)) : particles_[i].position;
        depth[i] = glm::dot(centres[i] - view.position, view.forward);
    }
    // Far ones first, so blending layers them correctly.
    std::vector<std::size_t> order(particles_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return depth[a] > depth[b]; });

    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;
    vertices.reserve(order.size() * 4);
    for (std::size_t i : order) {
        const Particle& p = particles_[i];
        const Vector3 r = view.right * (p.size / 2), u = view.up * (p.size / 2);
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {centres[i] - r - u, centres[i] - r + u, centres[i] + r + u, centres[i] + r - u});
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        colors.insert(colors.end(), {p.color, p.color, p.color, p.color});
        // The corners run bottom left, top left, top right, bottom right, which makes both
        // triangles clockwise to the viewer, the front side for Mesh.
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // Old indices go first, so they never point past the end of a shorter vertex list.
    mesh_.SetTriangles({});
    mesh_.SetVertices(std::move(vertices));
    mesh_.SetUv(std::move(uv));
    mesh_.SetColors(std::move(colors));
    mesh_.SetTriangles(std::move(triangles));
    // The centres were converted to world space above, hence the identity matrix. The qualified
    // name selects the base class's Emit instead of this class's Emit(int).
    Renderer::Emit(view, &mesh_, Matrix4(1.0f), out);
}

Material* ParticleSystem::DefaultMaterial() const {
    static Material* particle = [] {
        static Material m("particle");
        m.SetTexture("_MainTex", SoftDot());
        return &m;
    }();
    return particle;
}

}  // namespace Engine
