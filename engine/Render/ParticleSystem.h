// Particles simulated on the CPU (headless too, in the effects phase) and drawn as camera-facing squares:
// emitted by rate and timed bursts within a duration that may loop, then moved by their speed, gravity and
// the velocity over lifetime, and tinted by the colour over lifetime.
#pragma once

#include <vector>

#include "engine/Core/Random.h"
#include "engine/Math/MinMax.h"
#include "engine/Render/Gradient.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/Renderer.h"

namespace Engine {

class ParticleSystem : public Renderer {
    TESSERA_TYPE(ParticleSystem);

public:
    enum class Shape { Cone, Sphere, Box };
    enum class SimulationSpace { Local, World };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    struct Burst {
        TESSERA_TYPE(Burst);

    public:
        float _Time = 0;
        int _Count = 30;
        int _Cycles = 1;
        float _Interval = 0.01f;
    };
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color startColor{1, 1, 1, 1};
        Color color{1, 1, 1, 1};
    };

    void Awake() override;
    void OnEnable() override;

    // Starts (or restarts after a stop) from the beginning of the duration.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const;
    bool IsStopped() const { return !playing_ && particles_.empty(); }
    // Has live particles or will emit more; with children, any particle system below counts too.
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Seconds into the current cycle.
    float Time() const { return time_; }

    float Duration() const { return _Duration; }
    void SetDuration(float s) { _Duration = s; }
    bool Looping() const { return _Looping; }
    void SetLooping(bool on) { _Looping = on; }
    bool PlayOnAwake() const { return _PlayOnAwake; }
    void SetPlayOnAwake(bool on) { _PlayOnAwake = on; }
    MinMax<float> StartLifetime() const { return _StartLifetime; }
    void SetStartLifetime(MinMax<float> v) { _StartLifetime = v; }
    MinMax<float> StartSpeed() const { return _StartSpeed; }
    void SetStartSpeed(MinMax<float> v) { _StartSpeed = v; }
    MinMax<float> StartSize() const { return _StartSize; }
    void SetStartSize(MinMax<float> v) { _StartSize = v; }
    const Color& StartColor() const { return _StartColor; }
    void SetStartColor(const Color& c) { _StartColor = c; }
    float GravityModifier() const { return _GravityModifier; }
    void SetGravityModifier(float g) { _GravityModifier = g; }
    int MaxParticles() const { return _MaxParticles; }
    void SetMaxParticles(int n) { _MaxParticles = n; }
    float RateOverTime() const { return _RateOverTime; }
    void SetRateOverTime(float perSecond) { _RateOverTime = perSecond; }
    const std::vector<Burst>& Bursts() const { return _Bursts; }
    void SetBursts(std::vector<Burst> bursts) { _Bursts = std::move(bursts); }
    // Added to every particle's own velocity, in the system's local axes.
    const Vector3& VelocityOverLifetime() const { return _VelocityOverLifetime; }
    void SetVelocityOverLifetime(const Vector3& v) { _VelocityOverLifetime = v; }
    // Multiplies the start colour by age over lifetime; no keys: unchanged.
    const Gradient& ColorOverLifetime() const { return _ColorOverLifetime; }
    void SetColorOverLifetime(Gradient g) { _ColorOverLifetime = std::move(g); }
    SimulationSpace GetSimulationSpace() const { return _SimulationSpace; }
    void SetSimulationSpace(SimulationSpace s) { _SimulationSpace = s; }
    Shape GetShape() const { return _Shape; }
    void SetShape(Shape s) { _Shape = s; }
    // Cone half angle in degrees; cone and sphere radius; box size.
    void SetShapeAngle(float degrees) { _ShapeAngle = degrees; }
    void SetShapeRadius(float r) { _ShapeRadius = r; }
    void SetShapeBox(const Vector3& size) { _ShapeBox = size; }

    bool AdvancesEffects() const override { return true; }
    void AdvanceEffects(float dt) override;
    Bounds WorldBounds() const override;
    void Collect(const RenderView& view, std::vector<DrawItem>& out) override;

protected:
    Material* DefaultMaterial() const override;

private:
    std::vector<ParticleSystem*> Family(bool withChildren) const;
    void EmitOne();
    void Simulate(float dt);

    float _Duration = 5;
    bool _Looping = true;
    bool _PlayOnAwake = true;
    MinMax<float> _StartLifetime{5, 5};
    MinMax<float> _StartSpeed{5, 5};
    MinMax<float> _StartSize{1, 1};
    Color _StartColor{1, 1, 1, 1};
    float _GravityModifier = 0;
    int _MaxParticles = 1000;
    float _RateOverTime = 10;
    std::vector<Burst> _Bursts;
    Vector3 _VelocityOverLifetime{0, 0, 0};
    Gradient _ColorOverLifetime;
    SimulationSpace _SimulationSpace = SimulationSpace::Local;
    Shape _Shape = Shape::Cone;
    float _ShapeAngle = 25;
    float _ShapeRadius = 1;
    Vector3 _ShapeBox{1, 1, 1};

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    std::vector<int> burstsDone_;
    Random random_;
    Mesh mesh_;
};

}  // namespace Engine
