#include <gtest/gtest.h>

#include "RopeFixture.h"
#include "game/Touch/DragPerspective.h"

namespace RopeTest {
namespace {

// The player's own road to a cut: a mouse drag on the screen, turned into play-field points by the
// perspective drag component on the cutter's object.
class CutterDrag : public RopeFixture {};

TEST_F(CutterDrag, AMouseDragAcrossARopeOnTheScreenCutsIt) {
    Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    camera->SetFieldOfView(44.3f);  // the stage's view: y from -5.7 to 5.7 on the play field
    SceneObject* input = SceneObject::Create("Input");
    input->AddComponent<Tessera::Touch::DragPerspective>();
    input->AddComponent<Tessera::App::Game::Rope::Cutter>();
    SceneObject* body = Body("Hostage", {0, 1.0f, 0});
    auto* probe = body->AddComponent<CutProbe>();
    Rope* rope = MakeRope("RopeA", {0, 3, 0}, 5, body);
    harness->Step(10);

    const Vector3 at = Middle(rope, 1);
    const Vector3 from = camera->WorldToScreenPoint(at + Vector3(-1.5f, 0, 0));
    const Vector3 to = camera->WorldToScreenPoint(at + Vector3(1.5f, 0, 0));
    harness->DragAt(harness->Frame() + 1, {from.x, from.y}, {to.x, to.y}, 6);
    harness->Step(10);

    EXPECT_EQ(probe->count, 1);
    const auto cuts = harness->TraceOf("cut");
    ASSERT_GE(cuts.size(), 1u);
    EXPECT_EQ(cuts[0]["rope"], "RopeA");
    EXPECT_EQ(cuts[0]["link"], 1);
    EXPECT_EQ(rope->Links().size(), 1u);
    // The rest of the stroke may cut the remnant again where it hangs; it holds nothing, so no one is told.
    for (std::size_t i = 1; i < cuts.size(); ++i) EXPECT_NE(cuts[i]["rope"], "RopeA");
}

}  // namespace
}  // namespace RopeTest
