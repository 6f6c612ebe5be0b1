// The order of a frame that must not depend on the order things were made in: services run by their
// written slots within a phase, and the start pass starts components in creation order.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "../Support/Fixture.h"
#include "engine/Audio/SoundPlayer.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/RuntimeService.h"
#include "engine/Core/SceneObject.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/UI/Button.h"
#include "engine/UI/Gui.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputHandler.h"
#include "engine/UI/RectTransform.h"

using namespace Engine;
using TestSupport::Journal;
using ::testing::ElementsAre;

namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// A service that notes its input-phase calls; Id tells the types apart, since a runtime holds one per type.
template <ServiceOrder Slot, char Id>
class Noter final : public RuntimeService {
public:
    explicit Noter(Runtime&) {}
    ServiceOrder Order() const override { return Slot; }
    void OnPhase(FramePhase phase, float) override {
        if (phase != FramePhase::Input) return;
        Calls().push_back(std::string(1, Id));
        if (onCall) std::exchange(onCall, nullptr)();
    }
    std::function<void()> onCall;
};
using Sound = Noter<ServiceOrder::Audio, 'a'>;
using Events = Noter<ServiceOrder::UiEvents, 'e'>;
using EventsToo = Noter<ServiceOrder::UiEvents, 'f'>;
using Effects = Noter<ServiceOrder::Render, 'r'>;
using Holder = Noter<ServiceOrder::Idle, 'i'>;

class ServiceOrderTest : public TestSupport::RuntimeTest {
protected:
    ServiceOrderTest() { Calls().clear(); }
    // A new runtime for the next case; the old one goes first, as it hands the thread's current back.
    void Fresh(Testing::HarnessOptions options = TestSupport::FixtureOptions()) {
        harness.reset();
        harness = std::make_unique<Testing::Harness>(options);
    }
    // Makes `first` and `second` in both orders, each time on a fresh runtime, and checks after each.
    void BothOrders(const std::function<void()>& first, const std::function<void()>& second,
                    const std::function<void()>& check) {
        for (const bool inOrder : {true, false}) {
            SCOPED_TRACE(inOrder ? "made in order" : "made the other way round");
            Fresh({});
            (inOrder ? first : second)();
            (inOrder ? second : first)();
            check();
        }
    }
    void Make(char id) {
        switch (id) {
            case 'a': Rt().Service<Sound>(); break;
            case 'e': Rt().Service<Events>(); break;
            case 'f': Rt().Service<EventsToo>(); break;
            case 'r': Rt().Service<Effects>(); break;
            case 'i': Rt().Service<Holder>(); break;
        }
    }
};

TEST_F(ServiceOrderTest, APhaseCallsServicesBySlotWhateverOrderTheyWereCreatedIn) {
    struct Case {
        const char* created;
        std::vector<std::string> called;
    };
    const Case cases[] = {
        {"aer", {"a", "e", "r"}},
        {"rea", {"a", "e", "r"}},
        {"era", {"a", "e", "r"}},
        {"iar", {"a", "r", "i"}},
        // One slot keeps creation order.
        {"fea", {"a", "f", "e"}},
        {"efr", {"e", "f", "r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.created);
        Fresh();
        for (const char* p = c.created; *p; ++p) Make(*p);
        Calls().clear();
        harness->Step();
        EXPECT_EQ(Calls(), c.called);
    }
}

TEST_F(ServiceOrderTest, AServiceCreatedDuringAPhaseJoinsItOnlyWhenItsSlotIsStillAhead) {
    Rt().Service<Events>().onCall = [this] {
        Rt().Service<Sound>();    // before the running one: from the next frame on
        Rt().Service<Effects>();  // after it: this frame already
    };
    harness->Step();
    EXPECT_THAT(Calls(), ElementsAre("e", "r"));
    Calls().clear();
    harness->Step();
    EXPECT_THAT(Calls(), ElementsAre("a", "e", "r")) << "each runs once a phase, the running one included";
}

// A one-second clip starts at a tap's release; after that frame it must not have been credited with the
// time before it started, whether the sound service or the canvases' event service came first.
TEST_F(ServiceOrderTest, ASoundStartedByATapStartsAtZeroWhicheverServiceCameFirst) {
    SoundPlayer* player = nullptr;
    auto makePlayer = [&] {
        player = SceneObject::Create("Speaker")->AddComponent<SoundPlayer>();
        player->SetPlayOnAwake(false);
        player->SetClipPath("Sounds/Tone");
    };
    auto makeCanvas = [&] {
        auto* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<InputHandler>();
        auto* target = SceneObject::Create("Target", canvas);
        target->AddComponent<RectTransform>()->SetSizeDelta({2000, 2000});
        target->AddComponent<Image>();
        target->AddComponent<Button>()->OnClickAsObservable().Subscribe([&] { player->Play(); });
    };
    BothOrders(makePlayer, makeCanvas, [&] {
        const long f = harness->Frame();
        harness->PressAt(f + 1, {320, 568});
        harness->ReleaseAt(f + 2, {320, 568});
        harness->Step(2);
        ASSERT_TRUE(player->IsPlaying());
        EXPECT_FLOAT_EQ(player->Time(), 0.0f);
        harness->Step();
        EXPECT_NEAR(player->Time(), 1.0f / 60.0f, 1e-5f);
    });
}

// A drawer of the overlay emits a particle; it must age with this frame's effects, whether the particle
// system or the overlay was there first.
TEST_F(ServiceOrderTest, ParticlesEmittedByAnOverlayDrawerAdvanceInTheSameFrame) {
    ParticleSystem* ps = nullptr;
    Subscription drawer;
    auto makeParticles = [&] {
        ps = SceneObject::Create("Sparks")->AddComponent<ParticleSystem>();
        ps->SetPlayOnAwake(false);
        ps->SetStartLifetime({5, 5});
    };
    auto addDrawer = [&] {
        drawer = Gui::AddDrawer(Rt(), [&, emitted = false]() mutable {
            if (!std::exchange(emitted, true)) ps->Emit(1);
        });
    };
    BothOrders(makeParticles, addDrawer, [&] {
        harness->Step();
        ASSERT_EQ(ps->ParticleCount(), 1);
        EXPECT_NEAR(ps->Particles()[0].age, 1.0f / 60.0f, 1e-6f);
        drawer.Dispose();
    });
}

// Components queue for their first frame as they become active, which need not be the order they were
// made in: the start pass starts them in creation order all the same.
TEST_F(ServiceOrderTest, TheStartPassStartsComponentsInCreationOrder) {
    struct Case {
        const char* name;
        // Makes First and then Second so that Second is queued for its start before First.
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"first on an object activated later",
         [] {
             auto* holder = SceneObject::Create("FirstHolder");
             holder->SetActive(false);
             holder->AddComponent<TestSupport::Probe>()->label = "First";
             SceneObject::Create("SecondHolder")->AddComponent<TestSupport::Probe>()->label = "Second";
             holder->SetActive(true);
         }},
        {"first enabled later",
         [] {
             auto* first = SceneObject::Create("FirstHolder")->AddComponent<TestSupport::Probe>();
             first->label = "First";
             first->SetEnabled(false);
             SceneObject::Create("SecondHolder")->AddComponent<TestSupport::Probe>()->label = "Second";
             first->SetEnabled(true);
         }},
        {"first on a child, second on its parent, both activated at once",
         [] {
             auto* parent = SceneObject::Create("Parent");
             parent->SetActive(false);
             SceneObject::Create("Child", parent)->AddComponent<TestSupport::Probe>()->label = "First";
             parent->AddComponent<TestSupport::Probe>()->label = "Second";
             parent->SetActive(true);  // enables parent first
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        c.arrange();
        Journal().clear();
        harness->Step();
        std::vector<std::string> starts;
        for (const std::string& line : Journal())
            if (line.ends_with(".Start")) starts.push_back(line);
        EXPECT_THAT(starts, ElementsAre("First.Start", "Second.Start"));
    }
}

}  // namespace
