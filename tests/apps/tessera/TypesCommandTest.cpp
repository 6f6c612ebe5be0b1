// `tessera types` as tools meet it: every class the sources name for content is registered in the shipped
// executable (a class whose object file the linker dropped shows up here), every concrete reflected
// component or asset class has a name, and each type lists its fields with their defaults.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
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

// The text of every source file under engine/ and game/ with the given extension.
std::vector<std::string> Sources(const char* extension) {
    std::vector<std::string> texts;
    for (const char* tree : {"engine", "game"})
        for (auto& entry : fs::recursive_directory_iterator(fs::path(TESSERA_SOURCE_DIR) / tree)) {
            if (entry.path().extension() != extension) continue;
            std::ifstream in(entry.path());
            texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    return texts;
}

// Every name given with TESSERA_CONTENT_NAME, and (with `classes`) the classes so named.
std::set<std::string> DeclaredNames(std::set<std::string>* classes = nullptr) {
    static const std::regex declared(R"re(TESSERA_CONTENT_NAME\(\s*([\w:]+)\s*,\s*"([^"]+)"\s*\))re");
    std::set<std::string> names;
    for (const std::string& text : Sources(".cpp"))
        for (std::sregex_iterator m(text.begin(), text.end(), declared), end; m != end; ++m) {
            names.insert((*m)[2]);
            if (classes) {
                const std::string cls = (*m)[1];
                classes->insert(cls.substr(cls.rfind(':') == std::string::npos ? 0 : cls.rfind(':') + 1));
            }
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
    for (const std::string& name : declared)
        EXPECT_TRUE(listed.count(name)) << name << " is declared but not registered";
    for (const std::string& name : listed)
        EXPECT_TRUE(declared.count(name)) << name << " is registered but declared nowhere";

    for (auto& t : types) {
        if (!t["creatable"].get<bool>()) continue;
        for (auto& f : t["fields"]) EXPECT_TRUE(f.contains("default")) << t["name"] << "." << f["name"];
    }
}

// A reflected component or data asset class that can be made but has no content name compiles and is
// missed only when content names it; the headers say which classes those are.
TEST(TypesCommandTest, EveryConcreteReflectedComponentOrAssetClassHasAContentName) {
    static const std::regex reflected(R"re((?:class|struct)\s+(\w+)(?:\s+final)?\s*(?::\s*([^{]+))?\{\s*TESSERA_TYPE\()re");
    static const std::regex base(R"re((?:public|protected|private)?\s*(?:\w+::)*(\w+))re");
    std::map<std::string, std::vector<std::string>> bases;
    std::set<std::string> abstract;
    for (const std::string& text : Sources(".h"))
        for (std::sregex_iterator m(text.begin(), text.end(), reflected), end; m != end; ++m) {
            const std::string name = (*m)[1], list = (*m)[2];
            for (std::sregex_iterator b(list.begin(), list.end(), base); b != end; ++b)
                if (!(*b)[1].str().empty()) bases[name].push_back((*b)[1]);
            const auto from = static_cast<std::size_t>(m->position() + m->length());
            const std::string body = text.substr(from, text.find("\n};", from) - from);
            if (body.find("= 0;") != std::string::npos) abstract.insert(name);
        }
    std::set<std::string> objects = {"Object", "Component", "Behaviour", "DataAsset"};
    for (bool grew = true; grew;) {
        grew = false;
        for (auto& [name, list] : bases)
            for (const std::string& b : list)
                if (objects.count(b) && objects.insert(name).second) grew = true;
    }
    std::set<std::string> named;
    DeclaredNames(&named);
    int checked = 0;
    for (auto& [name, list] : bases) {
        if (!objects.count(name) || abstract.count(name)) continue;
        ++checked;
        EXPECT_TRUE(named.count(name)) << name << " is a reflected component or asset with no TESSERA_CONTENT_NAME";
    }
    EXPECT_GT(checked, 30) << "the scan found the reflected classes";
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
