/*
 * Checks the game's data assets from three sides: the values a newly constructed system asset
 * holds, the references inside the shipped catalogues, and a long walk through the progression
 * rules. Assets are loaded through a runtime owned by the fixture's harness, and tests work on
 * references into it. The walk combines the stage, system and avatar assets in one Progression and
 * keeps its progress in one GameData, so every step starts from the result of the step before.
 */
#include <gtest/gtest.h>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/Random.h"
#include "engine/Core/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "game/App/Manager/GameData.h"
#include "game/App/Manager/Progression.h"
#include "game/Data/DataAvatar.h"
#include "game/Data/DataBg.h"
#include "game/Data/DataStage.h"
#include "game/Data/DataSystem.h"

using namespace Tessera;

namespace {

class DataAssetTest : public ::testing::Test {
protected:
    template <class T>
    const T& Load(const char* path) {
        const T* asset = harness.GetRuntime().Assets().Load<T>(path);
        EXPECT_NE(asset, nullptr) << path;
        return *asset;
    }
    Engine::Testing::Harness harness;
};

TEST_F(DataAssetTest, FreshAssetsHaveTheDesignDefaults) {
    // Constructed directly, not loaded, so the values come from the type itself and no content
    // file can change them.
    const Data::DataSystem s;
    EXPECT_EQ(s.StageNoLoopStart, 0);
    EXPECT_EQ(s.AdInterstitialStartStageNo, 8);
    EXPECT_EQ(s.AdInterstitialInterval, 3);
    EXPECT_EQ(s.SkinRewardStartStageNo, 1);
    EXPECT_EQ(s.SkinRewardInterval, 1);
    EXPECT_FLOAT_EQ(s.SkinRewardForceSec, 3);
    EXPECT_FLOAT_EQ(s.SkinRewardNoThxDelaySec, 3);
    // The default is 0, but the shipped asset must hold more than 0: the last test demands it
    // before walking the stages.
    EXPECT_EQ(s.BonusInterval, 0);
}

TEST_F(DataAssetTest, ShippedCatalogueLoadsWithItsLayoutsAndSkins) {
    const auto& stage = Load<Data::DataStage>("Data/DataStage");
    ASSERT_FALSE(stage.Order.empty());
    // A fresh save opens stage 1: the catalogue must start there.
    EXPECT_EQ(stage.Order.front().StageNo, 1);
    for (const auto& o : stage.Order) EXPECT_TRUE(o.Template) << o.StageNo;
    for (const auto& b : stage.Bonus) EXPECT_TRUE(b.Template) << b.StageNo;
    const auto& avatar = Load<Data::DataAvatar>("Data/DataAvatar");
    // The equipped number of a fresh save lists no skin, so the hostage keeps the one it is built with.
    ASSERT_NE(avatar.Find(1), nullptr);
    EXPECT_EQ(avatar.Find(1)->Lock, Data::DataAvatar::LockType::None);
    for (const auto& s : avatar.Skins) EXPECT_TRUE(s.Template) << "skin " << s.No;
    const auto& bg = Load<Data::DataBg>("Data/DataBg");
    EXPECT_GT(bg.Interval, 0);
    // any_of returns false for an empty range, so an empty background list fails here too.
    EXPECT_TRUE(std::any_of(bg.BgList.begin(), bg.BgList.end(), [](auto& b) { return !b.IsNoLoop; }));
}

TEST_F(DataAssetTest, ShippedCatalogueNeverNamesAStageItLacks) {
    const auto& stage = Load<Data::DataStage>("Data/DataStage");
    const auto& system = Load<Data::DataSystem>("Data/DataSystem");
    EXPECT_GT(system.BonusInterval, 0);
    Engine::Random random(3);
    const App::Manager::Progression rules(stage, system, Load<Data::DataAvatar>("Data/DataAvatar"), random);
    App::Manager::GameData game;
    // OpenStage chooses from the progress in game, and Advance or FinishBonus then records the
    // completion there. The mode of the opened stage decides which of the two is called.
    for (int i = 0; i < 300; ++i) {
        const auto s = rules.OpenStage(game);
        ASSERT_NE(rules.Layout(s), nullptr) << "completion " << i << ": stage " << s.StageNo;
        s.Mode == App::Manager::GameMode::Normal ? rules.Advance(game, s) : rules.FinishBonus(game, s);
    }
}

}  // namespace
