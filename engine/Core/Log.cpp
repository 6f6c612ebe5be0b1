/*
 * Sends all four levels through Write(), which counts errors, filters, and hands the line to the
 * sink or, without one, to stderr.
 */
#include "engine/Core/Log.h"

#include <cstdio>

namespace Engine::Log {

namespace {
struct State {
    bool enabled = true;
    long errors = 0;
    std::function<void(Level, std::string_view)> sink;
};
// Built on first use, so logging also works while other statics are being initialised.
State& S() {
    static State s;
    return s;
}
void Write(Level level, std::string_view line) {
    State& s = S();
    if (level == Level::Error) ++s.errors;
    // With the switch off, warnings and errors still pass.
    if (!s.enabled && (level == Level::Debug || level == Level::Info)) return;
    if (s.sink) {
        s.sink(level, line);
        return;
    }
    static const char* const names[] = {"debug", "info", "warning", "error"};
    // The names follow the order of Level. A string_view need not end in a null character, so its
    // length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", names[static_cast<int>(level)], static_cast<int>(line.size()), line.data());
}
}  // namespace

void Debug(std::string_view line) { Write(Level::Debug, line); }
void Info(std::string_view line) { Write(Level::Info, line); }
void Warning(std::string_view line) { Write(Level::Warning, line); }
void Error(std::string_view line) { Write(Level::Error, line); }
void SetEnabled(bool enabled) { S().enabled = enabled; }
bool Enabled() { return S().enabled; }
long ErrorCount() { return S().errors; }
void SetSink(std::function<void(Level, std::string_view)> sink) { S().sink = std::move(sink); }

}  // namespace Engine::Log
