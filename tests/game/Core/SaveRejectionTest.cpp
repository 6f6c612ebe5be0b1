// A pair the game cannot use is never thrown away: it is kept beside the save under ".rejected", the log
// names the file, the reason and what happens to the progress, and the backup pair stands in when it is good.
#include <gtest/gtest.h>

#include <functional>

#include "game/Core/SaveFormat.h"
#include "tests/game/Support/SaveFixture.h"

using namespace GameTest;
using Tessera::App::Manager::SaveManager;
using Tessera::Core::SaveFormat;

namespace {

// The helpers are public because lambdas in the test bodies call them through a SaveRejectionTest
// reference, which protected access would not allow.
class SaveRejectionTest : public SaveFixture {
public:
    // Two saves: the backup holds round `backup`, the current pair round `current`.
    void SaveRounds(int backup, int current) {
        // The start ends with this method, which frees the folder for the caller's own Boot().
        Start s = Boot();
        s.save->Game().Round = backup;
        s.save->Save();
        s.save->Game().Round = current;
        s.save->Save();
    }
    // Boots once for the cipher settings: call it while the current pair is still good.
    void WritePlain(const std::string& name, const std::string& json) {
        Start s = Boot();
        const auto& settings = s.Rt().GetSettings();
        // The digest is taken over these encrypted bytes, so the pair agrees with itself and it is
        // the JSON that gets refused.
        const Bytes game = SaveFormat::Encrypt(SaveFormat::EncodeString(json), SaveManager::ConfiguredKey(settings),
                                               SaveManager::ConfiguredIV(settings));
        Write(name, game);
        // The digest goes to the partner of the file just written, so a damaged backup gets a
        // matching backup digest and the current pair is left alone.
        Write(name == "game.bin" ? "system.bin" : "system.bin.bak", SaveFormat::EncodeSystem(SaveFormat::Digest(game), {1, 2, 3, 4, 5}));
    }
    static void Flip(SaveRejectionTest& t, const std::string& name) {
        Bytes g = t.Read(name);
        // One bit changes in the middle and the length stays the same, so a check of size or
        // presence alone would not notice it.
        g[g.size() / 2] ^= 0x01;
        t.Write(name, g);
    }
    static void MakeDirectory(SaveRejectionTest& t, const std::string& name) {
        fs::remove(t.dir / name);
        // The inner directory keeps this one from being empty, so a plain fs::remove cannot clear
        // it out of the way.
        fs::create_directories(t.dir / name / "inside");
    }

    // One way to spoil the current pair, with what the next start must report. The corrupt flag
    // sets two expectations: whether a corruption is counted, and whether game.bin exists again
    // before the next save.
    struct Damage {
        const char* what;
        std::function<void(SaveRejectionTest&)> apply;
        const char* file;    // the file the log line names
        const char* reason;  // part of that line, the file named once before it
        bool corrupt;        // rejected by its digest: defaults are written at once
    };
    static std::vector<Damage> Damages() {
        return {
            {"flipped byte", [](SaveRejectionTest& t) { Flip(t, "game.bin"); }, "game.bin", "does not match the digest", true},
            {"uppercase digest",
             [](SaveRejectionTest& t) {
                 // The same digest value in other letters: the comparison is case-sensitive, so
                 // the pair no longer matches.
                 std::string hash = SaveFormat::Digest(t.Read("game.bin"));
                 for (char& c : hash) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                 t.Write("system.bin", SaveFormat::EncodeSystem(hash, {1, 2, 3, 4, 5}));
             },
             "game.bin", "does not match the digest", true},
            {"system.bin cut short",
             [](SaveRejectionTest& t) {
                 // 40 of 89 bytes end inside the digest, which runs from 17 to 80, so decoding
                 // runs out of data.
                 const Bytes sys = t.Read("system.bin");
                 t.Write("system.bin", Bytes(sys.begin(), sys.begin() + 40));
             },
             "system.bin", "system.bin cannot be read: data ends early at byte", true},
            {"system.bin missing", [](SaveRejectionTest& t) { fs::remove(t.dir / "system.bin"); }, "system.bin", "is missing", true},
            {"system.bin a directory", [](SaveRejectionTest& t) { MakeDirectory(t, "system.bin"); }, "system.bin", "is a directory", true},
            {"game.bin a directory", [](SaveRejectionTest& t) { MakeDirectory(t, "game.bin"); }, "game.bin", "is a directory", true},
            {"game.bin over 4 MiB",
             [](SaveRejectionTest& t) {
                 // The digest is renewed for the enlarged file, so it is the size that gets it
                 // refused and not a mismatch.
                 Bytes big = t.Read("game.bin");
                 big.resize(SaveManager::MaxGameSize + 16, 0x5A);
                 t.Write("game.bin", big);
                 t.Write("system.bin", SaveFormat::EncodeSystem(SaveFormat::Digest(big), {1, 2, 3, 4, 5}));
             },
             "game.bin", "more than any save", true},
            {"content that does not map", [](SaveRejectionTest& t) { t.WritePlain("game.bin", R"({"Game":{"Round":2.5}})"); },
             "game.bin", "game.bin cannot be read: Game.Round: 2.5 is not an integer", false},
            {"content that is not JSON", [](SaveRejectionTest& t) { t.WritePlain("game.bin", "\xff\xfe not json"); },
             "game.bin", "game.bin cannot be read: parse error", false},
            {"game.bin missing", [](SaveRejectionTest& t) { fs::remove(t.dir / "game.bin"); }, "game.bin", "is missing", false},
        };
    }
    // Without a backup a folder with neither file is a first start, not a loss.
    static Damage LostPair() {
        return {"both files missing",
                [](SaveRejectionTest& t) {
                    fs::remove(t.dir / "game.bin");
                    fs::remove(t.dir / "system.bin");
                },
                "game.bin", "and system.bin are missing", false};
    }
    // What the damage left at `name`, to compare with what is kept: bytes, or a marker for a directory.
    Bytes Content(const std::string& name) const {
        // A missing file gives empty bytes. Where the damage removed a file, comparing this with
        // the content at its .rejected name therefore also checks that nothing was put there.
        if (fs::is_directory(dir / name)) return {'d', 'i', 'r'};
        return fs::exists(dir / name) ? Read(name) : Bytes{};
    }
};

TEST_F(SaveRejectionTest, RejectedPairIsKeptAndLoggedAndProgressStartsOverWithoutABackup) {
    for (const Damage& d : Damages()) {
        SCOPED_TRACE(d.what);
        // A clean folder for each case, so a .rejected file from the case before cannot satisfy
        // the checks.
        fs::remove_all(dir);
        fs::create_directories(dir);
        SaveRounds(4, 5);
        // Half of the backup pair is enough to rule it out: system.bin.bak stays behind but has no
        // game file to describe.
        fs::remove(dir / "game.bin.bak");
        d.apply(*this);
        // Read before the start, which moves the rejected files to their new names.
        const Bytes game = Content("game.bin"), system = Content("system.bin");
        errors.clear();
        {
            Start s = Boot();
            // Round 1 means the defaults; 5 would be the rejected pair and 4 the backup, so the
            // number tells which source was loaded.
            EXPECT_EQ(s.save->Game().Round, 1);
            EXPECT_EQ(Corruptions(), d.corrupt ? 1 : 0);
            const std::string line = Logged(d.reason);
            EXPECT_NE(line.find((dir / d.file).string()), std::string::npos) << line;
            EXPECT_NE(line.find("progress starts over"), std::string::npos) << line;
            EXPECT_EQ(Content("game.bin.rejected"), game);
            EXPECT_EQ(Content("system.bin.rejected"), system);
            // A damaged pair is replaced by the defaults at once; content that does not map waits for a save.
            EXPECT_EQ(Has("game.bin"), d.corrupt);
            s.save->Save();
        }
        errors.clear();
        Start again = Boot();
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_EQ(Content("game.bin.rejected"), game) << "a later save keeps what was rejected";
    }
}

TEST_F(SaveRejectionTest, RejectedPairFallsBackToTheBackupWhenItIsGood) {
    std::vector<Damage> damages = Damages();
    damages.push_back(LostPair());
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        SaveRounds(4, 5);
        d.apply(*this);
        const Bytes game = Content("game.bin");
        errors.clear();
        {
            Start s = Boot();
            EXPECT_EQ(s.save->Game().Round, 4);
            const std::string line = Logged(d.reason);
            EXPECT_NE(line.find("restored from the backup pair game.bin.bak"), std::string::npos) << line;
            EXPECT_EQ(Content("game.bin.rejected"), game);
            // The restored files must form a matching pair on disk, or the second start below
            // would reject them again.
            EXPECT_EQ(SaveFormat::DecodeSystem(Read("system.bin")).HashCode, SaveFormat::Digest(Read("game.bin")));
        }
        errors.clear();
        Start again = Boot();
        EXPECT_EQ(again.save->Game().Round, 4);
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

TEST_F(SaveRejectionTest, BackupThatFailsTooIsNamedAndTheDefaultsStay) {
    // The first backup fails its digest; the second has a matching digest but content that does
    // not map, so both stages of loading the backup are covered.
    const std::function<void(SaveRejectionTest&)> backupDamages[] = {
        [](SaveRejectionTest& t) { Flip(t, "game.bin.bak"); },
        [](SaveRejectionTest& t) { t.WritePlain("game.bin.bak", R"({"Game":{"PlayingMode":5}})"); },
    };
    for (const auto& damageBackup : backupDamages) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        SaveRounds(4, 5);
        // The backup is damaged first because WritePlain boots the game, and that start needs the
        // current pair intact.
        damageBackup(*this);
        Flip(*this, "game.bin");
        errors.clear();
        Start s = Boot();
        EXPECT_EQ(s.save->Game().Round, 1);
        const std::string line = Logged("progress starts over");
        EXPECT_NE(line.find("the backup is unusable too: game.bin.bak"), std::string::npos) << line;
    }
}

TEST_F(SaveRejectionTest, EachSaveKeepsThePairItReplacesAsTheBackup) {
    Start s = Boot();
    for (int round : {2, 3, 4}) {
        // On the first pass this is the defaults pair that Boot() wrote into the empty folder, so
        // even the first save has something to back up.
        const Bytes before = Read("game.bin");
        s.save->Game().Round = round;
        s.save->Save();
        EXPECT_EQ(Read("game.bin.bak"), before);
        // Both halves must come from the same save; an older digest beside a newer game file would
        // make the backup useless.
        EXPECT_EQ(SaveFormat::DecodeSystem(Read("system.bin.bak")).HashCode, SaveFormat::Digest(before));
    }
}

}  // namespace
