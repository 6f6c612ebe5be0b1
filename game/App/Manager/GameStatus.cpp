/*
 * Names the statuses for logs and traces.
 */
#include "game/App/Manager/GameStatus.h"

namespace Tessera::App::Manager {

const char* ToString(GameStatus status) {
    switch (status) {
    case GameStatus::Init: return "Init";
    case GameStatus::Top: return "Top";
    case GameStatus::Startup: return "Startup";
    case GameStatus::Play: return "Play";
    case GameStatus::GameOver: return "GameOver";
    case GameStatus::Complete: return "Complete";
    case GameStatus::Reset: return "Reset";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // warn about a forgotten one.
    return "?";
}

}  // namespace Tessera::App::Manager
