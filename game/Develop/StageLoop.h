// Plays stages one after another as a player goes through the game: each stage's own solution, the start
// buttons of the title and result panels tapped, bonus stages as they come, the game left and started again.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Core/Ref.h"
#include "game/App/Manager/GameMode.h"
#include "game/App/Manager/GameStatus.h"
#include "game/Develop/StrokePlayer.h"

namespace Engine {
class Runtime;
}

namespace Tessera::App::Manager {
class GameController;
}

namespace Tessera::Develop {

class StageLoop {
public:
    struct Options {
        int First = 1;  // the displayed number the run starts at, in the first pass
        int Last = 1;   // the displayed number of the last normal stage to win
        // Displayed numbers whose first attempt taps the HUD's retry button instead of playing.
        std::set<int> RetryAt;
        // Leave the game and start it again on the same save once, as soon as the save would greet a
        // returning player with the title panel (headless runs only).
        bool Restart = true;
        long Frames = 1800;  // frames in play before a stage counts as stuck (and retry is tapped)
        int Attempts = 3;    // losses or stuck plays of one stage before the run gives up
        std::string ContentRoot;
        std::string DataDir;  // required: the save the sessions share
        std::string TraceFile;
        std::uint64_t Seed = 0;
        bool Log = false;
    };
    enum class End { Complete, GameOver, Retried, Stuck };
    struct Play {
        int Session = 1;
        int DisplayNo = 0;
        int StageNo = 0;
        App::Manager::GameMode Mode = App::Manager::GameMode::Normal;
        App::Manager::GameStatus Opening = App::Manager::GameStatus::Init;  // Top, Startup or Play
        bool Retry = false;  // the load was opened as a retry
        End Outcome = End::Stuck;
        bool Interstitial = false;  // a win after which the next result panel shows an interstitial first
        long Frame = 0;  // frames from `Play` to the outcome
    };
    struct Result {
        std::vector<Play> Plays;
        std::string Error;  // empty when every stage up to Last was won
    };

    // Headless, session after session, until the stage shown as Last is won or the run gives up.
    // `onPlay` hears each play as it ends.
    static Result Run(const Options& options, const std::function<void(const Play&)>& onPlay = {});

    // On a runtime whose boot scene is loading (a window): the same run in one session.
    StageLoop(Options options, std::function<void(const Play&)> onPlay);
    void Attach(Engine::Runtime& runtime, int session);
    bool Done() const { return done_; }
    bool RestartDue() const { return restartDue_; }
    const Result& Outcome() const { return result_; }

    static const char* ToString(End end);

private:
    void Frame(long frame);
    void BeginLoad(App::Manager::GameController& gc);
    void Learn(App::Manager::GameController& gc);
    void Panel(App::Manager::GameStatus status, long frame);
    void InPlay(long frame);
    void Finish(End end, long frame);
    void Tap(const std::string& path, long frame);

    Options options_;
    std::function<void(const Play&)> onPlay_;
    Engine::Runtime* runtime_ = nullptr;
    StrokePlayer* player_ = nullptr;
    Result result_;
    int session_ = 1;
    Engine::Ref<App::Manager::GameController> current_;
    Play play_;
    bool timedFromPlay_ = false, known_ = false, ended_ = false, done_ = false, restartDue_ = false, restarted_ = false;
    std::vector<StrokePlayer::Stroke> strokes_;  // the solution of the stage open, until its play starts
    long openFrame_ = 0, loadFrame_ = 0, steadySince_ = -1, lastTap_ = -1, endedAt_ = -1;
    int taps_ = 0;
    std::map<int, int> losses_;
    std::set<int> retried_;
};

}  // namespace Tessera::Develop
