// The saved records as JSON: every member goes through a restart, and a value that does not fit its
// member fails the text, naming the member.
#include <gtest/gtest.h>

#include <map>

#include "game/App/Manager/SaveData.h"
#include "game/Core/SaveJson.h"
#include "tests/game/Support/SaveFixture.h"

using namespace GameTest;
using namespace Tessera::App::Manager;
using Json = Tessera::Core::SaveJson::Json;

namespace {

// Fills every member of every record with something other than its default.
void FillAll(SaveData& d) {
    d.Config.IsSe = false;
    d.Config.IsBgm = false;
    d.Config.IsReview = true;
    d.Config.ReviewCount = 3;
    d.Config.IsFirstBoot = true;
    d.Config.IsTutorial = true;
    GameData& g = d.Game;
    g.Guid = "0badc0de-0000-4000-8000-000000000001";
    g.Round = 4;
    g.PlayingStageNo = 17;
    g.StageDisplayNo = 52;
    g.PlayingMode = GameMode::Bonus;
    g.BonusStageNo = 15;
    // Bonus is used because Normal is the default mode: a record for a normal stage would hold the
    // default in its Mode and fail the leaf check. Two records show that the list keeps more than
    // its first element.
    for (int no : {7, 9}) {
        StageData& s = g.GetStageData(GameMode::Bonus, no);
        s.IsClear = true;
        s.IsEnter = true;
        s.Round = 2;
        s.Analytics.IsGAStart = s.Analytics.IsGAComplete = s.Analytics.IsGABonusBreak = s.Analytics.IsGABonusGet = true;
    }
    AvatarSkinData& a = g.AvatarSkin;
    a.EquipNo = 6;
    // Looking up number 6 creates the record and fills in its number, which is therefore not set
    // below.
    SkinData& skin = g.GetAvatarData(6);
    skin.Status = SkinData::StatusType::Unlock;
    skin.Amount = 2;
    a.RewardCount = 5;
    a.IsFirstInvitation = true;
    a.GARandomRewardCount = 8;
    a.BonusAvatarNo = 11;
    a.BonusAvatarAnimationIndex = 3;
    g.Ad().PopupCount = 9;
    g.Ad().InterstitialCount = 2;
}

// Every leaf of `value` differs from its default; list elements are compared with a default element.
void ExpectNoDefaultLeaf(const Json& value, const Json& defaults, const std::map<std::string, Json>& elements,
                         const std::string& path) {
    if (value.is_object()) {
        // The walk follows the members of the default value, so a member newly added to a record
        // is checked as soon as it is written to JSON, and fails until FillAll sets it.
        for (auto& [name, member] : defaults.items()) {
            // Reading an absent name from a const JSON object is undefined, so the check has to
            // stop this call before the lookup.
            ASSERT_TRUE(value.contains(name)) << path << "." << name;
            ExpectNoDefaultLeaf(value[name], member, elements, path + "." + name);
        }
    } else if (value.is_array()) {
        // An empty list would pass without a single element having been compared.
        ASSERT_FALSE(value.empty()) << path;
        // The default of a list is empty and offers nothing to compare with, so a default element
        // is looked up by path. at() throws for an unknown path, which makes a new list demand its
        // own entry in the map.
        for (const Json& e : value) ExpectNoDefaultLeaf(e, elements.at(path), elements, path + "[]");
    } else {
        EXPECT_NE(value, defaults) << path << " holds its default";
    }
}

class SaveDataRoundTrip : public SaveFixture {};

TEST_F(SaveDataRoundTrip, EveryMemberOfEveryRecordSurvivesARestart) {
    SaveData written;
    {
        Start s = Boot();
        SaveData all;
        FillAll(all);
        s.save->Config() = all.Config;
        s.save->Game() = all.Game;
        // Copied back from the save manager, so the comparison uses what it really held when it
        // saved. The first start ends with this block, and the second one can learn the values
        // only from the files.
        written.Config = s.save->Config();
        written.Game = s.save->Game();
        s.save->Save();
    }
    const Json image = Tessera::Core::SaveJson::ToJson(written);
    // This guards the test itself: a member left at its default would look the same after the
    // restart even if it had never been saved.
    ExpectNoDefaultLeaf(image, Tessera::Core::SaveJson::ToJson(SaveData{}),
                        {{".Game.Stages", Tessera::Core::SaveJson::ToJson(StageData{})},
                         {".Game.AvatarSkin.Skins", Tessera::Core::SaveJson::ToJson(SkinData{})}},
                        "");

    Start s = Boot();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    SaveData loaded;
    loaded.Config = s.save->Config();
    loaded.Game = s.save->Game();
    EXPECT_EQ(Tessera::Core::SaveJson::ToJson(loaded), image);
}

TEST(SaveDataFromJson, ValuesThatDoNotFitTheirMemberFailTheTextNamingTheMember) {
    struct Case {
        const char* json;
        const char* member;  // empty: the text maps
    };
    // The integer cases sit on both sides of the 32-bit range. Silent narrowing would turn
    // 4294967296 into 0 and 18446744073709551615 into -1, both of which look like usable values.
    // 1e3 is refused like 3.0, because JSON numbers with an exponent are read as floating point.
    const Case cases[] = {
        {R"({"Game":{"Round":2147483647}})", ""},
        {R"({"Game":{"Round":-2147483648}})", ""},
        {R"({"Game":{"Round":2147483648}})", "Game.Round"},
        {R"({"Game":{"Round":-2147483649}})", "Game.Round"},
        {R"({"Game":{"Round":18446744073709551615}})", "Game.Round"},
        {R"({"Game":{"Round":3.5}})", "Game.Round"},
        {R"({"Game":{"Round":3.0}})", "Game.Round"},  // the writer never writes a fraction
        {R"({"Game":{"Round":"3"}})", "Game.Round"},
        {R"({"Game":{"Round":true}})", "Game.Round"},
        {R"({"Game":{"PlayingMode":1}})", ""},
        {R"({"Game":{"PlayingMode":2}})", "Game.PlayingMode"},
        {R"({"Game":{"PlayingMode":-1}})", "Game.PlayingMode"},
        {R"({"Game":{"PlayingMode":0.5}})", "Game.PlayingMode"},
        {R"({"Game":{"Stages":[{"Mode":7}]}})", "Game.Stages[0].Mode"},
        {R"({"Game":{"AvatarSkin":{"Skins":[{"No":1},{"Status":2}]}}})", "Game.AvatarSkin.Skins[1].Status"},
        {R"({"Game":{"AvatarSkin":{"EquipNo":4294967296}}})", "Game.AvatarSkin.EquipNo"},
        {R"({"Game":{"Ad":{"InterstitialCount":1e3}}})", "Game.Ad.InterstitialCount"},
        {R"({"Config":{"IsSe":1}})", "Config.IsSe"},
        {R"({"Game":{"Guid":5}})", "Game.Guid"},
        {R"({"Game":{"Stages":{}}})", "Game.Stages"},
        {R"({"Game":[]})", "Game"},
        {R"([1])", "save data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        if (!*c.member) {
            EXPECT_NO_THROW(SaveData::FromJson(c.json));
            continue;
        }
        try {
            SaveData::FromJson(c.json);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            // rfind with position 0 matches only at the start, so the message has to begin with
            // the path of the member.
            EXPECT_EQ(std::string(e.what()).rfind(c.member, 0), 0u) << e.what();
        }
    }
}

TEST(SaveDataFromJson, FittingValuesAreTakenExactly) {
    // Both ends of the integer range have to arrive unchanged, and members left out of the text
    // keep their defaults.
    const SaveData d = SaveData::FromJson(
        R"({"Game":{"Round":-2147483648,"PlayingMode":1,"AvatarSkin":{"BonusAvatarNo":2147483647,
             "Skins":[{"No":3,"Status":1}]},"Stages":[null,{"StageNo":4}]}})");
    EXPECT_EQ(d.Game.Round, -2147483648);
    EXPECT_EQ(d.Game.PlayingMode, GameMode::Bonus);
    EXPECT_EQ(d.Game.AvatarSkin.BonusAvatarNo, 2147483647);
    ASSERT_EQ(d.Game.AvatarSkin.Skins.size(), 1u);
    EXPECT_EQ(d.Game.AvatarSkin.Skins[0].Status, SkinData::StatusType::Unlock);
    // A null record in a list stands for one with every default.
    ASSERT_EQ(d.Game.Stages.size(), 2u);
    EXPECT_EQ(d.Game.Stages[0].StageNo, 0);
    EXPECT_EQ(d.Game.Stages[1].StageNo, 4);
    EXPECT_EQ(d.Game.Stages[1].Round, 0);
}

}  // namespace
