// The trace takes any text: bytes that are not UTF-8 (from a damaged file, say) never make it throw.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Core/Trace.h"

namespace {

// Writes damaged and valid text to a trace and checks both places it ends up: the events kept in
// memory and the file, where each event is one line of JSON.
TEST(Trace, TextThatIsNotUtf8IsReplacedInTheFileAndInTheKeptEvents) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("tessera-trace-" + std::to_string(::getpid()));
    const std::string cases[] = {"\xff", "ok \xc3", "\xed\xa0\x80 surrogate", "\xc0\xaf overlong", "ファイル"};
    {
        // Lives in an inner block so that the trace is destroyed, and the file complete, before
        // the lines are read back.
        Engine::Trace trace(file.string());
        for (const std::string& text : cases) EXPECT_NO_THROW(trace.Write("save", {{"reason", text}, {"nested", {text}}})) << text;
        ASSERT_EQ(trace.Events().size(), std::size(cases));
        for (const auto& e : trace.Events()) EXPECT_NO_THROW((void)e.dump()) << "a kept event must stay writable";
        EXPECT_EQ(trace.Find("save").back()["reason"], "ファイル");  // valid text passes unchanged
        // The single bad byte 0xff became U+FFFD, which is these three bytes in UTF-8.
        EXPECT_EQ(trace.Find("save").front()["reason"], "\xef\xbf\xbd");
    }
    std::ifstream in(file);
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    EXPECT_EQ(lines, static_cast<int>(std::size(cases)));
    std::filesystem::remove(file);
}

}  // namespace
