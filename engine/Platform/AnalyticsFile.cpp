#include "engine/Platform/AnalyticsFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"

namespace Engine {

AnalyticsFile::AnalyticsFile(std::string dataDir) : path_((std::filesystem::path(dataDir) / FileName).string()) {}

AnalyticsFile::~AnalyticsFile() {
    if (!pending_.empty()) Flush();
}

void AnalyticsFile::Append(const nlohmann::json& line) {
    pending_.push_back(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    Flush();
}

bool AnalyticsFile::Flush() {
    errno = 0;
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    if (out) {
        std::string text;
        for (auto& l : pending_) text += l + '\n';
        out << text << std::flush;
    }
    if (!out) {
        // Part of the text may have reached the file before the failure; the whole batch is kept, since a
        // repeated line is easier to spot than a lost one.
        if (!failing_)
            Log::Error("analytics file '" + path_ + "': cannot write it" + (errno ? std::string(": ") + std::strerror(errno) : "") +
                       "; events are kept in memory until it can be written");
        failing_ = true;
        return false;
    }
    pending_.clear();
    failing_ = false;
    return true;
}

}  // namespace Engine
