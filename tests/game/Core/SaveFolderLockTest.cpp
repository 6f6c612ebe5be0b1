// One data folder, one game: a second process on the same folder is refused before it reads or writes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/game/Support/SaveFixture.h"

using namespace GameTest;
using Tessera::App::Manager::SaveManager;
using Tessera::Core::SaveSystem;

namespace {

class SaveFolderLockTest : public SaveFixture {
protected:
    void SetUp() override {
#ifdef __EMSCRIPTEN__
        GTEST_SKIP() << "emscripten's flock() grants every lock, so a folder cannot be held against another process";
#endif
        SaveFixture::SetUp();
    }
    // Another holder of the folder's lock, as a second game would be; -1 when the folder is taken.
    int TryLock() const {
        // An flock lock belongs to the open file description, not to the process, so this second
        // open conflicts even with a lock this same process holds. The caller owns the returned
        // descriptor, and closing it frees the folder.
        const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
        if (fd >= 0) ::close(fd);
        return -1;
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        // Directory iteration has no fixed order; sorting lets two listings be compared.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(SaveFolderLockTest, RunningGameHoldsTheFolderUntilItEnds) {
    {
        Start s = Boot();
        // The start holds the lock until this block ends, which is why the next attempt sits
        // outside it.
        EXPECT_EQ(TryLock(), -1);
    }
    const int fd = TryLock();
    EXPECT_GE(fd, 0);
    if (fd >= 0) ::close(fd);
}

TEST_F(SaveFolderLockTest, StartOnAHeldFolderIsRefusedAndTouchesNothing) {
    { Start s = Boot(); }
    // Taken once the first game has ended: the bytes and names that the refused start must leave
    // as they are.
    const Bytes game = Read("game.bin");
    const auto files = Files();
    const int fd = TryLock();
    ASSERT_GE(fd, 0);
    try {
        Start s = Boot();
        ADD_FAILURE() << "a start on a held folder must be refused";
    } catch (const SaveSystem::FolderInUse& e) {
        EXPECT_NE(std::string(e.what()).find(dir.string() + " is in use"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Read("game.bin"), game);
    EXPECT_EQ(Files(), files);
    {
        // The refused save manager stays refused: a later Save() from the game writes nothing either.
        Engine::Testing::HarnessOptions o;
        o.dataDir = dir.string();
        Engine::Testing::Harness h(o);
        auto* object = Engine::SceneObject::Create("SaveManager");
        EXPECT_THROW(object->AddComponent<SaveManager>(), SaveSystem::FolderInUse);
        // The throw leaves the component attached to its object, so the game could still reach it
        // and call Save().
        SaveManager* refused = object->GetComponent<SaveManager>();
        ASSERT_NE(refused, nullptr);
        refused->Game().Round = 9;
        EXPECT_THROW(refused->Save(), SaveSystem::FolderInUse);
        EXPECT_EQ(Files(), files);
    }
    ::close(fd);
    Start s = Boot();  // free again
    EXPECT_EQ(Corruptions(), 0);
}

// Two pipes set the order: the child writes to ready once round 7 is saved and it holds the
// folder, then blocks on done, so it is still running when the parent tries to start.
TEST_F(SaveFolderLockTest, SecondProcessIsRefusedWhileTheFirstPlays) {
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so neither the remaining tests nor the fixture's teardown
    // run in it a second time.
    if (child == 0) {
        // The first game: it starts, says so, and plays on until told to stop.
        int status = 0;
        try {
            Start s = Boot();
            s.save->Game().Round = 7;
            s.save->Save();
            char c = 1;
            if (::write(ready[1], &c, 1) != 1) status = 2;
            if (::read(done[0], &c, 1) != 1) status = 2;
        } catch (...) {
            status = 1;
        }
        ::_exit(status);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    const Bytes game = Read("game.bin");
    EXPECT_THROW(Boot(), SaveSystem::FolderInUse);
    EXPECT_EQ(Read("game.bin"), game);
    ASSERT_EQ(::write(done[1], &c, 1), 1);
    int status = -1;
    // Reaping the child first makes sure its lock has gone with it before this process starts on
    // the folder.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    Start s = Boot();
    EXPECT_EQ(s.save->Game().Round, 7);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

}  // namespace
