// The drag components as a finger meets them: one start, the held frames and one end per drag in the order
// release, hold, press within a frame, what each accepts as a press, and the points each emits.
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Render/Camera.h"
#include "engine/Testing/Harness.h"
#include "game/Touch/Drag2D.h"
#include "game/Touch/Drag2DNoCollider.h"
#include "game/Touch/DragPerspective.h"
#include "game/Touch/DragScreen.h"
#include "tests/game/Support/DesignerFields.h"

using namespace Tessera::Touch;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// One call of a drag signal, as the fixture recorded it. The point is stored exactly as emitted,
// so its units depend on the component: scaled pixels from DragScreen, world units from the
// others.
struct Emitted {
    std::string kind;  // "start", "move" or "end"
    long frame;        // counted from the first scripted frame
    Vector3 point;
};

// Owns a headless harness, one camera and one empty object for the drag component under test. The
// usual order is to add a component, listen to it, then call Play, which fills the event list the
// test reads.
class DragTest : public ::testing::Test {
protected:
    // A camera at z = -10 looking along +z, orthographic with a half height of 5 units unless told otherwise.
    explicit DragTest(bool orthographic = true) {
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Engine::Camera>();
        camera->SetOrthographic(orthographic);
        drag = SceneObject::Create("Drag");
    }

    // Subscribed before the component's first frame, as a consumer on the same object would.
    template <class T>
    T* Add() {
        // Components that need designer fields set before their first frame can't come through
        // here, because the object is already active.
        T* d = drag->AddComponent<T>();
        Listen(d);
        return d;
    }
    void Listen(DragBase* d) {
        // The three signals write to one list, so the order between a start, a move and an end is
        // kept as well as the order within each. The lambdas hold the fixture's pointer, so it
        // must outlive every emission.
        d->OnDragStart().Subscribe([this](const Vector3& p) { Note("start", p); });
        d->OnDrag().Subscribe([this](const Vector3& p) { Note("move", p); });
        d->OnDragEnd().Subscribe([this](const Vector3& p) { Note("end", p); });
    }
    void Note(const char* kind, const Vector3& p) { events.push_back({kind, harness.Frame() - first, p}); }

    // Scripts pointer events at frames counted from the next frame, then plays them out.
    void Play(const std::function<void(long)>& script, int frames = 12) {
        harness.Step();  // the components wire themselves on their first frame
        // The frame that the next step will run. If the warm-up leaves the counter at 1, this is
        // 2, and an event emitted in frame 5 is noted as frame 3.
        first = harness.Frame() + 1;
        script(first);
        // The latest event scripted in these tests is at offset 7, so the default of 12 frames (0
        // to 11) leaves idle frames at the end in which an unwanted extra emission would show up.
        harness.Step(frames);
    }
    // Joins kind and relative frame, as in "move@2", so that one ElementsAre checks the count, the
    // order and the timing together.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> out;
        for (const Emitted& e : events) out.push_back(e.kind + "@" + std::to_string(e.frame));
        return out;
    }
    // Screen pixels of a world point in the plane z = 0.
    Vector2 Pixels(const Vector3& world) const { return Vector2(camera->WorldToScreenPoint(world)); }

    // Members are built before the constructor's body runs, so the scene objects created there
    // already have a runtime to live in.
    Engine::Testing::Harness harness;
    Engine::Camera* camera;
    SceneObject* drag;
    std::vector<Emitted> events;
    long first = 0;
};

// The same finger on each of the four components, every one set up to accept the press.
struct Component {
    // Also the suffix of the generated test's name, which GoogleTest restricts to letters, digits
    // and underscores and requires to be unique.
    const char* name;
    // Adds the component together with whatever it needs to accept a press, and returns it as the
    // base class so that one listener serves all four.
    std::function<DragBase*(SceneObject*)> add;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the
// parameter's raw bytes.
void PrintTo(const Component& c, std::ostream* os) { *os << c.name; }

class EveryDrag : public DragTest, public ::testing::WithParamInterface<Component> {
protected:
    // Runs after the fixture's constructor, so the camera and the drag object exist, and before
    // Play's warm-up step, so the listeners are in place for the component's first frame.
    void SetUp() override {
        DragBase* d = GetParam().add(drag);
        Listen(d);
    }
};

const Vector2 kAt{320, 568}, kNext{400, 600};

// Nothing is scripted at frame 2, yet a move is expected there: a held finger emits on each held
// frame, whether or not it travelled.
TEST_P(EveryDrag, AHeldPressStartsMovesWhileHeldAndEndsOnRelease) {
    Play([&](long f) {
        harness.PressAt(f, kAt);
        harness.MoveAt(f + 1, kNext);
        harness.ReleaseAt(f + 3, kNext);
    });
    EXPECT_THAT(Kinds(), ElementsAre("start@0", "move@1", "move@2", "end@3"))
        << "the press frame emits only a start and the release frame only an end";
}

// At frame 1 the release is handled before the hold, so the drag is already closed when a move
// could have been emitted.
TEST_P(EveryDrag, AOneFramePressEmitsAStartAndAnEndAndNoMove) {
    Play([&](long f) {
        harness.PressAt(f, kAt);
        harness.ReleaseAt(f + 1, kAt);
    });
    EXPECT_THAT(Kinds(), ElementsAre("start@0", "end@1"));
}

// Frames 1 to 3 are silent because no finger is down, although the component is still on. At frame
// 4 the hold runs ahead of the press and finds it on, which gives a move where a start might be
// expected.
TEST_P(EveryDrag, APressAndReleaseInOneFrameStaysOnUntilTheNextRelease) {
    Play([&](long f) {
        harness.PressAt(f, kAt);
        harness.ReleaseAt(f, kAt);
        harness.PressAt(f + 4, kNext);
        harness.ReleaseAt(f + 7, kNext);
    });
    EXPECT_THAT(Kinds(), ElementsAre("start@0", "move@4", "move@5", "move@6", "end@7"))
        << "the release ran before the press, so no end followed; the next press starts nothing and its release ends it";
}

TEST_P(EveryDrag, AnInactiveObjectEmitsNothing) {
    drag->SetActive(false);
    Play([&](long f) {
        harness.PressAt(f, kAt);
        harness.ReleaseAt(f + 2, kAt);
    });
    EXPECT_THAT(events, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Drag, EveryDrag,
    ::testing::Values(Component{"DragScreen", [](SceneObject* o) -> DragBase* { return o->AddComponent<DragScreen>(); }},
                      Component{"Drag2DNoCollider", [](SceneObject* o) -> DragBase* { return o->AddComponent<Drag2DNoCollider>(); }},
                      Component{"Drag2D",
                                [](SceneObject* o) -> DragBase* {
                                    // The view is only 10 units high and narrower than that, so a
                                    // box 20 units wide and high lies under every pixel. Without a
                                    // collider of its own, Drag2D would refuse the press.
                                    o->AddComponent<Engine::BoxCollider>()->SetSize({20, 20, 1});
                                    return o->AddComponent<Drag2D>();
                                }},
                      Component{"DragPerspective", [](SceneObject* o) -> DragBase* { return o->AddComponent<DragPerspective>(); }}),
    [](const ::testing::TestParamInfo<Component>& info) { return std::string(info.param.name); });

TEST_F(DragTest, DragScreenEmitsPixelsTimesOneHundredth) {
    Add<DragScreen>();
    Play([&](long f) {
        harness.PressAt(f, {540, 960});
        harness.MoveAt(f + 1, {600, 1000});
        // Released at a different pixel from the last move, so the expected 6.1 and 10.1 show that
        // the end reports the release position and not the previous point.
        harness.ReleaseAt(f + 2, {610, 1010});
    });
    ASSERT_EQ(events.size(), 3u);
    EXPECT_FLOAT_EQ(events[0].point.x, 5.4f);
    EXPECT_FLOAT_EQ(events[0].point.y, 9.6f);
    EXPECT_FLOAT_EQ(events[0].point.z, 0.0f);
    EXPECT_FLOAT_EQ(events[1].point.x, 6.0f);
    EXPECT_FLOAT_EQ(events[1].point.y, 10.0f);
    EXPECT_FLOAT_EQ(events[2].point.x, 6.1f);
    EXPECT_FLOAT_EQ(events[2].point.y, 10.1f);
}

TEST_F(DragTest, Drag2DNoColliderFollowsTheWorldPointUnderTheFinger) {
    Add<Drag2DNoCollider>();
    Play([&](long f) {
        // Orthographic rays are parallel, so x and y come back unchanged at any depth and only z
        // tells which depth was used.
        harness.PressAt(f, Pixels({1, 2, 0}));
        harness.ReleaseAt(f + 1, Pixels({-2, -1, 0}));
    });
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NEAR(events[0].point.x, 1, 1e-3);
    EXPECT_NEAR(events[0].point.y, 2, 1e-3);
    EXPECT_NEAR(events[0].point.z, -10, 1e-3) << "depth 0 from the camera: the camera's own plane";
    EXPECT_NEAR(events[1].point.x, -2, 1e-3);
    EXPECT_NEAR(events[1].point.y, -1, 1e-3);
}

// Depth 0 from a perspective camera is the camera itself, wherever the finger is.
TEST_F(DragTest, Drag2DNoColliderUnderAPerspectiveCameraGivesTheCamerasPosition) {
    camera->SetOrthographic(false);
    Add<Drag2DNoCollider>();
    Play([&](long f) {
        harness.PressAt(f, {100, 200});
        harness.ReleaseAt(f + 1, {500, 900});
    });
    ASSERT_EQ(events.size(), 2u);
    for (const Emitted& e : events) {
        EXPECT_NEAR(e.point.x, 0, 1e-3) << e.kind;
        EXPECT_NEAR(e.point.y, 0, 1e-3) << e.kind;
        EXPECT_NEAR(e.point.z, -10, 1e-3) << e.kind;
    }
}

// Own box on the right, another object's box on the left.
class Drag2DTest : public DragTest {
protected:
    // Derived fixtures choose the projection here. Both boxes keep the default size, and the own
    // one spans x from 1.5 to 2.5, which the perspective tests count on.
    explicit Drag2DTest(bool orthographic = true) : DragTest(orthographic) {
        drag->GetTransform().SetPosition({2, 0, 0});
        drag->AddComponent<Engine::BoxCollider>();
        SceneObject* other = SceneObject::Create("Other");
        other->GetTransform().SetPosition({-2, 0, 0});
        other->AddComponent<Engine::BoxCollider>();
        Add<Drag2D>();
    }
};

TEST_F(Drag2DTest, APressOnItsOwnColliderStartsAtTheHitPointInThePlane) {
    Play([&](long f) {
        harness.PressAt(f, Pixels({2.2f, 0.3f, 0}));
        // Off its own box, and so is the release: only the press is tested against the collider,
        // and a drag once started follows the finger anywhere.
        harness.MoveAt(f + 1, Pixels({3, 1, 0}));
        harness.ReleaseAt(f + 2, Pixels({4, 1.5f, 0}));
    });
    ASSERT_THAT(Kinds(), ElementsAre("start@0", "move@1", "end@2"));
    EXPECT_NEAR(events[0].point.x, 2.2f, 1e-3);
    EXPECT_NEAR(events[0].point.y, 0.3f, 1e-3);
    EXPECT_FLOAT_EQ(events[0].point.z, 0.0f);
    EXPECT_NEAR(events[1].point.x, 3, 1e-3);
    EXPECT_FLOAT_EQ(events[1].point.z, 0.0f) << "moves and the end are flattened to z = 0";
    EXPECT_NEAR(events[2].point.y, 1.5f, 1e-3);
    EXPECT_FLOAT_EQ(events[2].point.z, 0.0f);
}

TEST_F(Drag2DTest, APressOnEmptySpaceOrAnotherObjectsColliderStartsNothing) {
    struct Case {
        const char* where;
        Vector3 world;
    };
    for (const Case& c : {Case{"empty space", {0, 3, 0}}, Case{"the other box", {-2, 0, 0}}}) {
        // Both cases share one component and one list, so the events of the first must not be
        // counted in the second. Play sets its frame origin anew on each call.
        events.clear();
        Play([&](long f) {
            harness.PressAt(f, Pixels(c.world));
            // The centre of the component's own box: sliding onto it with the finger already down
            // must not start a drag.
            harness.MoveAt(f + 1, Pixels({2, 0, 0}));
            harness.ReleaseAt(f + 3, Pixels({2, 0, 0}));
        });
        EXPECT_THAT(events, IsEmpty()) << c.where << ": no start, and no moves while held";
    }
}

class Drag2DPerspectiveTest : public Drag2DTest {
protected:
    Drag2DPerspectiveTest() : Drag2DTest(false) {}
};

TEST_F(Drag2DPerspectiveTest, ARayAcrossThePlayFieldFindsTheFirstColliderTowardsThePointer) {
    // From the camera's x and y, towards the pointer's side: the right press meets its own box's near face,
    // the left one meets the other box.
    Play([&](long f) {
        // The cast runs left from x = 0 and first meets the other object's box, so neither this
        // press nor its release emits anything.
        harness.PressAt(f, Pixels({-0.4f, 0, 0}));
        harness.ReleaseAt(f + 1, Pixels({-0.4f, 0, 0}));
        // The pixel is over x = 0.4, well short of the box, yet the press is accepted: the cast
        // goes on to the near face at 2 - 0.5 = 1.5, and that is the point emitted.
        harness.PressAt(f + 3, Pixels({0.4f, 0, 0}));
        harness.ReleaseAt(f + 4, Pixels({0.4f, 0, 0}));
    });
    ASSERT_THAT(Kinds(), ElementsAre("start@3", "end@4"));
    EXPECT_NEAR(events[0].point.x, 1.5f, 1e-3);
    EXPECT_NEAR(events[0].point.y, 0.0f, 1e-3);
}

TEST_F(Drag2DPerspectiveTest, ACastThatStartsInsideItsOwnColliderHitsItAtTheStart) {
    // The box now spans -0.5 to 0.5, so the pressed point (1, 0.5) is outside it while the cast's
    // start is inside.
    drag->GetTransform().SetPosition({0, 0, 0});  // now around the camera's x and y
    Play([&](long f) {
        harness.PressAt(f, Pixels({1, 0.5f, 0}));
        harness.ReleaseAt(f + 1, Pixels({1, 0.5f, 0}));
    });
    ASSERT_THAT(Kinds(), ElementsAre("start@0", "end@1"));
    // Compared with the ray's own origin and not with (0, 0), since a perspective ray need not
    // begin exactly at the camera's position.
    const Vector3 origin = camera->ScreenPointToRay(Vector3(Pixels({1, 0.5f, 0}), 0)).origin;
    EXPECT_NEAR(events[0].point.x, origin.x, 1e-4);
    EXPECT_NEAR(events[0].point.y, origin.y, 1e-4);
}

// A point p is on the plane when normal · p + d = 0. For the second case the normal becomes (0, 0,
// -1), so -z + 3 = 0 gives z = 3; dividing d by the length 4 as well would give z = 0.75.
TEST_F(DragTest, DragPerspectiveMeetsItsPlaneAlongThePointerRay) {
    struct Case {
        const char* plane;
        // Braced numbers become a JSON array, the form in which SetField hands a vector to the
        // field's reader.
        nlohmann::json normal;
        float d;
        Vector3 expected;
    };
    // The normal is normalised, the distance term is not: (0, 0, -4) with d = 3 is the plane z = 3.
    for (const Case& c : {Case{"z = 0", {0, 0, 1}, 0, {1.5f, -0.5f, 0}}, Case{"z = 3", {0, 0, -4}, 3, {1.5f, -0.5f, 3}}}) {
        SCOPED_TRACE(c.plane);
        events.clear();
        SceneObject* o = SceneObject::Create(c.plane);
        // Kept inactive until both fields are set, so the component can't build its plane from the
        // default values.
        o->SetActive(false);
        auto* d = o->AddComponent<DragPerspective>();
        GameTest::SetField(d, "_PlaneNormal", c.normal);
        GameTest::SetField(d, "_PlaneD", c.d);
        o->SetActive(true);
        Listen(d);
        Play([&](long f) {
            harness.PressAt(f, Pixels({1.5f, -0.5f, 0}));
            harness.ReleaseAt(f + 1, Pixels({1.5f, -0.5f, 0}));
        });
        ASSERT_EQ(events.size(), 2u);
        EXPECT_NEAR(events[0].point.x, c.expected.x, 1e-3);
        EXPECT_NEAR(events[0].point.y, c.expected.y, 1e-3);
        EXPECT_NEAR(events[0].point.z, c.expected.z, 1e-3);
        // Otherwise this component would answer the next case's finger too, and four events would
        // arrive where two are expected.
        o->SetActive(false);
    }
}

class DragPerspectiveTest : public DragTest {
protected:
    DragPerspectiveTest() : DragTest(false) {}
    // Takes the place of Add for this component: the fields are written while the object is
    // inactive, and the listeners are attached before any frame runs.
    DragPerspective* AddWithPlane(const nlohmann::json& normal, float d) {
        drag->SetActive(false);
        auto* p = drag->AddComponent<DragPerspective>();
        GameTest::SetField(p, "_PlaneNormal", normal);
        GameTest::SetField(p, "_PlaneD", d);
        drag->SetActive(true);
        Listen(p);
        return p;
    }
};

TEST_F(DragPerspectiveTest, ThePlaneIsBuiltOnceOnTheFirstFrame) {
    DragPerspective* p = AddWithPlane({0, 0, 1}, 0);
    // The plane is built during this step, so the fields written next come too late. If they were
    // used, they would describe z = 3 and the emitted points would leave z = 0.
    harness.Step();
    GameTest::SetField(p, "_PlaneNormal", {0, 0, -1});
    GameTest::SetField(p, "_PlaneD", 3);
    Play([&](long f) {
        harness.PressAt(f, Pixels({1.5f, -0.5f, 0}));
        harness.ReleaseAt(f + 1, Pixels({1.5f, -0.5f, 0}));
    });
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NEAR(events[0].point.z, 0.0f, 1e-3) << "still the plane z = 0";
    EXPECT_NEAR(events[1].point.x, 1.5f, 1e-3);
}

// Being on and emitting are separate: the press turns the component on even when its ray misses,
// while a start, a move or an end needs a point on the plane. Code that reads IsOn can therefore
// see a press that was never announced.
TEST_F(DragPerspectiveTest, APlaneBehindTheCameraIsNeverMetYetAPressStillCountsAsOn) {
    DragPerspective* p = AddWithPlane({0, 0, 1}, 20);  // z = -20, behind the camera at z = -10
    Play([&](long f) {
        harness.PressAt(f, {200, 300});
        harness.MoveAt(f + 1, {300, 500});
        harness.ReleaseAt(f + 3, {300, 500});
    });
    EXPECT_THAT(events, IsEmpty());
    EXPECT_TRUE(p->IsOn()) << "the press set it; no release met the plane to clear it";
}

TEST_F(DragPerspectiveTest, APressThatMissesThePlaneLetsALaterReleaseOnItEndTheDrag) {
    // The plane x = 2 (normal (2, 0, 0) normalised, d = -2 kept): only rays heading right meet it.
    AddWithPlane({2, 0, 0}, -2);
    Play([&](long f) {
        harness.PressAt(f, {100, 568});
        // From here the ray does meet the plane, at frames 1 and 2, but moves need a drag that a
        // start has opened.
        harness.MoveAt(f + 1, {600, 568});
        harness.ReleaseAt(f + 3, {600, 568});
    });
    // A listener must therefore cope with an end that had no start before it.
    ASSERT_THAT(Kinds(), ElementsAre("end@3")) << "the missed press opened nothing, so no moves either";
    // The normal becomes (1, 0, 0), so x - 2 = 0. Had d been divided by the normal's length 2 as
    // well, the plane would be x = 1.
    EXPECT_NEAR(events[0].point.x, 2, 1e-3);
}

}  // namespace
