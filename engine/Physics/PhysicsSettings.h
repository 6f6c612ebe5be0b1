// The values physics.json may override for the physics world, with their defaults and the ranges a value
// must lie in. The defaults are Bullet's own where the world used to leave Bullet alone, so a file that
// names nothing simulates exactly as bare Bullet does. (fixedTimestep and maxStepsPerFrame belong to the
// runtime's clock, linkInertiaScale to the rope builders; they are read there.)
#pragma once

#include <array>
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math/Math.h"

struct btContactSolverInfo;

namespace Engine {

struct PhysicsSettings {
    // Metres per second squared; each axis within -1000..1000.
    Vector3 gravity{0, -9.81f, 0};
    // 1..32: Bullet steps per fixed step, of equal length.
    int substeps = 1;
    // 1..200.
    int solverIterations = 10;
    // -1 keeps Bullet's flags; 0..8191 replaces them (the warm-starting bit then follows warmStarting).
    int solverMode = -1;
    bool warmStarting = true;
    // 0..1.
    float warmStartingFactor = 0.85f;
    bool splitImpulse = true;
    // -1..0 metres.
    float splitImpulsePenetrationThreshold = -0.04f;
    // 0..1: error reduction of joint rows (erp) and of contacts (erp2).
    float erp = 0.2f;
    float erp2 = 0.2f;
    // 0..1.
    float cfm = 0.0f;
    // 0..1.
    float leastSquaresResidualThreshold = 0.0f;
    // -1..1: below 0 hinges keep erp, else their own error reduction.
    float jointErp = -1.0f;
    // 0..1 metres: how far apart two solids may be and still report touching.
    float contactOffset = 0.01f;
    // 0..10: speeds below which a body may fall asleep (metres and radians per second).
    float sleepLinearThreshold = 0.05f;
    float sleepAngularThreshold = 0.05f;
    bool queriesHitTriggers = true;
    // Off: the solver takes every awake body in one group instead of island by island; Bullet's own scan for
    // each island's joints grows with the number of islands times the number of joints.
    bool splitIslands = true;
    // 0..20: sweeps of JointProjection after each Bullet step (0: none, as bare Bullet).
    int jointProjectionIterations = 0;
    // Row a, bit b: layers a and b collide. physics.json's layerCollisionMatrix lists the pairs that do not.
    std::array<std::uint32_t, 32> layerMatrix = AllLayersCollide();

    // The settings file's merged object; a value of the wrong type or out of its range is one warning that
    // names the key and the default kept instead, and so is an unknown layer name in the matrix.
    static PhysicsSettings Read(const nlohmann::json& file);
    // Iterations, modes, error reduction and the rest of the solver's knobs, in the order the bare-Bullet
    // baseline sets them.
    void ApplyTo(btContactSolverInfo& info) const;

    bool LayersCollide(int a, int b) const { return (layerMatrix[a & 31] >> (b & 31)) & 1u; }
    void SetLayersCollide(int a, int b, bool collide);

    static constexpr std::array<std::uint32_t, 32> AllLayersCollide() {
        std::array<std::uint32_t, 32> rows{};
        for (std::uint32_t& row : rows) row = ~0u;
        return rows;
    }
};

}  // namespace Engine
