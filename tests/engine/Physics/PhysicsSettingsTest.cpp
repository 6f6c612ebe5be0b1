/*
 * Checks how physics settings are read from JSON, what is logged about bad values, and how the
 * result reaches Bullet's solver. Most cases feed one key to Read while a log sink collects
 * warnings, then compare the field and the wording. Others apply the settings to a solver info and
 * compare it with a fresh one or with given numbers. The last ones read the shipped file and hold
 * its declared ranges against those that Read enforces. The log sink is shared by the whole
 * process, so a collector must live only around the calls it watches.
 */
#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <BulletDynamics/ConstraintSolver/btContactSolverInfo.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Settings.h"
#include "engine/Physics/PhysicsSettings.h"
#include "engine/Testing/Harness.h"

namespace {

using Engine::PhysicsSettings;
using nlohmann::json;

// Warning lines logged while it lives.
struct Warnings {
    // The sink captures this, so the collector must stay where it was built and must not be
    // copied. The text is copied into a string, because a string_view need not outlive the call.
    Warnings() {
        Engine::Log::SetSink([this](Engine::Log::Level level, std::string_view line) {
            if (level == Engine::Log::Level::Warning) lines.emplace_back(line);
        });
    }
    // Removes the sink before lines is destroyed; otherwise a later log call would write through a
    // dangling pointer.
    ~Warnings() { Engine::Log::SetSink({}); }
    std::vector<std::string> lines;
};

struct ValueCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    const char* key;
    // Kept as JSON so that a case can also hold the wrong type, such as text for a number.
    json value;
    // Picks the field to check and widens it to double, so that one table serves whole numbers,
    // fractions and flags.
    std::function<double(const PhysicsSettings&)> field;
    double expected;
    const char* warning;  // null: none; else what the one warning must say after the key
};

class PhysicsSettingsValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(PhysicsSettingsValue, TakesAValueInRangeAndWarnsOnceOtherwise) {
    const ValueCase& c = GetParam();
    Warnings warnings;
    const PhysicsSettings s = PhysicsSettings::Read(json{{c.key, c.value}});
    // Both sides are narrowed to float, so a setting held in single precision still matches a
    // decimal such as 0.8 from the table.
    EXPECT_FLOAT_EQ(static_cast<float>(c.field(s)), static_cast<float>(c.expected));
    if (!c.warning) {
        // The message is built only when the expectation fails, and then there is a first line to
        // index.
        EXPECT_TRUE(warnings.lines.empty()) << warnings.lines[0];
        return;
    }
    // Stops here on a wrong count, because the checks below index the first line.
    ASSERT_EQ(warnings.lines.size(), 1u);
    const std::string& line = warnings.lines[0];
    EXPECT_NE(line.find(std::string("physics.json ") + c.key + " = "), std::string::npos) << line;
    EXPECT_NE(line.find(c.warning), std::string::npos) << line;
}

double Substeps(const PhysicsSettings& s) { return s.substeps; }
double Iterations(const PhysicsSettings& s) { return s.solverIterations; }
double Mode(const PhysicsSettings& s) { return s.solverMode; }
double Erp(const PhysicsSettings& s) { return s.erp; }
double Erp2(const PhysicsSettings& s) { return s.erp2; }
double Cfm(const PhysicsSettings& s) { return s.cfm; }
double JointErp(const PhysicsSettings& s) { return s.jointErp; }
double WarmFactor(const PhysicsSettings& s) { return s.warmStartingFactor; }
double Penetration(const PhysicsSettings& s) { return s.splitImpulsePenetrationThreshold; }
double Residual(const PhysicsSettings& s) { return s.leastSquaresResidualThreshold; }
double Offset(const PhysicsSettings& s) { return s.contactOffset; }
double SleepLinear(const PhysicsSettings& s) { return s.sleepLinearThreshold; }
double SleepAngular(const PhysicsSettings& s) { return s.sleepAngularThreshold; }
// A flag widens to 1 or 0, which is how the table writes the expected value of true and false.
double WarmStarting(const PhysicsSettings& s) { return s.warmStarting; }
double Split(const PhysicsSettings& s) { return s.splitImpulse; }
double HitTriggers(const PhysicsSettings& s) { return s.queriesHitTriggers; }
// Only y is watched: it is the axis the gravity cases change, and a refused list must bring it
// back to -9.81.
double GravityY(const PhysicsSettings& s) { return s.gravity.y; }
double SplitIslands(const PhysicsSettings& s) { return s.splitIslands; }
double Projection(const PhysicsSettings& s) { return s.jointProjectionIterations; }

// A refused value falls back to the key's default and is not clamped to the nearest bound: 33
// substeps give 1, not 32, and an erp of 1.5 gives 0.2, not 1. The bounds themselves are accepted.
// Whole-number keys take 2.0 but refuse 2.5. The case with 1e12 does not fit a 32-bit int, so the
// range has to be judged before the value is narrowed. A flag must be a real JSON boolean; 0 is
// refused.
INSTANTIATE_TEST_SUITE_P(PhysicsSettings, PhysicsSettingsValue, ::testing::Values(
    ValueCase{"SubstepsInRange", "substeps", 4, Substeps, 4, nullptr},
    ValueCase{"SubstepsHighest", "substeps", 32, Substeps, 32, nullptr},
    ValueCase{"SubstepsZero", "substeps", 0, Substeps, 1, "is outside 1..32; using 1"},
    ValueCase{"SubstepsTooMany", "substeps", 33, Substeps, 1, "is outside 1..32; using 1"},
    ValueCase{"SubstepsWholeAsFloat", "substeps", 2.0, Substeps, 2, nullptr},
    ValueCase{"SubstepsFraction", "substeps", 2.5, Substeps, 1, "is not a whole number; using 1"},
    ValueCase{"SubstepsText", "substeps", "3", Substeps, 1, "is not a number; using 1"},
    ValueCase{"IterationsInRange", "solverIterations", 8, Iterations, 8, nullptr},
    ValueCase{"IterationsZero", "solverIterations", 0, Iterations, 10, "is outside 1..200; using 10"},
    ValueCase{"IterationsHuge", "solverIterations", 1e12, Iterations, 10, "is outside 1..200; using 10"},
    ValueCase{"ModeKeepsBullets", "solverMode", -1, Mode, -1, nullptr},
    ValueCase{"ModeSet", "solverMode", 260, Mode, 260, nullptr},
    ValueCase{"ModeBelow", "solverMode", -2, Mode, -1, "is outside -1..8191; using -1"},
    ValueCase{"ModeAbove", "solverMode", 8192, Mode, -1, "is outside -1..8191; using -1"},
    ValueCase{"ErpInRange", "erp", 0.8, Erp, 0.8, nullptr},
    ValueCase{"ErpAboveOne", "erp", 1.5, Erp, 0.2, "is outside 0..1; using 0.2"},
    ValueCase{"ErpNegative", "erp", -0.1, Erp, 0.2, "is outside 0..1; using 0.2"},
    ValueCase{"Erp2AboveOne", "erp2", 2, Erp2, 0.2, "is outside 0..1; using 0.2"},
    ValueCase{"CfmInRange", "cfm", 1e-4, Cfm, 1e-4, nullptr},
    ValueCase{"CfmNegative", "cfm", -1e-4, Cfm, 0, "is outside 0..1; using 0"},
    ValueCase{"JointErpOff", "jointErp", -1, JointErp, -1, nullptr},
    ValueCase{"JointErpSet", "jointErp", 0.8, JointErp, 0.8, nullptr},
    ValueCase{"JointErpBelow", "jointErp", -2, JointErp, -1, "is outside -1..1; using -1"},
    ValueCase{"WarmFactorAbove", "warmStartingFactor", 1.1, WarmFactor, 0.85, "is outside 0..1; using 0.85"},
    ValueCase{"PenetrationSet", "splitImpulsePenetrationThreshold", -0.01, Penetration, -0.01, nullptr},
    ValueCase{"PenetrationPositive", "splitImpulsePenetrationThreshold", 0.1, Penetration, -0.04,
              "is outside -1..0; using -0.04"},
    ValueCase{"ResidualAbove", "leastSquaresResidualThreshold", 2, Residual, 0, "is outside 0..1; using 0"},
    ValueCase{"OffsetSet", "contactOffset", 0.02, Offset, 0.02, nullptr},
    ValueCase{"OffsetNegative", "contactOffset", -0.01, Offset, 0.01, "is outside 0..1; using 0.01"},
    ValueCase{"SleepLinearAbove", "sleepLinearThreshold", 11, SleepLinear, 0.05, "is outside 0..10; using 0.05"},
    ValueCase{"SleepAngularSet", "sleepAngularThreshold", 0.1, SleepAngular, 0.1, nullptr},
    ValueCase{"WarmStartingOff", "warmStarting", false, WarmStarting, 0, nullptr},
    ValueCase{"WarmStartingText", "warmStarting", "no", WarmStarting, 1, "is not true or false; using true"},
    ValueCase{"SplitImpulseOff", "splitImpulse", false, Split, 0, nullptr},
    ValueCase{"HitTriggersOff", "queriesHitTriggers", false, HitTriggers, 0, nullptr},
    ValueCase{"HitTriggersNumber", "queriesHitTriggers", 0, HitTriggers, 1, "is not true or false; using true"},
    ValueCase{"SplitIslandsOff", "splitIslands", false, SplitIslands, 0, nullptr},
    ValueCase{"SplitIslandsNumber", "splitIslands", 0, SplitIslands, 1, "is not true or false; using true"},
    ValueCase{"ProjectionSet", "jointProjectionIterations", 2, Projection, 2, nullptr},
    ValueCase{"ProjectionAbove", "jointProjectionIterations", 21, Projection, 0, "is outside 0..20; using 0"},
    ValueCase{"ProjectionFraction", "jointProjectionIterations", 1.5, Projection, 0, "is not a whole number; using 0"},
    ValueCase{"GravitySet", "gravity", json::array({0, -20, 0}), GravityY, -20, nullptr},
    ValueCase{"GravityOutOfRange", "gravity", json::array({0, -2000, 0}), GravityY, -9.81,
              "is outside -1000..1000; using [0, -9.81, 0]"},
    ValueCase{"GravityTwoAxes", "gravity", json::array({0, -20}), GravityY, -9.81, "is not a list of 3 numbers"},
    ValueCase{"GravityText", "gravity", json::array({0, "down", 0}), GravityY, -9.81, "is not a list of 3 numbers"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsSettingsDefaults, LeaveBulletsSolverAsItIs) {
    // A file that names nothing must simulate as bare Bullet does.
    const btContactSolverInfo bullet;
    // The other object is never touched and serves as the reference, so the expected values come
    // from the Bullet that is linked, not from copied numbers. The comparison is exact even for
    // fractions: a default that is merely close would fail.
    btContactSolverInfo info;
    PhysicsSettings::Read(json::object()).ApplyTo(info);
    EXPECT_EQ(info.m_numIterations, bullet.m_numIterations);
    EXPECT_EQ(info.m_solverMode, bullet.m_solverMode);
    EXPECT_EQ(info.m_warmstartingFactor, bullet.m_warmstartingFactor);
    EXPECT_EQ(info.m_splitImpulse, bullet.m_splitImpulse);
    EXPECT_EQ(info.m_splitImpulsePenetrationThreshold, bullet.m_splitImpulsePenetrationThreshold);
    EXPECT_EQ(info.m_erp, bullet.m_erp);
    EXPECT_EQ(info.m_erp2, bullet.m_erp2);
    EXPECT_EQ(info.m_globalCfm, bullet.m_globalCfm);
    EXPECT_EQ(info.m_leastSquaresResidualThreshold, bullet.m_leastSquaresResidualThreshold);
}

TEST(PhysicsSettingsDefaults, EachValueReachesItsSolverField) {
    btContactSolverInfo info;
    // Each value differs from its default, so a field that is not passed on fails. They also
    // differ from one another, so swapping two, such as erp 0.6 and erp2 0.3, shows up too.
    PhysicsSettings::Read(json{{"solverIterations", 7}, {"warmStartingFactor", 0.5}, {"splitImpulse", false},
                               {"splitImpulsePenetrationThreshold", -0.02}, {"erp", 0.6}, {"erp2", 0.3}, {"cfm", 0.001},
                               {"leastSquaresResidualThreshold", 0.002}})
        .ApplyTo(info);
    EXPECT_EQ(info.m_numIterations, 7);
    EXPECT_FLOAT_EQ(info.m_warmstartingFactor, 0.5f);
    EXPECT_EQ(info.m_splitImpulse, 0);
    EXPECT_FLOAT_EQ(info.m_splitImpulsePenetrationThreshold, -0.02f);
    EXPECT_FLOAT_EQ(info.m_erp, 0.6f);
    EXPECT_FLOAT_EQ(info.m_erp2, 0.3f);
    EXPECT_FLOAT_EQ(info.m_globalCfm, 0.001f);
    EXPECT_FLOAT_EQ(info.m_leastSquaresResidualThreshold, 0.002f);
}

// The two settings that both touch the warm starting bit, and the mode that must come out.
struct ModeCase {
    int solverMode;
    bool warmStarting;
    int expected;
};

class PhysicsSettingsSolverMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(PhysicsSettingsSolverMode, WarmStartingBitFollowsTheFlagOverTheMode) {
    btContactSolverInfo info;
    // The mode is settled first, with -1 keeping Bullet's own, and the flag then sets or clears
    // one bit. For -1 and false, warm starting | SIMD loses the first bit and leaves SIMD; for 0
    // and true, only the warm starting bit is present.
    PhysicsSettings::Read(json{{"solverMode", GetParam().solverMode}, {"warmStarting", GetParam().warmStarting}}).ApplyTo(info);
    EXPECT_EQ(info.m_solverMode, GetParam().expected);
}

// No name generator is given, so gtest numbers these cases from 0 in table order.
INSTANTIATE_TEST_SUITE_P(PhysicsSettings, PhysicsSettingsSolverMode, ::testing::Values(
    ModeCase{-1, true, SOLVER_USE_WARMSTARTING | SOLVER_SIMD},
    ModeCase{-1, false, SOLVER_SIMD},
    ModeCase{0, true, SOLVER_USE_WARMSTARTING},
    ModeCase{SOLVER_RANDMIZE_ORDER | SOLVER_USE_WARMSTARTING, false, SOLVER_RANDMIZE_ORDER},
    ModeCase{SOLVER_RANDMIZE_ORDER, true, SOLVER_RANDMIZE_ORDER | SOLVER_USE_WARMSTARTING}));

TEST(PhysicsSettingsLayers, MatrixListsThePairsThatNeverCollideBothWays) {
    Engine::Testing::Harness h;  // layer names come from the runtime's layers.json
    Warnings warnings;
    // The sink goes in after the harness has started, so only warnings from this read are counted.
    const PhysicsSettings s = PhysicsSettings::Read(
        json{{"layerCollisionMatrix", {{"_comment", "skipped"}, {"Rope", {"Default", "Nope"}}, {"Missing", {"Rope"}}}}});
    // Here 8 is "Rope" and 0 is "Default". The row names the pair once, yet it must hold in both
    // orders.
    EXPECT_FALSE(s.LayersCollide(8, 0));
    EXPECT_FALSE(s.LayersCollide(0, 8));
    // Pairs that are not listed still collide, including a layer with itself.
    EXPECT_TRUE(s.LayersCollide(8, 8));
    EXPECT_TRUE(s.LayersCollide(0, 0));
    EXPECT_TRUE(s.LayersCollide(8, 9));
    // Only the two unknown names are reported; the "_comment" entry passes silently.
    ASSERT_EQ(warnings.lines.size(), 2u);
    // nlohmann's json keeps object keys sorted, so "Missing" is met before "Rope" although it is
    // written after it. The warnings follow that order.
    EXPECT_NE(warnings.lines[0].find("layerCollisionMatrix: unknown layer \"Missing\""), std::string::npos) << warnings.lines[0];
    EXPECT_NE(warnings.lines[1].find("[\"Rope\"]: unknown layer \"Nope\""), std::string::npos) << warnings.lines[1];
}

TEST(PhysicsSettingsShipped, FileReadsWithoutAWarningAndKeepsTheStudysChoice) {
    Engine::Testing::Harness h;
    Warnings warnings;
    const PhysicsSettings s = PhysicsSettings::Read(h.GetRuntime().GetSettings().File("physics"));
    EXPECT_TRUE(warnings.lines.empty()) << warnings.lines[0];
    // These two differ from the built-in 10 and 0.2, so they also fail if the file's values never
    // arrive. The substeps below equal the default and cannot show that.
    EXPECT_EQ(s.solverIterations, 8);
    EXPECT_FLOAT_EQ(s.erp, 0.8f);
    EXPECT_EQ(s.substeps, 1);
}

}  // namespace

namespace {

// The shipped file declares the range of each key for its overrides; the world must hold values to the same
// bounds, or an override the settings let through would be thrown away here (or the reverse).
TEST(PhysicsSettingsShipped, RangesAgreeWithTheFilesDeclaredRanges) {
    Engine::Testing::Harness h;  // the shipped file itself: the merged settings drop the declared ranges
    std::ifstream in(h.GetRuntime().Options().contentRoot + "/settings/physics.json");
    const json file = json::parse(in);
    // Without this check a missing table could not be indexed, and an empty one would pass with
    // nothing tested.
    ASSERT_TRUE(file.contains("_ranges") && file["_ranges"].contains("substeps"));
    // Goes by the keys the file declares, so a new setting is covered once its range is listed
    // there.
    for (auto& [name, range] : file["_ranges"].items()) {
        const std::string& key = name;  // a lambda below captures it, which a structured binding may not be
        if (key == "fixedTimestep" || key == "maxStepsPerFrame" || key == "linkInertiaScale") continue;  // read elsewhere
        // Bounds that are both written as integers make the probes whole numbers, even for a key
        // that also takes fractions.
        const bool whole = range[0].is_number_integer() && range[1].is_number_integer();
        const double lo = range[0].get<double>(), hi = range[1].get<double>();
        // The distance of the outer probes from the bounds. For 1..32 it is 1, giving 0 and 33,
        // which can be refused only for their range; a fractional probe might be refused for not
        // being whole. For 0.0..10.0 it is 0.01.
        const double step = whole ? 1.0 : std::max(1e-3, (hi - lo) * 1e-3);
        auto value = [&](double v) {
            // Gravity is a list, so all three axes get the probed number.
            if (key == "gravity") return json::array({v, v, v});
            return whole ? json(static_cast<long long>(v)) : json(v);
        };
        // Both bounds must be accepted and the values one step beyond them refused.
        for (const auto& [v, admitted] : {std::pair{lo, true}, std::pair{hi, true}, std::pair{lo - step, false}, std::pair{hi + step, false}}) {
            // A new collector for each probe, so that a warning from one is not counted for the
            // next.
            Warnings warnings;
            PhysicsSettings::Read(json{{key, value(v)}});
            EXPECT_EQ(warnings.lines.empty(), admitted) << key << " = " << value(v).dump();
        }
    }
}

}  // namespace
