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

// What one finished run left: how it ended and all it wrote to each stream.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// One change to the child's environment; the test process keeps its own, as the change is made
// after the fork.
struct Env {
    const char* name;
    std::string value;  // "-" unsets it
};

// Opened in binary so that traces can be compared byte for byte. A file that cannot be opened
// gives an empty string, not an error.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test a fresh folder with broken input files and runs the real executable as a child
// process. The folder goes again in TearDown, so files left by one test are not seen by the next.
class ExitStatusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and tmp_
        // can take the name only afterwards.
        std::string tmpl = (fs::temp_directory_path() / "tessera-cli-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        tmp_ = tmpl;
        // A plain file where a folder is needed: used directly it is not a folder, and
        // a-file/tessera cannot be created because its parent is a file.
        std::ofstream(tmp_ / "a-file") << "not a folder";
        fs::create_directories(tmp_ / "xdg-file");
        // Here the outer folder is real and only the tessera entry inside it is a file.
        std::ofstream(tmp_ / "xdg-file" / "tessera") << "not a folder";
        std::ofstream(tmp_ / "not-json.json") << "#!/bin/sh\n";
        std::ofstream(tmp_ / "no-events.json") << R"({"frames": []})";
        std::ofstream(tmp_ / "bad-event.json") << R"({"events": [{"frame": 0, "press": [1, 2]}]})";
        std::ofstream(tmp_ / "no-strokes.json") << R"({"events": []})";
        // The first point is valid and the second has a word for y, so the message must carry the
        // index 1: strokes[0].Points[1].
        std::ofstream(tmp_ / "bad-stroke.json") << R"({"strokes": [{"Frame": 2, "Points": [[0, 0], [1, "up"]]}]})";
    }
    void TearDown() override { fs::remove_all(tmp_); }

    // "{tmp}" in an argument or a value is this test's own folder. The player's data folder is never used:
    // XDG_DATA_HOME points into that folder unless a case says otherwise.
    std::string Expand(std::string s) const {
        // Searches from the start after each replacement, so several marks in one string are all
        // filled in. The loop ends because the folder's path holds no {tmp} itself.
        for (std::size_t at; (at = s.find("{tmp}")) != std::string::npos;) s.replace(at, 5, tmp_.string());
        return s;
    }

    // Starts the executable with execv, without a shell, so quotes, spaces and empty strings in an
    // argument arrive as written. The call blocks until the child has ended and only then reads
    // what it printed.
    Outcome Run(const std::vector<std::string>& args, const std::vector<Env>& env = {}) const {
        // Both files are truncated on each run, so an Outcome holds its own run's output. Files,
        // unlike pipes, do not stall a child that prints much while the parent waits.
        const fs::path out = tmp_ / "stdout", err = tmp_ / "stderr";
        std::vector<std::string> argv{TESSERA_EXE};
        for (const std::string& a : args) argv.push_back(Expand(a));
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
            dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
            // Set before the loop, so a case's own entry for XDG_DATA_HOME wins.
            setenv("XDG_DATA_HOME", (tmp_ / "xdg").c_str(), 1);
            for (const Env& e : env) {
                if (e.value == "-") unsetenv(e.name);
                else setenv(e.name, Expand(e.value).c_str(), 1);
            }
            // execv wants writable char pointers ended by a null pointer. They point into argv's
            // strings, so argv must not change once they are collected.
            std::vector<char*> raw;
            for (std::string& a : argv) raw.push_back(a.data());
            raw.push_back(nullptr);
            execv(raw[0], raw.data());
            // Reached only if execv failed. _exit leaves without flushing buffers copied from the
            // parent or running its exit handlers; 127 is a status no test here expects, so the
            // comparison fails.
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // WEXITSTATUS has a meaning only after a normal exit. A signal becomes a number above 128,
        // so a crash cannot pass for exit 1 or 2: signal 11 gives 139.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), Slurp(out), Slurp(err)};
    }

    // Stays empty if mkdtemp fails: gtest calls TearDown all the same, and remove_all does nothing
    // for an empty path.
    fs::path tmp_;
};

// One row of a table: the label shown on failure, the command line, the environment changes (often
// none) and the required result.
struct Case {
    const char* what;
    std::vector<std::string> args;
    std::vector<Env> env;
    int status;
    const char* err;  // the whole of stderr
};

// regex_match must cover the whole of stderr, so an extra line fails the case. A dot does not
// match a newline in the default grammar, so .* cannot swallow a second line either. Both checks
// are EXPECT, which lets the remaining rows run.
void Expect(const Outcome& got, const Case& c, const std::string& expectedErr) {
    EXPECT_EQ(got.status, c.status) << c.what << "\nstderr: " << got.err;
    EXPECT_TRUE(std::regex_match(got.err, std::regex(expectedErr))) << c.what << "\nstderr: " << got.err
                                                                     << "\nexpected: " << expectedErr;
}

// Rows that make the same mistake with run, screenshot or progression expect the same words, so
// such a message has to change for these commands together.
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
        {"play: no stage", {"play", "--headless"}, {}, 2, "tessera: --stage N or --stages A-B is required\n"},
        {"play: a run that starts past the first pass", {"play", "--stages", "11-12", "--solution", "--headless"}, {}, 2,
         "tessera: --stages: no stage 11 in the first pass \\(the catalogue Data/DataStage has stages 1 to 10\\)\n"},
        {"play: a run backwards", {"play", "--stages", "5-2", "--solution", "--headless"}, {}, 2,
         "tessera: --stages 5-2: the range runs backwards\n"},
        {"play: a run of no number", {"play", "--stages", "1-x", "--solution", "--headless"}, {}, 2,
         "tessera: --stages: 'x' is not a stage number from 1\n"},
        {"play: a run without its solutions", {"play", "--stages", "1-3", "--headless"}, {}, 2,
         "tessera: --stages plays every stage's own solution: add --solution\n"},
        {"play: a run and one stage", {"play", "--stages", "1-3", "--stage", "2", "--solution", "--headless"}, {}, 2,
         "tessera: --stages plays every stage's own solution: drop --stage\n"},
        {"play: a retry without a run", {"play", "--stage", "1", "--retry-at", "1", "--headless"}, {}, 2,
         "tessera: --retry-at goes with --stages\n"},
        {"play: a stage the catalogue lacks", {"play", "--stage", "11", "--headless"}, {}, 2,
         "tessera: --stage: no stage 11 in the first pass \\(the catalogue Data/DataStage has stages 1 to 10\\)\n"},
        {"play: two sources of strokes", {"play", "--stage", "1", "--solution", "--strokes", "{tmp}/x.json", "--headless"}, {}, 2,
         "tessera: --strokes FILE and --solution exclude each other\n"},
        {"play: no strokes file", {"play", "--stage", "1", "--strokes", "{tmp}/none.json", "--headless"}, {}, 2,
         "tessera: --strokes: no file '{tmp}/none.json'\n"},
        {"play: recording without a window", {"play", "--stage", "1", "--record", "{tmp}/r.json", "--headless"}, {}, 2,
         "tessera: --record records the mouse of a window; drop --headless\n"},
        {"play: no folder for the recording", {"play", "--stage", "1", "--record", "{tmp}/none/r.json"}, {}, 2,
         "tessera: --record: no folder '{tmp}/none'\n"},
        {"screenshot: a stage and a scene", {"screenshot", "--stage", "1", "--scene", "Stage", "--out", "{tmp}/x.png"}, {}, 2,
         "tessera: --scene NAME and --stage N exclude each other\n"},
        {"screenshot: strokes without a stage", {"screenshot", "--scene", "Stage", "--solution", "--out", "{tmp}/x.png"}, {}, 2,
         "tessera: --solution and --strokes need --stage N\n"},
        {"screenshot: the result panel without a stage", {"screenshot", "--scene", "Stage", "--result", "--out", "{tmp}/x.png"}, {}, 2,
         "tessera: --result needs --stage N\n"},
    };
    // The pattern is expanded like the arguments, so {tmp} in a message becomes the very path the
    // child was given. This has to come before the regex is built, where a brace would be read as
    // a repeat count.
    for (const Case& c : cases) Expect(Run(c.args, c.env), c, Expand(c.err));
}

// Here the command line is well formed and the trouble lies in the files or folders it leads to,
// hence status 1 and not 2.
TEST_F(ExitStatusTest, AFailureExitsOneWithOneLineNamingTheFileAndTheReason) {
    // For the row that names HOME, "-" removes the XDG_DATA_HOME that Run sets; the expected
    // message shows HOME then supplying the folder. The row with no arguments starts the
    // executable bare.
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
        {"strokes that are not JSON", {"play", "--stage", "1", "--headless", "--strokes", "{tmp}/not-json.json"}, {}, 1,
         "tessera: --strokes '{tmp}/not-json.json': not JSON: parse error at line 1, column 1: .*\n"},
        {"a strokes file of something else", {"play", "--stage", "1", "--headless", "--strokes", "{tmp}/no-strokes.json"}, {}, 1,
         "tessera: --strokes '{tmp}/no-strokes.json': expected \\{\"strokes\": .*\n"},
        {"a stroke with a bad point", {"play", "--stage", "1", "--headless", "--strokes", "{tmp}/bad-stroke.json"}, {}, 1,
         "tessera: --strokes '{tmp}/bad-stroke.json': strokes\\[0\\]\\.Points\\[1\\]: needs \\[x, y\\] in world units\n"},
        {"the same file for a screenshot", {"screenshot", "--stage", "1", "--out", "{tmp}/x.png", "--strokes", "{tmp}/bad-stroke.json"},
         {}, 1, "tessera: --strokes '{tmp}/bad-stroke.json': strokes\\[0\\]\\.Points\\[1\\]: needs \\[x, y\\] in world units\n"},
        {"strokes that are a folder", {"play", "--stage", "1", "--headless", "--strokes", "{tmp}"}, {}, 1,
         "tessera: --strokes '{tmp}': cannot read it: it is a folder\n"},
    };
    for (const Case& c : cases) Expect(Run(c.args, c.env), c, Expand(c.err));
}

// Each of these runs to its last frame and prints its summary, yet something went wrong on the way.
TEST_F(ExitStatusTest, ARunThatLoggedErrorsExitsOneAndSaysHowMany) {
    const fs::path copy = tmp_ / "content";
    fs::copy(TESSERA_CONTENT, copy, fs::copy_options::recursive);
    fs::remove_all(copy / "text");
    // /dev/full is a Linux device that opens normally and fails on writing, so the trace error
    // comes during the run instead of stopping its start. Only the last row is pointed at the copy
    // without its text folder; the others use the usual content.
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
        // Status 1 alone would also fit a run that never started; the summary on stdout tells the
        // two apart.
        EXPECT_TRUE(got.out.starts_with("ran ")) << c.what << ": the summary is still printed\n" << got.out;
    }
}

TEST_F(ExitStatusTest, AChangedCopyOfTheContentIsWhatRuns) {
    const fs::path copy = tmp_ / "content";
    fs::copy(TESSERA_CONTENT, copy, fs::copy_options::recursive);
    // The list now holds a single scene called Demo, and the summary must name it.
    std::ofstream(copy / "build.json") << R"({"scenes": [{"name": "Demo", "path": "scenes/AnimationDemo"}]})";
    const Outcome got = Run({"run", "--headless", "--frames", "10", "--content", "{tmp}/content"});
    EXPECT_EQ(got.status, 0) << got.err;
    // 0.17 is what 10 frames of 1/60 s come to, 0.1667, when rounded.
    EXPECT_TRUE(got.out.starts_with("ran 10 frames (0.17 s of game time) in scene Demo;")) << got.out;
}

TEST_F(ExitStatusTest, AChangedCopyIsWhatTheProgressionPreviews) {
    const fs::path copy = tmp_ / "content";
    fs::copy(TESSERA_CONTENT, copy, fs::copy_options::recursive);
    std::string stages = Slurp(copy / "Data" / "DataStage.json");
    // The table is edited as text, so this must match the file's spelling, the space after the
    // colon included; the assertion below stops the test if it does not. The comma keeps 20 or 21
    // from matching.
    const std::string from = "\"StageNo\": 2,", to = "\"StageNo\": 80,";
    ASSERT_NE(stages.find(from), std::string::npos);
    stages.replace(stages.find(from), from.size(), to);
    // The temporary stream closes at the semicolon, so the file is complete before the child reads
    // it.
    std::ofstream(copy / "Data" / "DataStage.json") << stages;
    const Outcome got = Run({"progression", "--clears", "1", "--content", "{tmp}/content"});
    EXPECT_EQ(got.status, 0) << got.err;
    // The changed 80 must appear as next while display stays 2, which shows that the two are
    // separate numbers.
    EXPECT_EQ(got.out, "round=1 next=80 display=2 mode=Normal bonus=0\n");
}

// A fault of the content is a FAULT line of the check, also when the runtime cannot start on that content.
TEST_F(ExitStatusTest, CheckReportsEachFaultOfACopyAsAFaultLine) {
    // One damaged file of the copy: text replaces its whole content, and line is what the check
    // must then print.
    struct Fault {
        const char* what;
        const char* file;
        std::string text;
        const char* line;  // a regular expression for one line of stdout
    };
    // The settings text is cut off before its closing brace. The parser's own words are left open
    // with .*, so only the position is fixed, and that to the line.
    const Fault faults[] = {
        {"a settings file that does not parse", "settings/physics.json", "{\"substeps\": 1",
         "FAULT {tmp}/content/settings/physics.json: invalid settings: parse error at line 1, .*"},
        {"a build list without scenes", "build.json", R"({"scenes": []})",
         "FAULT {tmp}/content/build.json field \"scenes\": lists no scenes; the game starts at build index 0"},
    };
    for (const Fault& f : faults) {
        const fs::path copy = tmp_ / "content";
        // A new copy for each row; otherwise the second would still carry the damage of the first.
        fs::remove_all(copy);
        fs::copy(TESSERA_CONTENT, copy, fs::copy_options::recursive);
        std::ofstream(copy / f.file) << f.text;
        const Outcome got = Run({"check", "--content", "{tmp}/content"});
        EXPECT_EQ(got.status, 1) << f.what << "\n" << got.out << got.err;
        EXPECT_EQ(got.err, "") << f.what;
        // The line breaks around the pattern pin it to a whole line anywhere in the output, since
        // other lines may be printed before and after it.
        EXPECT_TRUE(std::regex_search(got.out, std::regex("(^|\n)" + Expand(f.line) + "\n"))) << f.what << "\n" << got.out;
        // The count must close the output and be at least one: [1-9] refuses 0. Its value is left
        // open, as one damaged file may cause several faults.
        EXPECT_TRUE(std::regex_search(got.out, std::regex("\nchecked [0-9]+ content items: [1-9][0-9]* faults\n$"))) << f.what;
    }
}

// The summary counts what the trace file holds, the teardown's unload included.
TEST_F(ExitStatusTest, TheSummaryCountsEveryTraceEventTheFileHolds) {
    const Outcome got = Run({"run", "--headless", "--frames", "200", "--trace", "{tmp}/t.jsonl", "--input", TESSERA_TEST_FIXTURES "/input/drag.json"});
    ASSERT_EQ(got.status, 0) << got.err;
    const std::string trace = Slurp(tmp_ / "t.jsonl");
    // The trace holds one event per line, so counting newline characters counts events.
    const auto lines = std::count(trace.begin(), trace.end(), '\n');
    EXPECT_NE(trace.find("\"scene.unload\",\"frame\":200"), std::string::npos) << "the teardown's unload is in the file";
    std::smatch m;
    // ASSERT, because m[1] is read below and stol would throw on the empty text of a failed match.
    // m points into got.out, which must stay unchanged until then.
    ASSERT_TRUE(std::regex_search(got.out, m, std::regex("; (\\d+) trace events\n$"))) << got.out;
    EXPECT_EQ(std::stol(m[1]), lines);
}

TEST_F(ExitStatusTest, HelpDescribesOneCommandEitherWay) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"help", "run"}, {"run", "--help"}, {"help", "screenshot"}, {"screenshot", "--help"}}) {
        const Outcome got = Run(args);
        EXPECT_EQ(got.status, 0) << args[0] << " " << args[1];
        // The command is the second word after help and the first word before --help: help run and
        // run --help must both begin with usage: tessera run.
        EXPECT_TRUE(got.out.starts_with("usage: tessera " + (args[0] == "help" ? args[1] : args[0]))) << got.out;
        EXPECT_TRUE(got.err.empty()) << got.err;
    }
}

// A stage played from the command line ends on its outcome line, and the same strokes write the same trace.
TEST_F(ExitStatusTest, APlayEndsOnItsOutcomeAndTheSameStrokesWriteTheSameTraceByteForByte) {
    std::ofstream(tmp_ / "strokes.json") << R"({"strokes": [{"Frame": 5, "Points": [[-1, 1], [0, 1], [1, 1]]},
                                                {"Frame": 20, "Points": [[0, 2], [0, -2]]}]})";
    std::string traces[2];
    for (int run = 0; run < 2; ++run) {
        // Each run gets its own file, so a second run that wrote nothing cannot pass by having the
        // first one's trace read again.
        const std::string trace = "{tmp}/trace" + std::to_string(run) + ".jsonl";
        const Outcome got = Run({"play", "--stage", "2", "--headless", "--frames", "90", "--strokes", "{tmp}/strokes.json",
                                 "--trace", trace});
        EXPECT_EQ(got.status, 0) << got.err;
        // Running out of frames with the stage undecided is not an error: the outcome is Playing
        // and the status 0.
        EXPECT_TRUE(got.out.ends_with("outcome Playing frame 90\n")) << got.out;
        traces[run] = Slurp(Expand(trace));
    }
    // Slurp gives an empty string for a missing file, and two of those would be equal; finding an
    // event first gives the comparison below its meaning.
    EXPECT_NE(traces[0].find("\"stage.open\""), std::string::npos);
    EXPECT_EQ(traces[0], traces[1]);
    // The save of a play without --data-dir is its own: the player's data folder is left alone.
    EXPECT_FALSE(fs::exists(tmp_ / "xdg" / "tessera"));

    // Stops at frame 45 with the stage undecided, so this shows that --solution is accepted, not
    // that the solution clears the stage.
    const Outcome solved = Run({"play", "--stage", "4", "--solution", "--headless", "--frames", "45"});
    EXPECT_EQ(solved.status, 0) << solved.err;
    EXPECT_TRUE(solved.out.ends_with("outcome Playing frame 45\n")) << solved.out;
}

TEST_F(ExitStatusTest, TheCheckNamesTheLayoutTheObjectAndTheFieldOfABadSolution) {
    const fs::path copy = tmp_ / "content";
    fs::copy(TESSERA_CONTENT, copy, fs::copy_options::recursive);
    // A single stroke breaks two rules at once: it has 1 point where 2 are the least, and its y of
    // 6 lies above the view's upper edge of 5.7.
    std::ofstream(copy / "Data/Layout/Stage3.json") << R"({"type": "Template", "root": {"name": "Stage3", "components": [
        {"type": "Develop.Solution", "_Strokes": [{"Frame": 0, "Points": [[0, 6]]}]}]}})";
    const Outcome got = Run({"check", "--content", "{tmp}/content"});
    EXPECT_EQ(got.status, 1);
    const std::string file = (copy / "Data/Layout/Stage3.json").string();
    EXPECT_NE(got.out.find("FAULT " + file + ": Stage3 [Develop.Solution] field \"_Strokes[0].Points\": holds 1 point, fewer than 2\n"),
              std::string::npos) << got.out;
    EXPECT_NE(got.out.find("FAULT " + file + ": Stage3 [Develop.Solution] field \"_Strokes[0].Points[0]\": y 6 is outside the "
                           "stage camera's view (-5.7 to 5.7)\n"), std::string::npos) << got.out;
    // The check must go on past the first fault and report nothing else in the copy. The colon and
    // space in front keep a total of 12 from passing as 2.
    EXPECT_NE(got.out.find(": 2 faults\n"), std::string::npos) << got.out;
}

}  // namespace
