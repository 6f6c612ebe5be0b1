// Leveled log lines. Debug and info lines pass only while the global switch is on.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine::Log {

enum class Level { Debug, Info, Warning, Error };

void Debug(std::string_view line);
void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);

void SetEnabled(bool enabled);
bool Enabled();
// Error lines written since the process started, counted whatever the sink: tools turn them into an exit
// status, since a run can log an error and still carry on to the end.
long ErrorCount();
// Replaces the sink (stderr by default); an empty function restores it. Tests capture lines this way.
void SetSink(std::function<void(Level, std::string_view)> sink);

}  // namespace Engine::Log
