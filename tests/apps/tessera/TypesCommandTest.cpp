// `tessera types` as tools meet it: every class the sources name for content is registered in the shipped
// executable (a class whose object file the linker dropped, or a name line gone astray, shows up here), and
// each type lists its fields with their defaults.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

std::string Output(const std::string& args, int* status) {
    const std::string command = std::string(TESSERA_EXE) + " types " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    *status = pclose(pipe);
    return out;
}

// Every name given with TESSERA_CONTENT_NAME under engine/ and game/.
std::set<std::string> DeclaredNames() {
    static const std::regex declared(R"re(TESSERA_CONTENT_NAME\(\s*[\w:]+\s*,\s*"([^"]+)"\s*\))re");
    std::set<std::string> names;
    for (const char* tree : {"engine", "game"})
        for (auto& entry : fs::recursive_directory_iterator(fs::path(TESSERA_SOURCE_DIR) / tree)) {
            if (entry.path().extension() != ".cpp") continue;
            std::ifstream in(entry.path());
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            for (std::sregex_iterator m(text.begin(), text.end(), declared), end; m != end; ++m) names.insert((*m)[1]);
        }
    return names;
}

TEST(TypesCommandTest, EveryClassTheSourcesNameIsRegisteredWithItsFieldsAndDefaults) {
    int status = -1;
    const nlohmann::json types = nlohmann::json::parse(Output("", &status));
    ASSERT_EQ(status, 0);
    std::set<std::string> listed;
    for (auto& t : types) listed.insert(t["name"].get<std::string>());

    const std::set<std::string> declared = DeclaredNames();
    ASSERT_GT(declared.size(), 50u) << "the scan found the registrations";
    for (const std::string& name : declared) EXPECT_TRUE(listed.count(name)) << name << " is declared but not registered";
    for (const std::string& name : listed) EXPECT_TRUE(declared.count(name)) << name << " is registered but declared nowhere";

    for (auto& t : types) {
        if (!t["creatable"].get<bool>()) continue;
        for (auto& f : t["fields"]) EXPECT_TRUE(f.contains("default")) << t["name"] << "." << f["name"];
    }
}

TEST(TypesCommandTest, OneTypeByNameAndAnUnknownNameFails) {
    int status = -1;
    const nlohmann::json one = nlohmann::json::parse(Output("--type Engine.SoundPlayer", &status));
    ASSERT_EQ(status, 0);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]["kind"], "component");
    nlohmann::json volume;
    for (auto& f : one[0]["fields"])
        if (f["name"] == "_Volume") volume = f["default"];
    EXPECT_EQ(volume, 1.0);

    Output("--type Engine.Nope", &status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
