/*
 * Checks SaveManager against real files in a temporary folder, from the first start through
 * restarts, damaged content and failed writes. Boot() starts a harness with a save manager that
 * has already loaded, and tests that need a restart end one Start in an inner block before booting
 * again, so that state passes only through the files. The save is a pair: game.bin holds the
 * encrypted JSON, and system.bin holds the digest of those encrypted bytes. Helpers that forge a
 * save must therefore write both, game.bin first.
 */
#include <gtest/gtest.h>

#include <regex>

#include <nlohmann/json.hpp>

#include "engine/Core/Trace.h"
#include "game/Core/SaveFormat.h"
#include "tests/game/Support/SaveFixture.h"

using namespace GameTest;
using Tessera::App::Manager::GameMode;
using Tessera::App::Manager::SaveManager;
using Tessera::Core::SaveFormat;

namespace {

class SaveManagerTest : public SaveFixture {
protected:
    // Key and initialisation vector come from the settings of the running harness, so the helpers
    // encrypt and decrypt exactly as the manager does.
    std::string Key(Start& s) { return SaveManager::ConfiguredKey(s.Rt().GetSettings()); }
    std::string Iv(Start& s) { return SaveManager::ConfiguredIV(s.Rt().GetSettings()); }

    // The JSON text inside game.bin.
    nlohmann::ordered_json Plain(Start& s) {
        // Undoes the layers in reverse order of writing: decrypt, take the string out of its
        // framing, then parse. The ordered JSON type keeps members in file order, so comparing two
        // values also compares that order.
        return nlohmann::ordered_json::parse(SaveFormat::DecodeString(SaveFormat::Decrypt(Read("game.bin"), Key(s), Iv(s))));
    }
    // Replaces the pair by one holding `json`, with `zeros` bytes after the end record.
    void WritePair(Start& s, const std::string& json, std::size_t zeros = 0) {
        Bytes plain = SaveFormat::EncodeString(json);
        plain.insert(plain.end(), zeros, 0);
        // The zeros are added before encryption, so they become part of the plaintext and not a
        // tail on the file. The digest below is taken over the encrypted bytes.
        const Bytes game = SaveFormat::Encrypt(plain, Key(s), Iv(s));
        Write("game.bin", game);
        Write("system.bin", SaveFormat::EncodeSystem(SaveFormat::Digest(game), {1, 2, 3, 4, 5}));
    }
    // Some progress, saved.
    void Progress(Start& s, int round) {
        s.save->Game().Round = round;
        s.save->Game().PlayingStageNo = 7;
        s.save->GetStageData(GameMode::Normal, 7).IsClear = true;
        s.save->Save();
    }
};

TEST_F(SaveManagerTest, FreshStartWritesBothFilesWithDefaultsAndLoadsThem) {
    Start s = Boot();
    ASSERT_TRUE(Has("game.bin"));
    ASSERT_EQ(Read("system.bin").size(), 89u);
    // The stored hash has to match the bytes of game.bin as they lie on disk.
    EXPECT_EQ(SaveFormat::DecodeSystem(Read("system.bin")).HashCode, SaveFormat::Digest(Read("game.bin")));
    EXPECT_EQ(Corruptions(), 0);

    const auto& g = s.save->Game();
    EXPECT_EQ(g.Round, 1);
    EXPECT_EQ(g.PlayingStageNo, 1);
    EXPECT_EQ(g.StageDisplayNo, 1);
    EXPECT_EQ(g.AvatarSkin.BonusAvatarNo, -1);
    EXPECT_TRUE(g.Stages.empty());
    EXPECT_TRUE(g.AvatarSkin.Skins.empty());
    EXPECT_TRUE(std::regex_match(g.Guid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
    // The identifier reaches the file with the next save, not before.
    EXPECT_EQ(Plain(s)["Game"]["Guid"], "");
    EXPECT_EQ(SaveManager::Instance(), s.save);
}

TEST_F(SaveManagerTest, MembersAreNamedAsDeclaredAndEnumsAreNumbers) {
    Start s = Boot();
    // The generated identifier differs from run to run, so a fixed one replaces it to make the
    // whole text comparable.
    s.save->Game().Guid = "g";
    s.save->GetStageData(GameMode::Bonus, 101).Analytics.IsGABonusGet = true;
    s.save->GetAvatarData(3).Status = Tessera::App::Manager::SkinData::StatusType::Unlock;
    s.save->Save();
    const auto expected = nlohmann::ordered_json::parse(R"({
      "Config": {"IsSe": true, "IsBgm": true, "IsReview": false, "ReviewCount": 0, "IsFirstBoot": false, "IsTutorial": false},
      "Game": {"Guid": "g",
        "Stages": [{"Mode": 1, "StageNo": 101, "IsClear": false, "IsEnter": false, "Round": 0,
                    "Analytics": {"IsGAStart": false, "IsGAComplete": false, "IsGABonusBreak": false, "IsGABonusGet": true}}],
        "Round": 1, "PlayingStageNo": 1, "StageDisplayNo": 1, "PlayingMode": 0, "BonusStageNo": 0,
        "AvatarSkin": {"EquipNo": 0, "Skins": [{"No": 3, "Status": 1, "Amount": 0}], "RewardCount": 0,
                       "IsFirstInvitation": false, "GARandomRewardCount": 0, "BonusAvatarNo": -1, "BonusAvatarAnimationIndex": 0},
        "Ad": {"PopupCount": 0, "InterstitialCount": 0}}})");
    // Both sides keep their member order, so a reordered member fails as well as a renamed one.
    EXPECT_EQ(Plain(s), expected);
}

TEST_F(SaveManagerTest, ProgressAndIdentifierSurviveARestart) {
    std::string guid;
    {
        Start s = Boot();
        // Saved as part of the first start's progress; a second start that made a new identifier
        // would be caught by the comparison below.
        guid = s.save->Game().Guid;
        s.save->Config().IsBgm = false;
        s.save->Game().PlayingMode = GameMode::Bonus;
        s.save->Game().Ad().InterstitialCount = 2;
        Progress(s, 3);
    }
    Start s = Boot();
    EXPECT_EQ(Corruptions(), 0);
    EXPECT_EQ(s.save->Game().Guid, guid);
    EXPECT_FALSE(s.save->Config().IsBgm);
    EXPECT_EQ(s.save->Game().Round, 3);
    EXPECT_EQ(s.save->Game().PlayingMode, GameMode::Bonus);
    EXPECT_EQ(s.save->Game().Ad().InterstitialCount, 2);
    ASSERT_EQ(s.save->Game().Stages.size(), 1u);
    EXPECT_TRUE(s.save->Game().Stages[0].IsClear);
}

TEST_F(SaveManagerTest, PlaintextEndingWithOrWithoutZerosLoadsTheSame) {
    // 25 bytes of framing + 7 of text = 32: one case lands on whole blocks without padding.
    for (std::size_t zeros : {0u, 1u, 16u, 39u}) {
        {
            Start s = Boot();
            WritePair(s, R"({"Game":{"Round":4}})", zeros);
        }
        Start s = Boot();
        // The end record closes the text, so whatever number of zeros follows it must not reach
        // the parser.
        EXPECT_EQ(s.save->Game().Round, 4) << zeros;
    }
    EXPECT_EQ(Corruptions(), 0);
}

TEST_F(SaveManagerTest, MissingGameFileKeepsDefaultsWithoutWriting) {
    { Start s = Boot(); }
    // system.bin stays behind, so this is not the same as a first start: the manager must not
    // write a new pair by itself, and only the explicit Save() below brings game.bin back.
    fs::remove(dir / "game.bin");
    Start s = Boot();
    EXPECT_FALSE(Has("game.bin"));
    EXPECT_EQ(s.save->Game().Round, 1);
    s.save->Save();
    EXPECT_TRUE(Has("game.bin"));
}

TEST_F(SaveManagerTest, JsonWithAddedMissingOrNullMembersLoads) {
    struct Case {
        const char* json;
        int round, interstitial, bonusAvatar;
        bool isSe;
    };
    // Unknown members are skipped, and null counts as absent. The defaults -1 for the bonus avatar
    // and true for the sound flag are worth checking because a record that was merely zeroed would
    // show 0 and false.
    const Case cases[] = {
        {R"({"Game":{"Round":3,"Extra":{"a":[1]}},"Other":5})", 3, 0, -1, true},
        {R"({"Game":{"Ad":{"InterstitialCount":4}}})", 1, 4, -1, true},
        {R"({"Config":null,"Game":{"AvatarSkin":null,"Ad":null,"Round":2}})", 2, 0, -1, true},
        {R"({"Config":{"IsSe":false},"Game":{"AvatarSkin":{"BonusAvatarNo":3}}})", 1, 0, 3, false},
        {R"({"Game":{"Stages":[{"StageNo":9,"Analytics":null}],"Guid":null}})", 1, 0, -1, true},
        {R"({})", 1, 0, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        {
            Start s = Boot();
            WritePair(s, c.json);
        }
        Start s = Boot();
        const auto& g = s.save->Game();
        EXPECT_EQ(g.Round, c.round);
        EXPECT_EQ(g.PlayingStageNo, 1);
        EXPECT_EQ(g.Ad().InterstitialCount, c.interstitial);
        EXPECT_EQ(g.AvatarSkin.BonusAvatarNo, c.bonusAvatar);
        EXPECT_EQ(s.save->Config().IsSe, c.isSe);
        // A null or absent identifier loads as empty and is then replaced by a new one.
        EXPECT_FALSE(g.Guid.empty());
    }
    EXPECT_EQ(Corruptions(), 0);
}

TEST_F(SaveManagerTest, WrongTypedMemberLeavesDefaults) {
    {
        Start s = Boot();
        // The second member is valid on its own, which shows that loading is all or nothing: one
        // bad value discards the whole text and the stage number stays at 1, not 4.
        WritePair(s, R"({"Game":{"Round":"three","PlayingStageNo":4}})");
    }
    Start s = Boot();
    EXPECT_EQ(s.save->Game().Round, 1);
    EXPECT_EQ(s.save->Game().PlayingStageNo, 1);
    EXPECT_NE(Logged("Game.Round: \"three\" is not an integer"), "");
}

TEST_F(SaveManagerTest, InternalCopyOfSystemFileIsTakenOnce) {
    fs::path internal = dir / "internal";
    {
        Start s = Boot();
        Progress(s, 6);
    }
    fs::create_directories(internal);
    // Moves system.bin away, so the data folder has a game.bin without its partner and the digest
    // can be found only in the internal folder.
    fs::rename(dir / "system.bin", internal / "system.bin");
    Engine::Testing::HarnessOptions o;
    o.dataDir = dir.string();
    Engine::Testing::Harness h(o);
    // Boot() cannot be used here, since its save manager would have loaded before this setting was
    // in place.
    h.GetRuntime().GetSettings().Set("save", "internalDir", internal.string());
    auto* save = Engine::SceneObject::Create("SaveManager")->AddComponent<SaveManager>();
    // Loading happens while the component is added, so no frame is needed before reading the
    // round.
    EXPECT_EQ(save->Game().Round, 6);
    EXPECT_TRUE(Has("system.bin"));
}

TEST_F(SaveManagerTest, UnwritableDataFolderStartsFromDefaultsWithoutFailing) {
    const fs::path blocked = dir / "blocked";
    // The temporary stream closes at the end of the statement, leaving an ordinary file at the
    // path. No folder can be created there, so every write below it fails.
    std::ofstream(blocked) << "a file where the folder should be";
    Start s = Boot(blocked);
    EXPECT_EQ(s.save->Game().Round, 1);
    EXPECT_FALSE(s.save->Game().Guid.empty());
    // Start-up reports the failed write in the log and carries on, unlike the explicit Save() that
    // follows.
    EXPECT_FALSE(errors.empty());
    EXPECT_ANY_THROW(s.save->Save());  // callers of Save() hear about the failure
}

TEST_F(SaveManagerTest, IgnoreSaveWritesNothing) {
    Start s = Boot();
    const Bytes before = Read("game.bin");
    s.save->SetIsIgnoreSave(true);
    Progress(s, 9);
    // The progress still changes the records in memory and Save() returns normally; only the file
    // is left alone.
    EXPECT_EQ(Read("game.bin"), before);
}

TEST_F(SaveManagerTest, SavesAndLoadsAreTraced) {
    Start s = Boot();
    s.save->Save();
    std::vector<std::string> ops;
    for (const auto& e : s.harness->TraceOf("save")) ops.push_back(e["op"]);
    // The first write and the load come from the fresh start, which reads back what it has just
    // written; the last write is the explicit save.
    EXPECT_EQ(ops, (std::vector<std::string>{"write", "load", "write"}));
}

TEST_F(SaveManagerTest, BadCipherSettingFailsTheSaveLoudlyWithoutNamingTheKey) {
    Start s = Boot();
    // Set after the start has succeeded, so the failure shows that the key is read from the
    // settings again for each save.
    s.Rt().GetSettings().Set("save", "key", "tooshort");
    try {
        s.save->Save();
        FAIL() << "a save with a bad key must throw";
    } catch (const std::invalid_argument& e) {
        // The exception text may end up in a log, so it must not contain the configured value.
        EXPECT_EQ(std::string(e.what()).find("tooshort"), std::string::npos);
    }
}

TEST_F(SaveManagerTest, SecondSaveManagerRemovesItselfAndTheFirstSurvivesSceneLoads) {
    Start s = Boot();
    auto* second = Engine::SceneObject::Create("Again")->AddComponent<SaveManager>();
    // The request is made while the component is being added, so it is visible without running a
    // frame.
    EXPECT_TRUE(second->Object()->IsDestroyRequested());
    EXPECT_EQ(SaveManager::Instance(), s.save);
    s.harness->LoadScene("RenderTest");
    EXPECT_EQ(SaveManager::Instance(), s.save);
    // The manager lives in the persistent scene, which is why loading another scene does not
    // destroy it.
    EXPECT_EQ(s.save->Object()->GetScene(), &s.Rt().PersistentScene());
}

TEST_F(SaveManagerTest, RecordsAreFoundOrCreatedAndNeverMove) {
    Start s = Boot();
    auto& first = s.save->GetStageData(GameMode::Normal, 3);
    first.IsClear = true;
    EXPECT_EQ(&s.save->GetStageData(GameMode::Normal, 3), &first);
    // A record is identified by mode and number together. This lookup also creates the bonus
    // record, which is counted below.
    EXPECT_NE(&s.save->GetStageData(GameMode::Bonus, 3), &first);
    // 190 appends for the numbers 10 to 199, enough to make a contiguous array reallocate. Callers
    // hold references to records, so the container must not move its elements; with the two
    // records for number 3 the total is 192.
    for (int no = 10; no < 200; ++no) s.save->GetStageData(GameMode::Normal, no);
    EXPECT_TRUE(first.IsClear);  // still the same record after many appends
    EXPECT_EQ(s.save->Game().Stages.size(), 192u);

    auto& skin = s.save->GetAvatarData(4);
    // A newly created avatar record starts locked, and looking it up again must not add a second
    // one.
    EXPECT_EQ(skin.Status, Tessera::App::Manager::SkinData::StatusType::Lock);
    EXPECT_EQ(&s.save->GetAvatarData(4), &skin);
    EXPECT_EQ(s.save->Game().AvatarSkin.Skins.size(), 1u);
}

}  // namespace
