// The stage scene's HUD and panels as the player meets them, on the shipped content: what each status shows,
// the title panel of a returning player, the stage number, completion, and the result panel before the next
// stage with and without an interstitial due.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

#include "tests/game/Flow/FlowFixture.h"
#include "tests/game/Support/Tap.h"
#include "tests/game/Support/TempFolder.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Settings.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"
#include "game/Ad/AdInterstitial.h"
#include "game/Ad/AdRectangle.h"
#include "game/App/Manager/SceneManager.h"
#include "game/App/Manager/EffectManager.h"
#include "game/App/Manager/GameData.h"
#include "game/App/Manager/SaveManager.h"
#include "game/App/Presenter/Excellect.h"
#include "game/App/Presenter/Result.h"
#include "game/App/Presenter/Top.h"
#include "game/Utility/TextData.h"

using namespace Tessera;
using App::Manager::GameController;
using App::Manager::GameData;
using App::Manager::GameMode;
using App::Manager::GameStatus;
using App::Manager::UIManager;
using Engine::SceneObject;

namespace {

// An interstitial that stays on screen until the test closes it; it lives outside the stage scene, as the
// ad service's placements do.
class HeldInterstitial : public Ad::AdInterstitial {
public:
    // Reports the ad as open but keeps the callback instead of running it, so whatever the game
    // put off until the ad ends stays put off until Close.
    void ShowAd(std::function<void()> callback) override {
        OpenAd();
        pending = std::move(callback);
    }
    void Close() {
        CloseAd();
        // The callback is moved into a local before it runs, so one that shows another ad can
        // store a new pending callback without overwriting the function being executed. With no
        // ShowAd before it, nothing is called.
        if (auto cb = std::move(pending)) cb();
    }
    std::function<void()> pending;
};

// A medium rectangle that only counts; the trace says what it was asked.
class QuietRectangle : public Ad::AdRectangle {
public:
    // The overrides do nothing themselves, so the trace entries the tests read do not come from
    // here.
    void ShowAd() override {}
    void HideAd() override {}
    void LoadAd(bool) override {}
    void CreateTexture() override {}
};

class StagePanels : public FlowSupport::FlowTest {
protected:
    // The harness is inherited, and a derived class's members are destroyed before those of its
    // base. Without this reset the data folder would be removed while the harness was still
    // running on it.
    void TearDown() override { harness.reset(); }

    // Starts the game on a data folder whose save `edit` wrote, as a previous run would have left it.
    void StartWith(const std::function<void(GameData&)>& edit) {
        // Tests call this in a loop, so the save of the case before has to go first.
        dir.Clear();
        Engine::Testing::HarnessOptions o;
        o.dataDir = dir.String();
        // This first run exists to write the save. The second Restart, with the same options,
        // begins anew on the folder, so the game reads the data as it would after a real restart.
        Restart(o);
        auto* save = SceneObject::Create("SaveManager")->AddComponent<App::Manager::SaveManager>();
        edit(save->Game());
        save->Save();
        Restart(o);
    }
    // Leaves stage 1 cleared and stage 2 in progress, which makes the game open on the title; with
    // no save it goes straight into play.
    static void TwoRecords(GameData& g) {
        g.GetStageData(GameMode::Normal, 1).IsClear = true;
        // The returned record is not used; the call is made for its effect on the save and is not
        // a leftover.
        g.GetStageData(GameMode::Normal, 2);
        g.PlayingStageNo = 2;
        g.StageDisplayNo = 2;
    }

    SceneObject* Find(const std::string& path) {
        SceneObject* o = Rt().Scenes().GetSceneByName("Stage")->Find("Stage/Canvas/" + path);
        // An EXPECT, because ASSERT needs a function returning void. A wrong path is reported by
        // name and null is returned, so Panel and Button, which use the result at once, need a
        // path that exists.
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    template <class T>
    T* Panel(const std::string& name) { return Find(name)->GetComponent<T>(); }
    Engine::Button* Button(const std::string& path) { return Find(path)->GetComponent<Engine::Button>(); }
    Engine::CanvasGroup* HudGroup() { return Find("Hud")->GetComponent<Engine::CanvasGroup>(); }
    Engine::CanvasGroup* NumberGroup() { return Find("Hud/StageNumber")->GetComponent<Engine::CanvasGroup>(); }
    GameController* Gc() { return GameController::Instance(); }
    // The rain effect's particle system while it is out of its pool.
    Engine::ParticleSystem* Rain() {
        auto* effects = App::Manager::EffectManager::Instance();
        if (!effects) return nullptr;
        // The particle system sits one level below the effect's root, so the name is checked on
        // the parent. rfind from position 0 is a prefix test and also accepts a copy whose name
        // carries a suffix after "Rain".
        for (auto* ps : effects->Object()->GetComponentsInChildren<Engine::ParticleSystem>(false))
            if (ps->Object()->Parent() && ps->Object()->Parent()->Name().rfind("Rain", 0) == 0) return ps;
        return nullptr;
    }

    // The rectangle's operations so far, in order.
    std::vector<std::string> RectangleOps() {
        std::vector<std::string> out;
        // Reads the trace from the start each time, so the expected lists in a test grow, from
        // "show" to "show, hide" and so on. Other placements and other operations are passed over.
        for (const auto& e : harness->TraceOf("ad"))
            if (e["placement"] == "rectangle" && (e["op"] == "show" || e["op"] == "hide")) out.push_back(e["op"]);
        return out;
    }

    GameTest::TempFolder dir{"tessera-stage-panels"};
};

TEST_F(StagePanels, EachStatusShowsItsPanelAndTheHudFollows) {
    struct Case {
        GameStatus status;
        // The retry button is hidden on the title alone, while the HUD accepts input in Play
        // alone; the two are listed apart because they differ in Startup, GameOver and Complete.
        bool top, result, excellect, retryShown, hudUsable;
    };
    for (const Case& c : {Case{GameStatus::Top, true, false, false, false, false},
                          Case{GameStatus::Startup, false, true, false, true, false},
                          Case{GameStatus::Play, false, false, false, true, true},
                          Case{GameStatus::GameOver, false, false, false, true, false},
                          Case{GameStatus::Complete, false, false, true, true, false}}) {
        SCOPED_TRACE(ToString(c.status));
        // Each case begins from a fresh boot, so a panel left open by one status cannot colour the
        // next.
        Restart();
        Boot();
        ASSERT_EQ(Gc()->Status(), GameStatus::Play) << "a first start plays at once";
        // The boot already ends in Play, so that case checks the state as booted and sets nothing.
        if (c.status != GameStatus::Play) Gc()->SetStatus(c.status);
        harness->Step();
        EXPECT_EQ(Panel<App::Presenter::Top>("Top")->IsShow(), c.top);
        EXPECT_EQ(Panel<App::Presenter::Result>("Result")->IsShow(), c.result);
        EXPECT_EQ(Panel<App::Presenter::Excellect>("Excellect")->IsShow(), c.excellect);
        EXPECT_EQ(Find("Hud/ButtonRetry")->ActiveSelf(), c.retryShown);
        EXPECT_EQ(HudGroup()->Interactable(), c.hudUsable);
        // What is open shows its content; what is closed shows none.
        EXPECT_EQ(Find("Top/Root")->ActiveSelf(), c.top);
        EXPECT_EQ(Find("Result/Root")->ActiveSelf(), c.result);
    }
}

TEST_F(StagePanels, AReturningPlayerSeesTheTitleAndItsStartButtonPlaysOneFrameAfterThePress) {
    StartWith(TwoRecords);
    Boot();
    ASSERT_EQ(Gc()->Status(), GameStatus::Top);
    auto* top = Panel<App::Presenter::Top>("Top");
    EXPECT_TRUE(top->IsShow());
    EXPECT_TRUE(Core::UI::UIBase::IsTransition()) << "still fading in";
    Engine::Button* start = Button("Top/Root/Card/ButtonStart");
    // The position is taken once, while the title is up, and used again for the release, when the
    // title is already closing.
    const Engine::Vector2 at = start->Object()->GetComponent<Engine::RectTransform>()->ScreenRect().Center();
    // Pressed during the fade-in: the press counts, and play starts on the frame after it.
    harness->PressAt(harness->Frame() + 1, at);
    // The first step delivers the press and leaves the status at Top; the second one starts play.
    // The finger is still down at that point, so play follows the press, not the release.
    harness->Step();
    EXPECT_EQ(Gc()->Status(), GameStatus::Top);
    harness->Step();
    EXPECT_EQ(Gc()->Status(), GameStatus::Play);
    EXPECT_FALSE(top->IsShow()) << "the title closes when play starts";
    harness->ReleaseAt(harness->Frame() + 1, at);
    // IsShow turns false as soon as play starts, but the content may still be fading, so its
    // switch is checked after another 0.5 s.
    harness->StepSeconds(0.5);
    EXPECT_FALSE(Find("Top/Root")->ActiveSelf());
    EXPECT_TRUE(Find("Hud/ButtonRetry")->ActiveSelf());
}

TEST_F(StagePanels, TheTitleSkinButtonOpensTheSkinSceneOverTheStage) {
    StartWith(TwoRecords);
    Boot();
    // Lets the title finish fading in before the tap.
    harness->StepSeconds(0.4);
    GameTest::Tap(*harness, Button("Top/Root/Card/ButtonSkin"));
    harness->Step(2);
    EXPECT_NE(Rt().Scenes().GetSceneByName("Skin"), nullptr);
    EXPECT_NE(Rt().Scenes().GetSceneByName("Stage"), nullptr) << "opened over the stage, not instead of it";
    EXPECT_EQ(Gc()->Status(), GameStatus::Top);
}

TEST_F(StagePanels, TheStageNumberReadsFromTheTextTableForNormalAndBonusStages) {
    struct Case {
        const char* name;
        std::function<void(GameData&)> save;
        std::string text;
        int fontSize;
    };
    const std::vector<Case> cases = {
        {"display number 12",
         [](GameData& g) {
             // The two numbers differ on purpose: a label reading 12 shows that the display number
             // is used, not the playing number 3.
             g.PlayingStageNo = 3;
             g.StageDisplayNo = 12;
         },
         "ステージ 12", 40},
        {"a bonus stage",
         [](GameData& g) {
             // Neither 102 nor 4 may appear in the label: a bonus stage has a fixed text, in a
             // smaller font than the numbered one.
             g.PlayingMode = GameMode::Bonus;
             g.BonusStageNo = 102;
             g.PlayingStageNo = 4;
         },
         "ボーナスステージ", 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // StartWith clears the folder and restarts the harness, so the cases need no clean-up
        // between them.
        StartWith(c.save);
        Boot();
        auto* number = Find("Hud/StageNumber/Number")->GetComponent<Engine::Text>();
        EXPECT_EQ(number->GetText(), c.text);
        EXPECT_EQ(number->FontSize(), c.fontSize);
    }
}

TEST_F(StagePanels, OnCompletionTheRetryButtonStopsTheNumberFadesAndTheCongratulationShowsForTwoSeconds) {
    Boot();
    Engine::Button* retry = Button("Hud/ButtonRetry");
    auto* excellect = Panel<App::Presenter::Excellect>("Excellect");
    // The driver would reload the scene at 2 s too; a reward panel due keeps this one to watch it close.
    UIManager::Instance()->SetIsReward(true);
    Gc()->SetStatus(GameStatus::Complete);
    // Checked before any frame is stepped: the button is disabled within the status change itself.
    EXPECT_FALSE(retry->Enabled());
    EXPECT_TRUE(excellect->IsShow());
    harness->Step();
    EXPECT_TRUE(retry->Object()->GetComponent<Engine::Animator>()->GetCurrentStateInfo(0).IsName("Action"));
    // The waits add up from the completion: one frame plus 0.25 s is past the 0.2 s fade, 0.8 s
    // more makes 1.05 s and passes the HUD's fade, and 0.95 s more makes 2 s plus that first
    // frame, just after the congratulation closes.
    harness->StepSeconds(0.25);
    EXPECT_FLOAT_EQ(NumberGroup()->Alpha(), 0.0f) << "the number fades out over 0.2 s";
    EXPECT_GT(HudGroup()->Alpha(), 0.0f);
    harness->StepSeconds(0.8);
    EXPECT_FLOAT_EQ(HudGroup()->Alpha(), 0.0f) << "the HUD is gone 1 s after the completion";
    EXPECT_TRUE(excellect->IsShow());
    harness->StepSeconds(0.95);
    EXPECT_FALSE(excellect->IsShow()) << "closed 2 s after the completion";
}

TEST_F(StagePanels, TheRetryButtonReloadsTheStageAsARetryOnlyWhilePlaying) {
    Boot();
    // A Ref turns false once its object is destroyed, so it tells a reloaded scene from one that
    // carried on; a raw pointer could not.
    Engine::Ref<GameController> first = Gc();
    GameTest::Tap(*harness, Button("Hud/ButtonRetry"));
    harness->Step(2);
    EXPECT_FALSE(first) << "the stage scene was reloaded";
    ASSERT_NE(Gc(), nullptr);
    EXPECT_EQ(Gc()->Status(), GameStatus::Play);
    // One entry from the boot and one from the reload. The same count at the end of the test shows
    // that the later tap opened nothing.
    EXPECT_EQ(harness->TraceOf("stage.open").size(), 2u);
    EXPECT_TRUE(Rt().Scenes().GetSceneByName("Stage")->Find("Stage")->GetComponent<App::Scene::Stage>()->OpenedAsRetry())
        << "through the stage driver, which counts the reload as a retry";

    // Once the stage is complete the retry button takes no more presses.
    Engine::Ref<GameController> second = Gc();
    Gc()->SetStatus(GameStatus::Complete);
    GameTest::Tap(*harness, Button("Hud/ButtonRetry"));
    harness->Step(2);
    EXPECT_TRUE(second);
    EXPECT_EQ(harness->TraceOf("stage.open").size(), 2u);
}

TEST_F(StagePanels, AfterACompletionTheNextLoadOpensTheResultPanelWithRainThatStopsEmittingAfterTwoSeconds) {
    Boot();
    Gc()->SetStatus(GameStatus::Complete);
    // Goes past the 2 s at which the completed stage reloads; the two extra frames let the new
    // scene come up before its controller is asked.
    harness->StepSeconds(2.1);
    harness->Step(2);
    ASSERT_EQ(Gc()->Status(), GameStatus::Startup);
    auto* result = Panel<App::Presenter::Result>("Result");
    EXPECT_TRUE(result->IsShow());
    // The transition is static, so it carries "open on the result" across the reload. It must be
    // back at None once used, or a later load would open the result panel again.
    EXPECT_EQ(GameController::Transition(), GameController::TransitionType::None);
    Engine::ParticleSystem* rain = Rain();
    ASSERT_NE(rain, nullptr) << "no interstitial is due: the rain starts with the panel";
    EXPECT_TRUE(rain->IsPlaying());
    // 2.05 s is just past the 2 s of emission, while the effect itself is still switched on.
    harness->StepSeconds(2.05);
    EXPECT_FALSE(rain->IsPlaying()) << "emission stops 2 s after the rain started";
    EXPECT_TRUE(rain->Object()->ActiveInHierarchy()) << "the drops already out fall on";

    GameTest::Tap(*harness, Button("Result/Root/Card/ButtonStart"));
    EXPECT_EQ(Gc()->Status(), GameStatus::Play);
    EXPECT_FALSE(result->IsShow());
    EXPECT_EQ(Rain(), nullptr) << "the start button puts the rain away";
}

TEST_F(StagePanels, WithAnInterstitialDueTheRainWaitsUntilTheInterstitialIsOver) {
    SceneObject* placement = SceneObject::Create("Interstitial");
    auto* ad = placement->AddComponent<HeldInterstitial>();
    // Boot loads the stage scene, and the placement has to survive that load to be found there.
    Engine::DontDestroyOnLoad(placement);
    // Sets by hand what a completion would have left behind. Both values are static and must be in
    // place before Boot, since the stage acts on them as it opens.
    GameController::SetTransition(GameController::TransitionType::Startup);
    UIManager::SetIsAds(true);
    Boot();
    ASSERT_EQ(Gc()->Status(), GameStatus::Startup);
    EXPECT_TRUE(Panel<App::Presenter::Result>("Result")->IsShow());
    EXPECT_FALSE(UIManager::IsAds()) << "the due interstitial is consumed";
    EXPECT_EQ(harness->TraceOf("ad").size(), 2u) << "show and open";
    // 3 s is longer than the whole 2 s of emission, so the rain is really waiting for the ad and
    // not merely delayed or already finished.
    harness->StepSeconds(3);
    EXPECT_EQ(Rain(), nullptr) << "no rain while the interstitial is on screen";
    ad->Close();
    // No frame is stepped after Close: the rain starts inside the callback the ad had been
    // holding.
    ASSERT_NE(Rain(), nullptr);
    EXPECT_TRUE(Rain()->IsPlaying());
    // The 2 s count from the end of the ad, not from the opening of the panel.
    harness->StepSeconds(2.05);
    EXPECT_FALSE(Rain()->IsPlaying());
}

TEST_F(StagePanels, TheRectangleShowsBesideTheResultPanelAndStepsAsideWhileTheSkinSceneCoversIt) {
    SceneObject* placement = SceneObject::Create("Rectangle");
    placement->AddComponent<QuietRectangle>();
    Engine::DontDestroyOnLoad(placement);
    GameController::SetTransition(GameController::TransitionType::Startup);
    Boot();
    ASSERT_TRUE(Panel<App::Presenter::Result>("Result")->IsShow());
    EXPECT_EQ(RectangleOps(), std::vector<std::string>{"show"});
    harness->StepSeconds(0.4);

    GameTest::Tap(*harness, Button("Result/Root/Card/ButtonSkin"));
    harness->StepSeconds(1);  // the skin scene fades in, then the stage's objects are put away
    ASSERT_NE(Rt().Scenes().GetSceneByName("Skin"), nullptr);
    EXPECT_EQ(Rain(), nullptr) << "the skin button puts the rain away too";
    EXPECT_EQ(RectangleOps(), (std::vector<std::string>{"show", "hide"}));
    // Goes back to the stage through the scene manager directly, without using a button of the
    // skin scene.
    App::Manager::SceneManager::Instance()->Change("Stage", false);
    harness->StepSeconds(1);
    EXPECT_EQ(RectangleOps(), (std::vector<std::string>{"show", "hide", "show"})) << "back over the open panel";

    GameTest::Tap(*harness, Button("Result/Root/Card/ButtonStart"));
    EXPECT_EQ(Gc()->Status(), GameStatus::Play);
    EXPECT_EQ(RectangleOps(), (std::vector<std::string>{"show", "hide", "show", "hide"}));
}

TEST_F(StagePanels, AReviewStageIsMarkedAtItsStartAndKeptOutOfTheInterstitialCount) {
    struct Case {
        int displayNo;
        bool review;
    };
    // Two neighbouring display numbers, so that the review mark is what separates the cases: 19 is
    // an ordinary stage, 20 a review stage.
    for (const Case& c : {Case{19, false}, Case{20, true}}) {
        SCOPED_TRACE(c.displayNo);
        StartWith([&](GameData& g) {
            // Supplies the two records first; the lines after it then replace the stage numbers it
            // set.
            TwoRecords(g);
            g.PlayingStageNo = 3;
            g.StageDisplayNo = c.displayNo;
        });
        // The transition is static and survives a restart, and the case before ended with a
        // completion. Without this the second boot could open on the result panel.
        GameController::SetTransition(GameController::TransitionType::None);
        std::vector<std::string> lines;
        // The sink writes into a local vector, so it is taken off again before that vector goes
        // out of scope at the end of the case.
        Engine::Log::SetSink([&](Engine::Log::Level, std::string_view l) { lines.emplace_back(l); });
        Rt().GetSettings().Set("log", "debug", true);
        Engine::Log::SetEnabled(true);  // an earlier boot in this process switched the lines off
        Boot();
        EXPECT_EQ(UIManager::Instance()->IsShowReview(), c.review);
        Gc()->SetStatus(GameStatus::Complete);
        Engine::Log::SetSink({});
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Open Review"), c.review ? 1 : 0);
        // A fresh save's count is 0: the first counted completion from stage 8 on makes an interstitial due.
        EXPECT_EQ(UIManager::IsAds(), !c.review);
        // The flag is static too: case 19 leaves it true, and case 20 expects false.
        UIManager::SetIsAds(false);
    }
}

}  // namespace
