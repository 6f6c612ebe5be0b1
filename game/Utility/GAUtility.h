// The one door of the game's analytics traffic: builds the event names and values from stage numbers.
// Every operation does nothing without a running game.
#pragma once

#include <string>

namespace Tessera::Utility {

class GAUtility {
public:
    static constexpr const char* CodeCategory1 = "All";
    static constexpr const char* CodeCategory3 = "Level_Progress";

    // "Stage_0007"; numbers of five digits and more keep all of them.
    static std::string StageName(int stageNo);

    static void Initialize();
    static void SendLevelStart(int stageNo);
    static void SendLevelComplete(int stageNo, int star);
    static void SendLevelFail(int stageNo);
    static void SendRewardNormal(int stageNo);
    static void SendRewardRandom(int count);
    static void SendBonusStart(int stageNo, int avatarNo);
    static void SendBonusBreak(int stageNo, int avatarNo);
    static void SendBonusGet(int stageNo, int avatarNo);
};

}  // namespace Tessera::Utility
