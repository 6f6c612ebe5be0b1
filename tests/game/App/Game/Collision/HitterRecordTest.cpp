// The hit record each of the five collision hitters hands its victims.
#include <gtest/gtest.h>

#include <functional>

#include "../Gimmick/GimmickFixture.h"
#include "engine/Math/Math.h"
#include "game/App/Game/Collision/Attribute.h"
#include "game/App/Game/Collision/BlowAway.h"
#include "game/App/Game/Collision/Damage.h"
#include "game/App/Game/Collision/Dead.h"
#include "game/App/Game/Collision/DeadWindmill.h"
#include "game/App/Game/Collision/DeadWithDamage.h"
#include "tests/game/Support/DesignerFields.h"

using namespace GimmickTest;
using Collision::Attr;
using Collision::DamageType;
using Engine::Vector3;

namespace {

// The two attributes given to every hitter below, as bits; a record that passes on the hitter's
// own attributes must carry exactly this mask.
constexpr int kOwnMask = (1 << static_cast<int>(Attr::Wall)) | (1 << static_cast<int>(Attr::Burn));

// Each row supplies a function that adds its hitter, so one test body serves component types that
// share no setup.
struct RecordCase {
    const char* what;
    std::function<void(Engine::SceneObject*)> add;
    DamageType type;
    int attr;
    float mafiaRate;
};

class HitterRecord : public GimmickTestBase, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(HitterRecord, CarriesItsKindTheHitterAttributesAndTheGangsterRate) {
    const RecordCase& c = GetParam();
    Engine::SceneObject* hitter = MakeZone("Hitter", {0, 0, 0}, {4, 4, 1});
    // The attributes are set before the hitter component is added, so they are there whenever it
    // reads them.
    hitter->AddComponent<Collision::Attribute>()->SetAttrs({Attr::Wall, Attr::Burn});
    c.add(hitter);
    ActorParts victim = MakeActor("Victim", Actor::Identifier::Human, {0, 0, 0});
    harness.Step(2);
    // Two steps with the victim inside the zone must still give a single hit.
    ASSERT_EQ(victim.hit->hits.size(), 1u);
    const Collision::HitParam& got = victim.hit->hits[0];
    EXPECT_EQ(got.Type, c.type);
    EXPECT_EQ(got.Attr, c.attr);
    EXPECT_FLOAT_EQ(got.PowerOnMafiaRate, c.mafiaRate);
    // The record names the hitter's own transform, so a victim can tell where the hit came from.
    EXPECT_EQ(got.DamageTrans.Get(), &hitter->GetTransform());
}

// Makes a function that adds a hitter of the given type and sets at most one designer field.
// Without a field name the component keeps its defaults, which is how the default rows are tested.
template <class T>
std::function<void(Engine::SceneObject*)> With(const char* field = nullptr, nlohmann::json value = nullptr) {
    return [field, value](Engine::SceneObject* o) {
        T* t = o->AddComponent<T>();
        if (field) GameTest::SetField(t, field, value);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Table, HitterRecord,
    ::testing::Values(
        RecordCase{"Dead", With<Collision::Dead>(), DamageType::Death, kOwnMask, 1.0f},
        RecordCase{"DamageByDefault", With<Collision::Damage>(), DamageType::Contact, kOwnMask, 1.0f},
        RecordCase{"DamageOfHead", With<Collision::Damage>("_DamageType", "Head"), DamageType::Head, kOwnMask, 1.0f},
        RecordCase{"DeadWithDamageOfBurn", With<Collision::DeadWithDamage>("_DamageType", "Burn"), DamageType::Burn,
                   kOwnMask, 1.0f},
        // A gust breaks what it blows on, whatever the blower is made of.
        RecordCase{"BlowAway", With<Collision::BlowAway>(), DamageType::Explosion,
                   1 << static_cast<int>(Attr::Explosion), 0.4f},
        RecordCase{"BlowAwayMafiaRate", With<Collision::BlowAway>("_PowerMafiaRate", 0.25), DamageType::Explosion,
                   1 << static_cast<int>(Attr::Explosion), 0.25f},
        RecordCase{"DeadWindmill", With<Collision::DeadWindmill>(), DamageType::Explosion, kOwnMask, 1.0f}),
    [](const auto& info) { return std::string(info.param.what); });

// Compares by component with a small tolerance, since the directions come from rotations and
// normalised offsets.
void ExpectPower(const Collision::HitParam& hit, Vector3 expected, const std::string& who) {
    EXPECT_NEAR(hit.Power.x, expected.x, 1e-3f) << who;
    EXPECT_NEAR(hit.Power.y, expected.y, 1e-3f) << who;
    EXPECT_NEAR(hit.Power.z, expected.z, 1e-3f) << who;
}

class BlowAwayTest : public GimmickTestBase {};

TEST_F(BlowAwayTest, BlowsAlongTheUpAxisItHadOnItsFirstFrame) {
    Engine::SceneObject* fan = MakeZone("Fan", {0, 0, 0}, {4, 4, 1});
    // Tilted a quarter turn: its up axis points along world x.
    fan->GetTransform().SetRotation(Engine::Math::FromToRotation(Engine::Math::Up, Engine::Math::Right));
    // The fan is tilted before the component is added, so the tilted axis is the one in force on
    // its first frame.
    auto* blow = fan->AddComponent<Collision::BlowAway>();
    GameTest::SetField(blow, "_Power", 10);
    ActorParts first = MakeActor("First", Actor::Identifier::Human, {0, 1, 0});
    // Placed at y 10, well clear of the fan, so it is not hit until it is moved in below.
    ActorParts later = MakeActor("Later", Actor::Identifier::Human, {0, 10, 0});
    harness.Step(2);
    fan->GetTransform().SetRotation(Engine::Math::Identity);
    // It enters after the fan has turned back. A blower reading its current up axis would push it
    // by 0, 10, 0; the expected 10, 0, 0 shows that the first direction is kept.
    later.root->GetTransform().SetPosition({0, -1, 0});
    harness.Step(2);
    ASSERT_EQ(first.hit->hits.size(), 1u);
    ASSERT_EQ(later.hit->hits.size(), 1u);
    ExpectPower(first.hit->hits[0], {10, 0, 0}, "first");
    ExpectPower(later.hit->hits[0], {10, 0, 0}, "after the fan turned back");
}

class DeadWindmillTest : public GimmickTestBase {};

// The push is the offset from the hub turned a quarter clockwise in the xy plane, brought to unit
// length and scaled by the power. An offset of -1.5, 0 turns to 0, 1.5 and gives 0, 50, so
// distance does not change the strength.
TEST_F(DeadWindmillTest, PushesEachVictimAlongTheCircleClockwise) {
    Engine::SceneObject* mill = MakeZone("Mill", {2, 1, 0}, {4, 4, 2});
    GameTest::SetField(mill->AddComponent<Collision::DeadWindmill>(), "_Power", 50);
    struct Victim {
        const char* name;
        // Measured from the hub at 2, 1, 0 and not from the world origin, so a push computed from
        // the victim's world position would fail.
        Vector3 offset;
        Vector3 push;
    };
    // Right of the hub goes down, above it goes right; depth does not count; the hub itself stays put.
    const Victim victims[] = {{"Right", {1, 0, 0}, {0, -50, 0}},
                              {"Above", {0, 1, 0}, {50, 0, 0}},
                              {"LeftAndNearer", {-1.5f, 0, -0.5f}, {0, 50, 0}},
                              {"OnTheHub", {0, 0, 0}, {0, 0, 0}}};
    std::vector<ActorParts> parts;
    for (const Victim& v : victims)
        parts.push_back(MakeActor(v.name, Actor::Identifier::Human, Vector3(2, 1, 0) + v.offset));
    harness.Step(2);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The hub victim is hit too: its offset has no direction, so it gets a record with zero
        // power rather than no record.
        ASSERT_EQ(parts[i].hit->hits.size(), 1u) << victims[i].name;
        ExpectPower(parts[i].hit->hits[0], victims[i].push, victims[i].name);
    }
}

}  // namespace
