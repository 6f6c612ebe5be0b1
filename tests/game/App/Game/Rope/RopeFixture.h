// A stage in miniature for rope tests: the game controller in play, the main camera where the stage puts
// it, a cutter fed by a scripted finger (a stand-in for the drag component), and ropes from the shipped
// templates holding hostage-sized bodies.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/RigidBody.h"
#include "engine/React/Subject.h"
#include "engine/Render/Camera.h"
#include "engine/Render/TrailRenderer.h"
#include "engine/Testing/Harness.h"
#include "game/App/Game/Rope/Cutter.h"
#include "game/App/Game/Rope/ICutRope.h"
#include "game/App/Game/Rope/IRopeConnect.h"
#include "game/App/Game/Rope/Rope.h"
#include "game/App/Game/Rope/RopeChain.h"
#include "game/App/Manager/GameController.h"
#include "game/Touch/IObservableDrag.h"
#include "game/Touch/IObservableDragEnd.h"
#include "game/Touch/IObservableDragStart.h"
#include "tests/game/Support/DesignerFields.h"

namespace RopeTest {

using Engine::SceneObject;
using Engine::Vector3;
using Tessera::App::Game::Rope::Rope;
using Tessera::App::Game::Rope::RopeChain;

// World points of a finger, pushed by the test the way the drag component would push them.
class FakeDrag : public Engine::Behaviour,
                 public Tessera::Touch::IObservableDragStart,
                 public Tessera::Touch::IObservableDrag,
                 public Tessera::Touch::IObservableDragEnd {
public:
    Engine::Observable<Vector3> OnDragStart() override { return start.AsObservable(); }
    Engine::Observable<Vector3> OnDrag() override { return drag.AsObservable(); }
    Engine::Observable<Vector3> OnDragEnd() override { return end.AsObservable(); }
    Engine::Subject<Vector3> start, drag, end;
};

// Counts the news of cut ropes that reach its object.
class CutProbe : public Engine::Behaviour, public Tessera::App::Game::Rope::ICutRope {
public:
    void Notification() override { ++count; }
    int count = 0;
};

// An object remnants hang from, with its own fade timing.
class ConnectProbe : public Engine::Behaviour, public Tessera::App::Game::Rope::IRopeConnect {
public:
    float GetDissapearDelaySec() const override { return delay; }
    float GetDissapearSec() const override { return duration; }
    float delay = 0;
    float duration = 0;
};

class RopeFixture : public ::testing::Test {
protected:
    using GameController = Tessera::App::Manager::GameController;

    RopeFixture() {
        GameController::SetTransition(GameController::TransitionType::None);
        harness = std::make_unique<Engine::Testing::Harness>();
        controller = SceneObject::Create("GameController")->AddComponent<GameController>();
        SceneObject* camera = SceneObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->GetTransform().SetPosition({0, 0, -14});
        camera->AddComponent<Engine::Camera>();
        SceneObject* input = SceneObject::Create("Cutter");
        finger = input->AddComponent<FakeDrag>();
        SceneObject* trailObject = SceneObject::Create("Trail", input);
        trail = trailObject->AddComponent<Engine::TrailRenderer>();
        trail->SetMinVertexDistance(0.01f);
        cutter = input->AddComponent<Tessera::App::Game::Rope::Cutter>();
        GameTest::SetRef(cutter, "_Trail", trailObject);
        harness->Step();
    }
    ~RopeFixture() override {
        harness.reset();
        GameController::SetTransition(GameController::TransitionType::Top);
    }

    // A 1 kg box the size of the hostage, centred at `at`.
    SceneObject* Body(const std::string& name, const Vector3& at) {
        SceneObject* body = SceneObject::Create(name);
        body->GetTransform().SetPosition(at);
        body->AddComponent<Engine::BoxCollider>()->SetSize({0.5f, 1.0f, 0.4f});
        body->AddComponent<Engine::RigidBody>()->SetMass(1.0f);
        return body;
    }

    // A rope from the shipped template with its top at `top`; it builds its links on the next frame.
    Rope* MakeRope(const std::string& name, const Vector3& top, int links, SceneObject* post = nullptr) {
        SceneObject* prototype = harness->GetRuntime().Assets().LoadTemplate(Rope::RopeTemplate);
        SceneObject* o = Engine::Instantiate(prototype, top, Engine::Math::Identity);
        o->SetName(name);
        auto* rope = o->GetComponent<Rope>();
        GameTest::SetField(rope, "_PointNum", links);
        if (post) GameTest::SetRef(rope, "_PostJoint", post);
        return rope;
    }

    // Where link k of a rope is cut across: the middle of its collider, which hangs below the link's origin.
    static Vector3 Middle(Rope* rope, std::size_t k) {
        return rope->Links().at(k)->GetTransform().TransformPoint({0, -0.15f, 0});
    }

    // The finger goes down on the first point, moves through the others a frame apart and lifts.
    void Stroke(const std::vector<Vector3>& points) {
        finger->start.OnNext(points.front());
        harness->Step();
        for (std::size_t i = 1; i < points.size(); ++i) {
            finger->drag.OnNext(points[i]);
            harness->Step();
        }
        finger->end.OnNext(points.back());
        harness->Step();
    }
    // A stroke from left to right through `at`.
    void CutAcross(const Vector3& at) { Stroke({at + Vector3(-1, 0, 0), at + Vector3(1, 0, 0)}); }

    // Every remnant the cuts made, in the order they were made.
    std::vector<Rope*> Remnants() const {
        std::vector<Rope*> out;
        Engine::Scene* scene = harness->GetRuntime().ActiveScene();
        for (std::size_t i = 0; i < scene->RootCount(); ++i)
            for (Rope* r : scene->Root(i)->GetComponentsInChildren<Rope>(true))
                if (r->IsCutRope()) out.push_back(r);
        return out;
    }

    std::unique_ptr<Engine::Testing::Harness> harness;
    GameController* controller = nullptr;
    FakeDrag* finger = nullptr;
    Engine::TrailRenderer* trail = nullptr;
    Tessera::App::Game::Rope::Cutter* cutter = nullptr;
};

}  // namespace RopeTest
