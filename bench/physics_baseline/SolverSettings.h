// Bullet solver knobs for the bare-Bullet rope benchmark; defaults are Bullet 3.24's own.
// Tuned() is the set chosen in RopeStudy.md and mirrored in content/settings/physics.json.
#pragma once

namespace Bench {

struct SolverSettings {
    int iterations = 10;
    int substeps = 1;  // equal sub-steps inside one 0.02 s step
    bool warmStarting = true;
    float warmStartingFactor = 0.85f;
    bool splitImpulse = true;
    float splitImpulsePenetrationThreshold = -0.04f;
    float erp = 0.2f;   // Bullet uses it for every non-contact constraint row
    float erp2 = 0.2f;  // contacts only
    float cfm = 0.0f;
    float jointErp = -1.0f;  // per-hinge BT_CONSTRAINT_ERP; negative keeps the global erp
    float linkInertiaScale = 1.0f;
    float leastSquaresResidualThreshold = 0.0f;
    int solverMode = -1;  // -1 keeps Bullet's default flags
    bool splitIslands = true;
    int jointProjectionIterations = 0;  // Engine::JointProjection sweeps after each Bullet step

    static SolverSettings Tuned() {
        SolverSettings s;
        s.iterations = 8;
        s.erp = 0.8f;
        s.linkInertiaScale = 5.0f;
        return s;
    }
};

}  // namespace Bench
