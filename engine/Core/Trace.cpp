#include "engine/Core/Trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"

namespace Engine {

Trace::Trace(const std::string& file, bool append) : file_(file) {
    if (file.empty()) return;
    errno = 0;
    out_.open(file, append ? std::ios::app : std::ios::trunc);
    if (!out_) throw std::runtime_error("trace file '" + file + "': cannot open it" + (errno ? std::string(": ") + std::strerror(errno) : ""));
}

void Trace::Write(std::string_view event, nlohmann::json fields) {
    nlohmann::json e = nlohmann::json::object();
    if (Runtime* rt = Runtime::Current()) {
        e["frame"] = rt->FrameCount();
        e["time"] = std::round(rt->Now() * 1e4) / 1e4;
    }
    e["event"] = std::string(event);
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) e[k] = v;
    std::string line;
    try {
        line = e.dump();
    } catch (const nlohmann::json::type_error&) {
        // Text from outside (a damaged save, a file name) may hold bytes that are not UTF-8: they are
        // replaced in the line and in the kept event alike, so no reader of the trace meets them.
        line = e.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        e = nlohmann::json::parse(line);
    }
    if (out_.is_open()) out_ << line << '\n' << std::flush;
    // A full disk shows only here; one error line, not one per event, and the events stay in memory.
    if (out_.is_open() && !out_) {
        Log::Error("trace file '" + file_ + "': cannot write it" + (errno ? std::string(": ") + std::strerror(errno) : "") +
                   "; later events are kept in memory only");
        out_.close();
    }
    events_.push_back(std::move(e));
}

std::vector<nlohmann::json> Trace::Find(std::string_view event) const {
    std::vector<nlohmann::json> out;
    for (auto& e : events_)
        if (e["event"] == event) out.push_back(e);
    return out;
}

void Trace::Event(std::string_view event, nlohmann::json fields) {
    if (Runtime* rt = Runtime::Current()) rt->GetTrace().Write(event, std::move(fields));
}

}  // namespace Engine
