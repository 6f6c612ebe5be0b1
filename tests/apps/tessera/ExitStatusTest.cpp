// The executable as scripts meet it: every sub-command exits 2 for a wrong command line and 1 for a failure,
// each with one line that names the option or file and the reason; a run that logged errors exits 1.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out, err;
};

struct Env {
    const char* name;
    std::string value;  // "-" unsets it
};

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ExitStatusTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "tessera-cli-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        tmp_ = tmpl;
        std::ofstream(tmp_ / "a-file") << "not a folder";
        fs::create_directories(tmp_ / "xdg-file");
        std::ofstream(tmp_ / "xdg-file" / "tessera") << "not a folder";
        std::ofstream(tmp_ / "not-json.json") << "#!/bin/sh\n";
        std::ofstream(tmp_ / "no-events.json") << R"({"frames": []})";
        std::ofstream(tmp_ / "bad-event.json") << R"({"events": [{"frame": 0, "press": [1, 2]}]})";
    }
    void TearDown() override { fs::remove_all(tmp_); }

    // "{tmp}" in an argument or a value is this test's own folder. The player's data folder is never used:
    // XDG_DATA_HOME points into that folder unless a case says otherwise.
    std::string Expand(std::string s) const {
        for (std::size_t at; (at = s.find("{tmp}")) != std::string::npos;) s.replace(at, 5, tmp_.string());
        return s;
    }

    Outcome Run(const std::vector<std::string>& args, const std::vector<Env>& env = {}) const {
        const fs::path out = tmp_ / "stdout", err = tmp_ / "stderr";
        std::vector<std::string> argv{TESSERA_EXE};
        for (const std::string& a : args) argv.push_back(Expand(a));
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
            dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
            setenv("XDG_DATA_HOME", (tmp_ / "xdg").c_str(), 1);
            for (const Env& e : env) {
                if (e.value == "-") unsetenv(e.name);
                else setenv(e.name, Expand(e.value).c_str(), 1);
            }
            std::vector<char*> raw;
            for (std::string& a : argv) raw.push_back(a.data());
            raw.push_back(nullptr);
            execv(raw[0], raw.data());
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), Slurp(out), Slurp(err)};
    }

    fs::path tmp_;
};

struct Case {
    const char* what;
    std::vector<std::string> args;
    std::vector<Env> env;
    int status;
    const char* err;  // the whole of stderr
};

void Expect(const Outcome& got, const Case& c, const std::string& expectedErr) {
    EXPECT_EQ(got.status, c.status) << c.what << "\nstderr: " << got.err;
    EXPECT_TRUE(std::regex_match(got.err, std::regex(expectedErr))) << c.what << "\nstderr: " << got.err
                                                                     << "\nexpected: " << expectedErr;
}

TEST_F(ExitStatusTest, AWrongCommandLineExitsTwoWithOneLine) {
    const Case cases[] = {
        {"unknown command", {"bogus"}, {}, 2, "tessera: unknown command 'bogus' \\(try: tessera --help\\)\n"},
        {"unknown option", {"run", "--fast"}, {}, 2, "tessera: unknown option '--fast'\n"},
        {"help of no command", {"help", "bogus"}, {}, 2, "tessera: no command 'bogus' to describe \\(try: tessera help\\)\n"},
        {"run without --headless", {"run", "--frames", "1"}, {}, 2, "tessera: only headless runs exist; add --headless.*\n"},
        {"a bad number", {"run", "--headless", "--frames", "x"}, {}, 2,
         "tessera: --frames expects a whole number from 1 to 10000000, got 'x'\n"},
        {"an empty data folder", {"run", "--headless", "--frames", "1", "--data-dir", ""}, {}, 2,
         "tessera: option --data-dir needs a value, got ''\n"},
        {"an empty scene", {"screenshot", "--scene", "", "--out", "{tmp}/x.png"}, {}, 2,
         "tessera: option --scene needs a value, got ''\n"},
        {"run: unknown scene", {"run", "--headless", "--frames", "1", "--scene", "Nope"}, {}, 2,
         "tessera: --scene: no scene named 'Nope' in .*/content/build.json\n"},
        {"screenshot: the same unknown scene, the same words",
         {"screenshot", "--scene", "Nope", "--out", "{tmp}/x.png"}, {}, 2,
         "tessera: --scene: no scene named 'Nope' in .*/content/build.json\n"},
        {"run: no content folder", {"run", "--headless", "--frames", "1", "--content", "{tmp}/none"}, {}, 2,
         "tessera: --content: no folder '{tmp}/none'\n"},
        {"screenshot: no content folder", {"screenshot", "--scene", "RenderTest", "--out", "{tmp}/x.png", "--content", "{tmp}/none"},
         {}, 2, "tessera: --content: no folder '{tmp}/none'\n"},
        {"run: a folder that is not content", {"run", "--headless", "--frames", "1", "--content", "{tmp}"}, {}, 2,
         "tessera: --content: '{tmp}' is not a content folder \\(no build.json\\)\n"},
        {"screenshot: the same folder, the same words", {"screenshot", "--scene", "RenderTest", "--out", "{tmp}/x.png", "--content", "{tmp}"},
         {}, 2, "tessera: --content: '{tmp}' is not a content folder \\(no build.json\\)\n"},
        {"progression: no content folder", {"progression", "--clears", "1", "--content", "{tmp}/none"}, {}, 2,
         "tessera: --content: no folder '{tmp}/none'\n"},
        {"no input file", {"run", "--headless", "--frames", "1", "--input", "{tmp}/none.json"}, {}, 2,
         "tessera: --input: no file '{tmp}/none.json'\n"},
        {"no folder for the picture", {"screenshot", "--scene", "RenderTest", "--out", "{tmp}/none/x.png"}, {}, 2,
         "tessera: --out: no folder '{tmp}/none'\n"},
    };
    for (const Case& c : cases) Expect(Run(c.args, c.env), c, Expand(c.err));
}

TEST_F(ExitStatusTest, AFailureExitsOneWithOneLineNamingTheFileAndTheReason) {
    const Case cases[] = {
        {"data folder that is a file, named", {"run", "--headless", "--frames", "1", "--data-dir", "{tmp}/a-file"}, {}, 1,
         "tessera: data folder '{tmp}/a-file' \\(from --data-dir\\): not a folder\n"},
        {"data folder under a file, from the environment", {"run", "--headless", "--frames", "1"},
         {{"XDG_DATA_HOME", "{tmp}/a-file"}}, 1,
         "tessera: data folder '{tmp}/a-file/tessera' \\(from XDG_DATA_HOME\\): cannot create it: Not a directory\n"},
        {"the same for a screenshot", {"screenshot", "--scene", "RenderTest", "--out", "{tmp}/x.png"},
         {{"XDG_DATA_HOME", "{tmp}/a-file"}}, 1,
         "tessera: data folder '{tmp}/a-file/tessera' \\(from XDG_DATA_HOME\\): cannot create it: Not a directory\n"},
        {"and for the game itself", {}, {{"XDG_DATA_HOME", "{tmp}/a-file"}}, 1,
         "tessera: data folder '{tmp}/a-file/tessera' \\(from XDG_DATA_HOME\\): cannot create it: Not a directory\n"},
        {"save dump: a data folder that is a file, named", {"save", "dump", "--data-dir", "{tmp}/a-file"}, {}, 1,
         "tessera: data folder '{tmp}/a-file' \\(from --data-dir\\): not a folder\n"},
        {"save dump: a data folder that is a file, from the environment", {"save", "dump"}, {{"XDG_DATA_HOME", "{tmp}/xdg-file"}}, 1,
         "tessera: data folder '{tmp}/xdg-file/tessera' \\(from XDG_DATA_HOME\\): not a folder\n"},
        {"save dump: a data folder under a file", {"save", "dump"}, {{"XDG_DATA_HOME", "{tmp}/a-file"}}, 1,
         "tessera: data folder '{tmp}/a-file/tessera' \\(from XDG_DATA_HOME\\): Not a directory\n"},
        {"data folder from HOME", {"run", "--headless", "--frames", "1"}, {{"XDG_DATA_HOME", "-"}, {"HOME", "{tmp}/a-file"}}, 1,
         "tessera: data folder '{tmp}/a-file/.local/share/tessera' \\(from HOME\\): cannot create it: Not a directory\n"},
        {"input that is not JSON", {"run", "--headless", "--frames", "1", "--input", "{tmp}/not-json.json"}, {}, 1,
         "tessera: --input '{tmp}/not-json.json': not JSON: parse error at line 1, column 1: .*\n"},
        {"input without events", {"run", "--headless", "--frames", "1", "--input", "{tmp}/no-events.json"}, {}, 1,
         "tessera: --input '{tmp}/no-events.json': expected \\{\"events\": \\[...\\]\\}\n"},
        {"input with a bad event", {"run", "--headless", "--frames", "1", "--input", "{tmp}/bad-event.json"}, {}, 1,
         "tessera: --input '{tmp}/bad-event.json': event 0 needs a \"frame\" of 1 or more\n"},
        {"input that is a folder", {"run", "--headless", "--frames", "1", "--input", "{tmp}"}, {}, 1,
         "tessera: --input '{tmp}': cannot read it: it is a folder\n"},
        {"a trace file that cannot be opened", {"run", "--headless", "--frames", "1", "--trace", "{tmp}/none/t.jsonl"}, {}, 1,
         "tessera: trace file '{tmp}/none/t.jsonl': cannot open it: No such file or directory\n"},
    };
    for (const Case& c : cases) Expect(Run(c.args, c.env), c, Expand(c.err));
}

// Each of these runs to its last frame and prints its summary, yet something went wrong on the way.
TEST_F(ExitStatusTest, ARunThatLoggedErrorsExitsOneAndSaysHowMany) {
    const fs::path copy = tmp_ / "content";
    fs::copy(TESSERA_CONTENT, copy, fs::copy_options::recursive);
    fs::remove_all(copy / "text");
    const Case cases[] = {
        {"a trace that could not be written", {"run", "--headless", "--frames", "30", "--trace", "/dev/full"}, {}, 1,
         "\\[error\\] trace file '/dev/full': cannot write it: No space left on device.*\n"
         "tessera: 1 error was logged \\(the \\[error\\] lines above\\)\n"},
        {"a stage without its managers", {"run", "--headless", "--frames", "30", "--scene", "Stage"}, {}, 1,
         "\\[error\\] the stage scene needs a game controller.*\ntessera: 1 error was logged.*\n"},
        {"content without its text table", {"run", "--headless", "--frames", "120", "--content", "{tmp}/content"}, {}, 1,
         "\\[error\\] text table .*\ntessera: 1 error was logged.*\n"},
    };
    for (const Case& c : cases) {
        const Outcome got = Run(c.args, c.env);
        Expect(got, c, Expand(c.err));
        EXPECT_TRUE(got.out.starts_with("ran ")) << c.what << ": the summary is still printed\n" << got.out;
    }
}

TEST_F(ExitStatusTest, AChangedCopyOfTheContentIsWhatRuns) {
    const fs::path copy = tmp_ / "content";
    fs::copy(TESSERA_CONTENT, copy, fs::copy_options::recursive);
    std::ofstream(copy / "build.json") << R"({"scenes": [{"name": "Demo", "path": "scenes/AnimationDemo"}]})";
    const Outcome got = Run({"run", "--headless", "--frames", "10", "--content", "{tmp}/content"});
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_TRUE(got.out.starts_with("ran 10 frames (0.17 s of game time) in scene Demo;")) << got.out;
}

TEST_F(ExitStatusTest, AChangedCopyIsWhatTheProgressionPreviews) {
    const fs::path copy = tmp_ / "content";
    fs::copy(TESSERA_CONTENT, copy, fs::copy_options::recursive);
    std::string stages = Slurp(copy / "Data" / "DataStage.json");
    const std::string from = "\"StageNo\": 2,", to = "\"StageNo\": 8,";
    ASSERT_NE(stages.find(from), std::string::npos);
    stages.replace(stages.find(from), from.size(), to);
    std::ofstream(copy / "Data" / "DataStage.json") << stages;
    const Outcome got = Run({"progression", "--clears", "1", "--content", "{tmp}/content"});
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(got.out, "round=1 next=8 display=2 mode=Normal bonus=0\n");
}

// A fault of the content is a FAULT line of the check, also when the runtime cannot start on that content.
TEST_F(ExitStatusTest, CheckReportsEachFaultOfACopyAsAFaultLine) {
    struct Fault {
        const char* what;
        const char* file;
        std::string text;
        const char* line;  // a regular expression for one line of stdout
    };
    const Fault faults[] = {
        {"a settings file that does not parse", "settings/physics.json", "{\"substeps\": 1",
         "FAULT {tmp}/content/settings/physics.json: invalid settings: parse error at line 1, .*"},
        {"a build list without scenes", "build.json", R"({"scenes": []})",
         "FAULT {tmp}/content/build.json field \"scenes\": lists no scenes; the game starts at build index 0"},
    };
    for (const Fault& f : faults) {
        const fs::path copy = tmp_ / "content";
        fs::remove_all(copy);
        fs::copy(TESSERA_CONTENT, copy, fs::copy_options::recursive);
        std::ofstream(copy / f.file) << f.text;
        const Outcome got = Run({"check", "--content", "{tmp}/content"});
        EXPECT_EQ(got.status, 1) << f.what << "\n" << got.out << got.err;
        EXPECT_EQ(got.err, "") << f.what;
        EXPECT_TRUE(std::regex_search(got.out, std::regex("(^|\n)" + Expand(f.line) + "\n"))) << f.what << "\n" << got.out;
        EXPECT_TRUE(std::regex_search(got.out, std::regex("\nchecked [0-9]+ content items: [1-9][0-9]* faults\n$"))) << f.what;
    }
}

// The summary counts what the trace file holds, the teardown's unload included.
TEST_F(ExitStatusTest, TheSummaryCountsEveryTraceEventTheFileHolds) {
    const Outcome got = Run({"run", "--headless", "--frames", "200", "--trace", "{tmp}/t.jsonl", "--input", TESSERA_TEST_FIXTURES "/input/drag.json"});
    ASSERT_EQ(got.status, 0) << got.err;
    const std::string trace = Slurp(tmp_ / "t.jsonl");
    const auto lines = std::count(trace.begin(), trace.end(), '\n');
    EXPECT_NE(trace.find("\"scene.unload\",\"frame\":200"), std::string::npos) << "the teardown's unload is in the file";
    std::smatch m;
    ASSERT_TRUE(std::regex_search(got.out, m, std::regex("; (\\d+) trace events\n$"))) << got.out;
    EXPECT_EQ(std::stol(m[1]), lines);
}

TEST_F(ExitStatusTest, HelpDescribesOneCommandEitherWay) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"help", "run"}, {"run", "--help"}, {"help", "screenshot"}, {"screenshot", "--help"}}) {
        const Outcome got = Run(args);
        EXPECT_EQ(got.status, 0) << args[0] << " " << args[1];
        EXPECT_TRUE(got.out.starts_with("usage: tessera " + (args[0] == "help" ? args[1] : args[0]))) << got.out;
        EXPECT_TRUE(got.err.empty()) << got.err;
    }
}

}  // namespace
