// The attribution key as the settings give it: the shipped one, a machine's override, and a malformed one
// refused without the key showing in the log.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/Settings.h"
#include "engine/Testing/Harness.h"
#include "game/App/DefineSdk.h"

using Tessera::App::DefineSdk;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

TEST(DefineSdk, ReadsTheKeyAndRefusesOneOutsideItsAlphabet) {
    Engine::Testing::Harness harness;
    Engine::Settings& settings = harness.GetRuntime().GetSettings();
    EXPECT_EQ(DefineSdk::AttributionApiKey(settings).size(), 32u);
    settings.Set(DefineSdk::SettingsFile, DefineSdk::AttributionApiKeySetting, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    EXPECT_EQ(DefineSdk::AttributionApiKey(settings), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");

    std::vector<std::string> lines;
    Engine::Log::SetSink([&](Engine::Log::Level, std::string_view l) { lines.emplace_back(l); });
    settings.Set(DefineSdk::SettingsFile, DefineSdk::AttributionApiKeySetting, "abcdefghijklmnopqrstuvwxyz012345");
    EXPECT_EQ(DefineSdk::AttributionApiKey(settings), "");
    Engine::Log::SetSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("AttributionApiKey"));
    EXPECT_THAT(lines[0], Not(HasSubstr("abcdefghij")));
}

}  // namespace
