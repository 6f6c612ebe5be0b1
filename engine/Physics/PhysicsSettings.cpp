/*
 * Turns the physics settings JSON into a PhysicsSettings value and copies the solver's share of it
 * into Bullet. Read starts from the defaults and hands one field after another to a small reader,
 * which overwrites the field only when the file holds a usable value, so a bad key leaves the
 * others untouched. The layer matrix starts full, and the file can only clear pairs from it.
 * ApplyTo later writes the solver values into a btContactSolverInfo.
 */
#include "engine/Physics/PhysicsSettings.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <BulletDynamics/ConstraintSolver/btContactSolverInfo.h>
#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"
#include "engine/Physics/LayerMask.h"

namespace Engine {

namespace {
using nlohmann::json;

// %g drops trailing zeros, so a warning shows -0.04 where std::to_string would give -0.040000.
std::string Shown(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// A present key that cannot be used warns once; an absent key keeps the default quietly.
void Refuse(const std::string& key, const json& value, const std::string& why, const std::string& fallback) {
    Log::Warning("physics.json " + key + " = " + value.dump() + " " + why + "; using " + fallback);
}

// On entry out holds the default, which is both the fallback named in a warning and the value that
// stays when the key is absent or refused.
void ReadNumber(const json& file, const char* key, float min, float max, float& out) {
    auto it = file.find(key);
    if (it == file.end()) return;
    if (!it->is_number()) return Refuse(key, *it, "is not a number", Shown(out));
    const float v = it->get<float>();
    // The negated range test also refuses NaN, for which both comparisons are false. The bounds
    // themselves are allowed.
    if (!(v >= min && v <= max)) return Refuse(key, *it, "is outside " + Shown(min) + ".." + Shown(max), Shown(out));
    out = v;
}

void ReadWhole(const json& file, const char* key, int min, int max, int& out) {
    auto it = file.find(key);
    if (it == file.end()) return;
    const std::string fallback = std::to_string(out);
    if (!it->is_number()) return Refuse(key, *it, "is not a number", fallback);
    // Read as a double so that 4.0 passes as 4 while 4.5 is still seen as a fraction and refused.
    const double v = it->get<double>();
    if (v != std::floor(v)) return Refuse(key, *it, "is not a whole number", fallback);
    if (!(v >= min && v <= max))
        return Refuse(key, *it, "is outside " + std::to_string(min) + ".." + std::to_string(max), fallback);
    // The range test has to come first: converting a double that does not fit an int is undefined.
    out = static_cast<int>(v);
}

void ReadFlag(const json& file, const char* key, bool& out) {
    auto it = file.find(key);
    if (it == file.end()) return;
    if (!it->is_boolean()) return Refuse(key, *it, "is not true or false", out ? "true" : "false");
    out = it->get<bool>();
}

// All or nothing: the axes gather in g and reach out only when all three pass, so [0, 5, "x"]
// keeps the whole default rather than a mix of both.
void ReadGravity(const json& file, Vector3& out) {
    auto it = file.find("gravity");
    if (it == file.end()) return;
    const std::string fallback = "[" + Shown(out.x) + ", " + Shown(out.y) + ", " + Shown(out.z) + "]";
    if (!it->is_array() || it->size() != 3) return Refuse("gravity", *it, "is not a list of 3 numbers", fallback);
    Vector3 g;
    for (int i = 0; i < 3; ++i) {
        const json& v = (*it)[static_cast<std::size_t>(i)];
        if (!v.is_number()) return Refuse("gravity", *it, "is not a list of 3 numbers", fallback);
        g[i] = v.get<float>();
        if (!(g[i] >= -1000.0f && g[i] <= 1000.0f)) return Refuse("gravity", *it, "is outside -1000..1000", fallback);
    }
    out = g;
}

// Clears the listed pairs. Naming a pair under one of its layers is enough, because
// SetLayersCollide clears both rows. An unknown name costs one warning and the remaining entries
// still count.
void ReadLayerMatrix(const json& file, PhysicsSettings& s) {
    auto m = file.find("layerCollisionMatrix");
    if (m == file.end() || !m->is_object()) return;
    for (auto& [name, others] : m->items()) {
        // Keys that begin with an underscore are passed over without a warning, whatever they
        // hold.
        if (name.empty() || name[0] == '_') continue;
        const int a = LayerMask::NameToLayer(name);
        if (a < 0 || !others.is_array()) {
            Log::Warning("physics.json layerCollisionMatrix: unknown layer \"" + name + "\"");
            continue;
        }
        for (auto& other : others) {
            // An entry that is not a string becomes -1 and takes the same path as an unknown name.
            const int b = other.is_string() ? LayerMask::NameToLayer(other.get<std::string>()) : -1;
            if (b < 0)
                Log::Warning("physics.json layerCollisionMatrix[\"" + name + "\"]: unknown layer " + other.dump());
            else
                s.SetLayersCollide(a, b, false);
        }
    }
}
}  // namespace

PhysicsSettings PhysicsSettings::Read(const json& file) {
    PhysicsSettings s;
    // Anything but an object, null included, gives the plain defaults without a warning.
    if (!file.is_object()) return s;
    ReadGravity(file, s.gravity);
    ReadWhole(file, "substeps", 1, 32, s.substeps);
    ReadWhole(file, "solverIterations", 1, 200, s.solverIterations);
    ReadWhole(file, "solverMode", -1, 8191, s.solverMode);
    ReadFlag(file, "warmStarting", s.warmStarting);
    ReadNumber(file, "warmStartingFactor", 0, 1, s.warmStartingFactor);
    ReadFlag(file, "splitImpulse", s.splitImpulse);
    ReadNumber(file, "splitImpulsePenetrationThreshold", -1, 0, s.splitImpulsePenetrationThreshold);
    ReadNumber(file, "erp", 0, 1, s.erp);
    ReadNumber(file, "erp2", 0, 1, s.erp2);
    ReadNumber(file, "cfm", 0, 1, s.cfm);
    ReadNumber(file, "leastSquaresResidualThreshold", 0, 1, s.leastSquaresResidualThreshold);
    ReadNumber(file, "jointErp", -1, 1, s.jointErp);
    ReadNumber(file, "contactOffset", 0, 1, s.contactOffset);
    ReadNumber(file, "sleepLinearThreshold", 0, 10, s.sleepLinearThreshold);
    ReadNumber(file, "sleepAngularThreshold", 0, 10, s.sleepAngularThreshold);
    ReadFlag(file, "queriesHitTriggers", s.queriesHitTriggers);
    ReadFlag(file, "splitIslands", s.splitIslands);
    ReadWhole(file, "jointProjectionIterations", 0, 20, s.jointProjectionIterations);
    ReadLayerMatrix(file, s);
    return s;
}

void PhysicsSettings::ApplyTo(btContactSolverInfo& info) const {
    info.m_numIterations = solverIterations;
    // The warm-starting bit is settled after this line, so it follows warmStarting whether the
    // flags were replaced or kept. With solverMode 0 and warmStarting on, SOLVER_USE_WARMSTARTING
    // is the one flag set.
    if (solverMode >= 0) info.m_solverMode = solverMode;
    if (warmStarting)
        info.m_solverMode |= SOLVER_USE_WARMSTARTING;
    else
        info.m_solverMode &= ~SOLVER_USE_WARMSTARTING;
    info.m_warmstartingFactor = warmStartingFactor;
    info.m_splitImpulse = splitImpulse ? 1 : 0;
    info.m_splitImpulsePenetrationThreshold = splitImpulsePenetrationThreshold;
    info.m_erp = erp;
    info.m_erp2 = erp2;
    info.m_globalCfm = cfm;
    info.m_leastSquaresResidualThreshold = leastSquaresResidualThreshold;
}

// Writes both halves so the matrix stays symmetric, which LayersCollide relies on when it reads
// row a alone. Clearing 2 and 5 drops bit 5 of row 2 and bit 2 of row 5.
void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
    // The mask keeps the row index and the shift within 0..31: 33 lands on 1.
    a &= 31;
    b &= 31;
    if (collide) {
        layerMatrix[a] |= 1u << b;
        layerMatrix[b] |= 1u << a;
    } else {
        layerMatrix[a] &= ~(1u << b);
        layerMatrix[b] &= ~(1u << a);
    }
}

}  // namespace Engine
