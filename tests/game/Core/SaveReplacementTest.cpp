// A save cut short at any moment, by a failure or by the program dying, leaves a pair that loads with the
// previous or the new progress, never the defaults.
#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/game/Support/SaveFixture.h"

using namespace GameTest;
using Step = Tessera::Core::SaveSystem::WriteStep;

namespace {

// Both differ from the default round 1, so a loaded round tells apart previous progress, new
// progress and lost progress.
constexpr int PreviousRound = 2, NewRound = 3;

class SaveReplacementTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        // This start ends with SetUp, so each test begins with round 2 on disk and the folder
        // free.
        Start s = Boot();
        s.save->Game().Round = PreviousRound;
        s.save->Save();
    }
    // A copy of the data folder as it is at this moment: what a program dying now leaves behind.
    fs::path Snapshot(const std::string& cut) {
        const fs::path snap = dir / ("snap" + std::to_string(++snapshots));
        fs::create_directories(snap);
        // Snapshots live inside the data folder itself; taking regular files only keeps earlier
        // ones out of the copy.
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) fs::copy_file(e.path(), snap / e.path().filename());
        // Half the length stands for a write that the death interrupted.
        if (!cut.empty()) fs::resize_file(snap / cut, fs::file_size(snap / cut) / 2);
        return snap;
    }
    // True while either file of a save that has not been finished or cleared away is left.
    static bool HasPending(const fs::path& folder) {
        return fs::exists(folder / "game.bin.new") || fs::exists(folder / "system.bin.new");
    }
    int snapshots = 0;
};

TEST_F(SaveReplacementTest, DyingAtAnyStepLeavesAPairThatLoads) {
    struct Case {
        Step step;
        const char* cut;  // a pending file the death left half-written
        int round;
    };
    // The new progress counts from the moment both pending files are whole. With only game.bin.new
    // written, or either pending file cut in half, the start drops them and keeps round 2; with
    // both intact it finishes the save and loads round 3. A damaged backup changes nothing,
    // because the pending pair is still good.
    const Case cases[] = {
        {Step::GameWritten, "", PreviousRound},
        {Step::GameWritten, "game.bin.new", PreviousRound},
        {Step::SystemWritten, "", NewRound},
        {Step::SystemWritten, "system.bin.new", PreviousRound},
        {Step::SystemWritten, "game.bin.new", PreviousRound},
        {Step::BackupWritten, "", NewRound},
        {Step::BackupWritten, "system.bin.bak", NewRound},
        {Step::GameReplaced, "", NewRound},  // game.bin is new, system.bin still the old one
        {Step::SystemReplaced, "", NewRound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.step)) + " " + c.cut);
        fs::path snap;
        {
            Start s = Boot();
            s.save->SetWriteHook([&](Step at) {
                // The hook runs in the middle of Save(), which then carries on: the snapshot holds
                // the interrupted state while the real folder gets the finished one.
                if (at == c.step) snap = Snapshot(c.cut);
            });
            s.save->Game().Round = NewRound;
            s.save->Save();
        }
        {
            Start s = Boot(snap);
            EXPECT_EQ(s.save->Game().Round, c.round);
            EXPECT_FALSE(HasPending(snap));
        }
        {
            // The second start shows that the first one settled the files on disk and did not just
            // load the right round into memory.
            Start again = Boot(snap);
            EXPECT_EQ(again.save->Game().Round, c.round);
            EXPECT_EQ(Corruptions(), 0);
        }
        // The real folder got the whole save; put the previous progress back for the next case.
        Start back = Boot();
        back.save->Game().Round = PreviousRound;
        back.save->Save();
    }
}

TEST_F(SaveReplacementTest, FailingAtAnyStepThrowsAndLeavesAPairThatLoads) {
    struct Case {
        Step step;
        int round;
        bool pendingLeft;
    };
    // Unlike a death, a failure lets Save() clear up after itself: a throw at SystemWritten
    // removes the pending files and keeps round 2, where dying there ends with round 3. Once
    // game.bin has been replaced, system.bin.new has to stay, since the old system.bin no longer
    // matches.
    const Case cases[] = {
        {Step::GameWritten, PreviousRound, false},
        {Step::SystemWritten, PreviousRound, false},
        {Step::BackupWritten, PreviousRound, false},
        {Step::GameReplaced, NewRound, true},  // the pending system.bin is what matches game.bin now
        {Step::SystemReplaced, NewRound, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        {
            Start s = Boot();
            s.save->SetWriteHook([&](Step at) {
                if (at == c.step) throw std::runtime_error("disk full");
            });
            s.save->Game().Round = NewRound;
            EXPECT_THROW(s.save->Save(), std::runtime_error);
            // Checked before the next start, which would finish or remove pending files and hide
            // what the failed save left.
            EXPECT_EQ(HasPending(dir), c.pendingLeft);
        }
        Start s = Boot();
        EXPECT_EQ(s.save->Game().Round, c.round);
        EXPECT_FALSE(HasPending(dir));
        EXPECT_EQ(Corruptions(), 0);
        s.save->Game().Round = PreviousRound;
        s.save->Save();
    }
}

TEST_F(SaveReplacementTest, FirstEverSaveCutBetweenReplacementsIsCompleted) {
    const fs::path fresh = dir / "fresh";
    fs::create_directories(fresh);
    fs::path snap;
    {
        Start s = Boot(fresh);
        s.save->SetWriteHook([&](Step at) {
            if (at != Step::GameReplaced) return;
            snap = dir / "freshsnap";
            fs::create_directories(snap);
            // Boot() has already saved the defaults into this folder, so a system.bin exists
            // there. Leaving it out of the copy gives the state of a first save that died between
            // its two replacements.
            fs::copy_file(fresh / "game.bin", snap / "game.bin");
            fs::copy_file(fresh / "system.bin.new", snap / "system.bin.new");
        });
        s.save->Game().Round = NewRound;
        s.save->Save();
    }
    Start s = Boot(snap);  // no system.bin at all: only the pending one
    EXPECT_EQ(s.save->Game().Round, NewRound);
    EXPECT_EQ(Corruptions(), 0);
}

TEST_F(SaveReplacementTest, AnythingButAFileAtAPendingPathIsKeptAsideAndTheLoadGoesOn) {
    struct Case {
        const char* name;
        bool directory;  // else a link to a file outside the folder
    };
    const Case cases[] = {{"game.bin.new", true}, {"system.bin.new", true}, {"system.bin.new", false}, {"game.bin.new", false}};
    const fs::path outside = dir / "outside";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        // Clears whatever stands at the path, since create_directories and create_symlink need the
        // name to be free.
        fs::remove_all(dir / c.name);
        if (c.directory) {
            fs::create_directories(dir / c.name / "inside");
        } else {
            std::ofstream(outside) << "not the game's";
            fs::create_symlink(outside, dir / c.name);
        }
        Start s = Boot();
        EXPECT_EQ(s.save->Game().Round, PreviousRound);
        EXPECT_FALSE(HasPending(dir));
        EXPECT_TRUE(fs::exists(dir / (std::string(c.name) + ".rejected")));
        // The log must name the full path of the entry that was moved aside.
        EXPECT_NE(Logged((dir / c.name).string()), "");
        EXPECT_EQ(Corruptions(), 0);
        s.save->Save();
        EXPECT_EQ(s.save->Game().Round, PreviousRound);
    }
}

TEST_F(SaveReplacementTest, PendingFilesAreCreatedAfreshAndNeverThroughALink) {
    Start s = Boot();
    const fs::path victim = dir / "victim";
    for (const char* pending : {"game.bin.new", "system.bin.new"}) {
        SCOPED_TRACE(pending);
        std::ofstream(victim) << "keep me";
        // Opening this path for writing in the ordinary way would follow the link and overwrite
        // the victim's text.
        fs::create_symlink(victim, dir / pending);
        s.save->Game().Round = NewRound;
        s.save->Save();
        std::ifstream in(victim);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
        // fs::exists follows links, so a leftover link to the victim would count as pending here.
        EXPECT_FALSE(HasPending(dir));
    }
}

TEST_F(SaveReplacementTest, DirectoryInTheWayOfAReplacementIsKeptAsideAndTheSaveCompletes) {
    // Puts a directory that is not empty where system.bin belongs; a file cannot be renamed over
    // it.
    auto blockSystemFile = [this] {
        fs::remove(dir / "system.bin");
        fs::create_directories(dir / "system.bin" / "inside");
    };
    {
        // During play: the save itself moves the directory out of the way.
        Start s = Boot();
        blockSystemFile();
        s.save->Game().Round = NewRound;
        EXPECT_NO_THROW(s.save->Save());
        EXPECT_TRUE(fs::is_directory(dir / "system.bin.rejected"));
        // Back to round 2, so that round 3 at the end can only come from the save completed at the
        // next start.
        s.save->Game().Round = PreviousRound;
        s.save->Save();
    }
    {
        // At the next start: a save cut short after both pending files were written is completed.
        Start s = Boot();
        s.save->SetWriteHook([this](Step at) {
            if (at != Step::SystemWritten) return;
            // The copies are taken because the throw makes Save() remove its pending files; they
            // are renamed back once this game has ended, which leaves the folder as a death at
            // this step would.
            fs::copy_file(dir / "game.bin.new", dir / "cut.game");
            fs::copy_file(dir / "system.bin.new", dir / "cut.system");
            throw std::runtime_error("died");
        });
        s.save->Game().Round = NewRound;
        EXPECT_ANY_THROW(s.save->Save());
    }
    fs::rename(dir / "cut.game", dir / "game.bin.new");
    fs::rename(dir / "cut.system", dir / "system.bin.new");
    // Removes the directory kept by the first part, so the last check sees only what this start
    // moves aside.
    fs::remove_all(dir / "system.bin.rejected");
    blockSystemFile();
    Start s = Boot();
    EXPECT_EQ(s.save->Game().Round, NewRound);
    EXPECT_TRUE(fs::is_directory(dir / "system.bin.rejected"));
    EXPECT_EQ(Corruptions(), 0);
}

}  // namespace
