// The data folder's written signal, which a browser build answers by copying the folder to its storage:
// it comes once per save, only once both files are in place, and for a save cut short that a start completes.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Platform/DataFolder.h"
#include "tests/game/Support/SaveFixture.h"

using namespace GameTest;
using Step = Tessera::Core::SaveSystem::WriteStep;

namespace {

class SaveFolderWrittenTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        Engine::DataFolder::SetWrittenListener([this] {
            ++signals;
            // What a copy taken now would hold.
            pendingAtSignal = Has("game.bin.new") || Has("system.bin.new");
            gameAtSignal = Read("game.bin");
        });
    }
    void TearDown() override {
        Engine::DataFolder::SetWrittenListener({});
        SaveFixture::TearDown();
    }
    int signals = 0;
    bool pendingAtSignal = false;
    Bytes gameAtSignal;
};

TEST_F(SaveFolderWrittenTest, EverySaveSignalsOnceWithBothFilesInPlace) {
    {
        Start s = Boot();
        EXPECT_EQ(signals, 1) << "a first start on an empty folder saves the defaults";
        for (int round = 2; round <= 4; ++round) {
            s.save->Game().Round = round;
            s.save->Save();
            EXPECT_EQ(signals, round);
            EXPECT_FALSE(pendingAtSignal);
            EXPECT_EQ(gameAtSignal, Read("game.bin")) << "the signal came after the last file of save " << round;
        }
    }
    Start again = Boot();
    EXPECT_EQ(again.save->Game().Round, 4);
    EXPECT_EQ(signals, 4) << "a start that finds a good pair writes nothing";
}

TEST_F(SaveFolderWrittenTest, AFailedSaveSignalsOnlyWhenItChangedTheFolder) {
    struct Case {
        Step failAt;
        int signals;  // after the failure
    };
    // Before the first replacement the folder holds what it held; after it, game.bin is new.
    const Case cases[] = {{Step::GameWritten, 0}, {Step::BackupWritten, 0}, {Step::GameReplaced, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.failAt));
        Start s = Boot();
        s.save->Save();
        s.save->SetWriteHook([&](Step at) {
            if (at == c.failAt) throw std::runtime_error("disk full");
        });
        signals = 0;
        s.save->Game().Round = 7;
        EXPECT_THROW(s.save->Save(), std::runtime_error);
        EXPECT_EQ(signals, c.signals);
        s.save->SetWriteHook({});
        s.save->Save();
    }
}

TEST_F(SaveFolderWrittenTest, AStartThatCompletesASaveCutShortSignals) {
    {
        Start s = Boot();
        s.save->SetWriteHook([](Step at) {
            if (at == Step::GameReplaced) throw std::runtime_error("power lost");
        });
        s.save->Game().Round = 5;
        EXPECT_THROW(s.save->Save(), std::runtime_error);
    }
    ASSERT_TRUE(Has("system.bin.new"));
    signals = 0;
    Start s = Boot();
    EXPECT_EQ(s.save->Game().Round, 5);
    EXPECT_EQ(signals, 1);
    EXPECT_FALSE(pendingAtSignal);
}

}  // namespace
