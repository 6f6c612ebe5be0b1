// Plays one stage of the first pass from a chosen start, headless or in a window: the progress opens the
// stage, the status starts at `Play`, strokes go through the pointer, and the first outcome comes back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math/Math.h"
#include "game/Develop/Solution.h"
#include "game/Develop/StrokePlayer.h"

namespace Engine {
class Runtime;
}

namespace Tessera::Data {
class DataStage;
}

namespace Tessera::App::Manager {
struct GameData;
}

namespace Tessera::Develop {

class StagePlay {
public:
    using Stroke = Solution::StrokeData;
    // The catalogue the stage scene plays from.
    static constexpr const char* Catalogue = "Data/DataStage";
    // Frames in play a headless run lasts without an outcome.
    static constexpr long DefaultFrames = 1800;

    struct Options {
        int Stage = 1;  // the displayed number of the first pass, 1 to the catalogue's length
        std::vector<Stroke> Strokes;
        bool UseSolution = false;  // play the layout's own Develop.Solution instead of Strokes
        // Moves every stroke in time and on the play plane (how well a solution holds up to a looser hand).
        int FrameShift = 0;
        Engine::Vector2 Offset{0, 0};
        long Frames = DefaultFrames;  // frames in play before giving up without an outcome
        std::string ContentRoot;      // empty: the built-in content
        std::string DataDir;          // empty: a fresh temporary save
        std::string TraceFile;
        std::uint64_t Seed = 0;
        bool Log = false;  // keep debug log lines (the boot turns them off otherwise)
    };
    struct Result {
        StrokePlayer::Outcome Outcome = StrokePlayer::Outcome::Playing;
        long Frame = 0;  // the outcome's frame from `Play`, or the last frame played
        std::vector<Stroke> Played;
    };

    // Headless from the boot scene to the first outcome or `Frames` frames in play. Throws when the stage
    // cannot be opened or has no solution to play.
    static Result Run(const Options& options);

    // On a runtime whose boot scene is loading or loaded: the player that opens `stage` at `Play` and plays
    // `strokes`. A stage outside the catalogue throws.
    static StrokePlayer& Install(Engine::Runtime& runtime, int stage, std::vector<Stroke> strokes);
    // On a runtime whose boot scene has not opened the stage yet: the save is set to open `stage` of the
    // first pass when it loads. A stage outside the catalogue throws.
    static StrokePlayer& OpenAt(Engine::Runtime& runtime, int stage);
    // The runtime frame count of the first frame in `Play` when the boot scene loads in frame 1, found by a
    // headless run on a throwaway save (a window or a screenshot counts its frames the same way).
    static long PlayStartFrame(const std::string& contentRoot);

    static std::vector<Stroke> Shifted(std::vector<Stroke> strokes, int frames, Engine::Vector2 offset);
    // The number of normal stages the catalogue lists.
    static int StageCount(Engine::Runtime& runtime);
    // The Develop.Solution on the root of stage `stage`'s layout, or null.
    static const Solution* SolutionOf(Engine::Runtime& runtime, int stage);
    // The saved progress of a player who has just reached `stage` in the first pass.
    static void SelectStage(App::Manager::GameData& game, const Data::DataStage& catalogue, int stage);
};

}  // namespace Tessera::Develop
