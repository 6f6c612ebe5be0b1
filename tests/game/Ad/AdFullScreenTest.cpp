// The interstitial and rewarded-video placements: showing streams, callbacks, availability, and what a
// caller sees when the scene holds no placement.
#include <gmock/gmock.h>

#include <functional>
#include <vector>

#include "engine/Audio/SoundPlayer.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "game/Ad/AdInterstitial.h"
#include "game/Ad/AdVideo.h"
#include "game/App/Manager/SoundManager.h"

using namespace Tessera::Ad;
using ::testing::ElementsAre;

namespace {

// An interstitial that keeps the callback until the test closes it.
class HeldInterstitial : public AdInterstitial {
public:
    void ShowAd(std::function<void()> callback) override {
        // The caller's callback is only stored here, never run, so the test can look at the state
        // while the advertisement is still up.
        OpenAd();
        pending = std::move(callback);
    }
    void Close() {
        // Closing comes before the callback because the caller expects the showing stream to have
        // emitted false already; the other way round, the check inside the test's callback would
        // see only true.
        CloseAd();
        // The callback is moved into a local before it runs, so one that asks for another
        // advertisement can fill pending again without destroying the function being executed.
        // With nothing held, the call is skipped.
        if (auto cb = std::move(pending)) cb();
    }
    std::function<void()> pending;
};

// A video that counts requests instead of opening anything. The tests play the back end's part
// themselves, through SetAvailable, OpenAd, Complete and CloseAd.
class HeldVideo : public AdVideo {
public:
    void ShowAd() override { ++shown; }
    void SetAvailable(bool v) { _StreamLoad.SetValue(v); }
    int shown = 0;
};

class AdFullScreenTest : public ::testing::Test {
protected:
    template <class T>
    T* Place(const char* name) {
        T* t = Engine::SceneObject::Create(name)->AddComponent<T>();
        // One frame lets the new component do its first-frame work before a test reaches it
        // through the static functions.
        harness.Step();
        return t;
    }
    Engine::Testing::Harness harness;
};

TEST_F(AdFullScreenTest, InterstitialReportsShowingThenCallsBackOnceWhenClosed) {
    HeldInterstitial* ad = Place<HeldInterstitial>("Interstitial");
    std::vector<bool> showing;
    ASSERT_TRUE(AdInterstitial::OnStreamShowing());
    // Subscribing to this stream delivers nothing by itself: the list holds just true after Show,
    // with no leading false.
    AdInterstitial::OnStreamShowing()->Subscribe([&](bool v) { showing.push_back(v); });
    int done = 0;
    AdInterstitial::Show([&] {
        // The placement has already said it is gone when the caller carries on.
        EXPECT_THAT(showing, ElementsAre(true, false));
        ++done;
    });
    EXPECT_THAT(showing, ElementsAre(true));
    EXPECT_EQ(done, 0);
    ad->Close();
    EXPECT_EQ(done, 1);
    // One show and one close leave three trace entries. The first and last are pinned, the middle
    // one is left open.
    const auto ops = harness.TraceOf("ad");
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0]["op"], "show");
    EXPECT_EQ(ops[2]["op"], "close");
}

TEST_F(AdFullScreenTest, WithoutAnInterstitialTheCallbackNeverRuns) {
    EXPECT_FALSE(AdInterstitial::OnStreamShowing());
    bool called = false;
    AdInterstitial::Show([&] { called = true; });
    // The extra frames would also catch a callback that had been put off to a later frame.
    harness.Step(5);
    EXPECT_FALSE(called);
    EXPECT_TRUE(harness.TraceOf("ad").empty());
}

TEST_F(AdFullScreenTest, VideoAvailabilityStartsFalseAndFollowsTheBackEnd) {
    HeldVideo* video = Place<HeldVideo>("Video");
    std::vector<bool> available;
    ASSERT_TRUE(AdVideo::OnStream());
    // Unlike the showing stream, this one hands its current value to a new subscriber, which is
    // where the first false comes from.
    AdVideo::OnStream()->Subscribe([&](bool v) { available.push_back(v); });
    video->SetAvailable(true);
    // Setting the same value again emits nothing: false on subscribing, true, a dropped true, then
    // false make three entries out of four.
    video->SetAvailable(true);
    video->SetAvailable(false);
    EXPECT_THAT(available, ElementsAre(false, true, false));
}

TEST_F(AdFullScreenTest, TheRewardIsGrantedOnceAndOnlyWhenEarned) {
    HeldVideo* video = Place<HeldVideo>("Video");
    std::vector<bool> showing;
    AdVideo::OnStreamShowing()->Subscribe([&](bool v) { showing.push_back(v); });
    int rewards = 0;
    AdVideo::Show([&] { ++rewards; });
    EXPECT_EQ(video->shown, 1);
    EXPECT_THAT(showing, ElementsAre(true));
    // The first Complete pays the reward and uses up the callback, so the second finds nothing
    // left to pay and the count stays at 1.
    video->Complete();
    video->Complete();
    video->CloseAd();
    EXPECT_EQ(rewards, 1);
    EXPECT_THAT(showing, ElementsAre(true, false));
    // Closed without earning: the next callback waits in vain.
    AdVideo::Show([&] { ++rewards; });
    // Closing ends the showing but pays nothing; the count is still the 1 from the first round.
    video->CloseAd();
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdFullScreenTest, WithoutAVideoThereIsNoStreamAndNoReward) {
    EXPECT_FALSE(AdVideo::OnStream());
    EXPECT_FALSE(AdVideo::OnStreamShowing());
    bool rewarded = false;
    AdVideo::Show([&] { rewarded = true; });
    EXPECT_FALSE(rewarded);
}

TEST_F(AdFullScreenTest, ADestroyedVideoIsNoLongerOffered) {
    HeldVideo* video = Place<HeldVideo>("Video");
    // The object goes at once, without a frame, so the static lookups must already be empty on the
    // next line. The video pointer is dead from here on.
    Engine::Runtime::Require().DestroyNow(video->Object());
    EXPECT_FALSE(AdVideo::OnStream());
    EXPECT_EQ(AdVideo::Instance(), nullptr);
}

// The music pauses while a full-screen advertisement covers the game, and goes on where it was afterwards.
TEST_F(AdFullScreenTest, AFullScreenAdPausesTheMusicUntilItCloses) {
    harness.LoadScene("Boot");
    harness.Step(5);
    auto* sound = Tessera::App::Manager::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    sound->PlayBgm(0, 0);
    harness.Step(2);
    const Engine::SoundPlayer* music = (*sound->BgmPlayers(0))[0].Get();
    ASSERT_TRUE(music->IsPlaying());
    HeldInterstitial* ad = Place<HeldInterstitial>("Interstitial");
    AdInterstitial::Show([] {});
    EXPECT_EQ(music->State(), Engine::PlaybackState::Paused);
    ad->Close();
    EXPECT_TRUE(music->IsPlaying());

    HeldVideo* video = Place<HeldVideo>("Video");
    // HeldVideo's ShowAd opens nothing, so the test calls OpenAd itself, which shows that opening
    // is enough to pause the music without a call to Show.
    video->OpenAd();
    EXPECT_EQ(music->State(), Engine::PlaybackState::Paused);
    video->CloseAd();
    EXPECT_TRUE(music->IsPlaying());
}

}  // namespace
