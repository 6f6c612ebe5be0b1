/*
 * Steps the game's progression rules through a number of cleared stages without playing them,
 * printing the state after each. Main loads the catalogue, tuning and avatar assets through a
 * runtime and builds a Progression from them and the runtime's random source. Each clear then
 * makes the same calls in order: OpenStage, CheckRound, and Advance or FinishBonus depending on
 * the mode. One GameData, fresh at the start, carries the progress from clear to clear.
 */
#include "ProgressionCommand.h"

#include <cstdio>
#include <filesystem>

#include "CommandLine.h"
#include "GameOptions.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "game/App/Manager/GameData.h"
#include "game/App/Manager/Progression.h"
#include "game/Data/DataAvatar.h"
#include "game/Data/DataStage.h"
#include "game/Data/DataSystem.h"

namespace App {

using Tessera::App::Manager::GameData;
using Tessera::App::Manager::GameMode;
using Tessera::App::Manager::Progression;
using Tessera::App::Manager::SkinData;

namespace {

// The reference is to the object Load returned, which nothing here frees, so the runtime has to
// outlive its users. `option` is only the head of the error message; for the two fixed assets the
// path itself is passed.
template <class T>
const T& LoadAsset(Engine::Runtime& runtime, const std::string& path, const char* option) {
    const T* asset = runtime.Assets().Load<T>(path);
    if (!asset) throw UsageError(std::string(option) + ": '" + path + "' is not a data asset of the expected type");
    return *asset;
}

}  // namespace

const char* ProgressionCommand::Help() {
    return "usage: tessera progression --clears N [--seed S] [--catalogue ASSET] [--content DIR]\n"
           "  Completes N stages in a row on a fresh save and prints, after each completed stage, the round,\n"
           "  the next stage number, the display number, the mode and the bonus stage number:\n"
           "    round=R next=N display=D mode=Normal|Bonus bonus=B\n"
           "  Every bonus avatar is taken as won, as when the player frees it and watches the video.\n"
           "  --clears N         completed stages (1 to 100000)\n"
           "  --seed S           seed of the random choice of repeated stages (default 0)\n"
           "  --catalogue ASSET  stage catalogue asset (default Data/DataStage); tuning values and skins\n"
           "                     come from Data/DataSystem and Data/DataAvatar\n"
           "  --content DIR      content folder to read (default: the built-in one), e.g. a changed copy\n";
}

int ProgressionCommand::Main(const std::vector<std::string>& args) {
    CommandLine cl(args, {"clears", "seed", "catalogue", "content"}, {});
    if (!cl.Has("clears")) throw UsageError("--clears N is required");
    const long clears = cl.GetLong("clears", 0, 1, 100'000);

    Engine::RuntimeOptions options;
    options.contentRoot = GameOptions::ContentFolder(cl);
    options.seed = static_cast<std::uint64_t>(cl.GetLong("seed", 0, 0, 2'147'483'647));
    // Nothing is saved, but the runtime wants a data folder: never the player's own.
    options.dataDir = (std::filesystem::temp_directory_path() / "tessera-progression").string();
    Engine::Log::SetEnabled(false);
    Engine::Runtime runtime(options);
    const std::string catalogue = cl.Get("catalogue", "Data/DataStage");
    // Tested ahead of the load so that a missing asset and one of the wrong type get different
    // messages.
    if (!runtime.Assets().Exists(catalogue)) throw UsageError("--catalogue: no asset '" + catalogue + "'");

    const Progression rules(LoadAsset<Tessera::Data::DataStage>(runtime, catalogue, "--catalogue"),
                            LoadAsset<Tessera::Data::DataSystem>(runtime, "Data/DataSystem", "Data/DataSystem"),
                            LoadAsset<Tessera::Data::DataAvatar>(runtime, "Data/DataAvatar", "Data/DataAvatar"),
                            runtime.GetRandom());
    GameData game;
    for (long i = 0; i < clears; ++i) {
        const Progression::Stage stage = rules.OpenStage(game);
        // A negative index means the catalogue has no entry for the stage the rules chose. The
        // lines already printed stay, and the command ends with 1 because the later clears depend
        // on this one.
        if (stage.StageIndex < 0) {
            std::fprintf(stderr, "tessera: %s stage %d is not in the catalogue\n",
                         stage.Mode == GameMode::Bonus ? "bonus" : "normal", stage.StageNo);
            return 1;
        }
        // CheckRound has to run while `game` still stands at the stage just opened; Advance or
        // FinishBonus then moves it on.
        rules.CheckRound(game, stage);
        if (stage.Mode == GameMode::Normal) {
            rules.Advance(game, stage);
        } else {
            rules.FinishBonus(game, stage);
            // No one plays the bonus stage here, so the avatar is marked as won by hand; otherwise
            // the save would go into the next clear with it still to be won.
            game.GetAvatarData(game.AvatarSkin.BonusAvatarNo).Status = SkinData::StatusType::Unlock;
        }
        std::printf("round=%d next=%d display=%d mode=%s bonus=%d\n", game.Round, game.PlayingStageNo, game.StageDisplayNo,
                    game.PlayingMode == GameMode::Bonus ? "Bonus" : "Normal", game.BonusStageNo);
    }
    return 0;
}

}  // namespace App
