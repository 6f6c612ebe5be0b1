// A data folder that outlives several starts of the game, each start a fresh headless runtime with a
// save manager, and the error lines written meanwhile.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/Settings.h"
#include "engine/Core/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "game/App/Manager/SaveManager.h"
#include "game/Core/SaveFormat.h"

namespace GameTest {

namespace fs = std::filesystem;
using Bytes = Tessera::Core::SaveFormat::Bytes;

struct Start {
    std::unique_ptr<Engine::Testing::Harness> harness;
    Tessera::App::Manager::SaveManager* save = nullptr;
    Engine::Runtime& Rt() { return harness->GetRuntime(); }
};

class SaveFixture : public ::testing::Test {
public:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "tessera-save-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        Engine::Log::SetSink([this](Engine::Log::Level level, std::string_view line) {
            if (level == Engine::Log::Level::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        Engine::Log::SetSink({});
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // A start of the game on the shared data folder: the save manager loads at its creation.
    Start Boot(const fs::path& folder = {}) {
        Start s;
        Engine::Testing::HarnessOptions o;
        o.dataDir = (folder.empty() ? dir : folder).string();
        s.harness = std::make_unique<Engine::Testing::Harness>(o);
        s.save = Engine::SceneObject::Create("SaveManager")->AddComponent<Tessera::App::Manager::SaveManager>();
        return s;
    }

    Bytes Read(const std::string& name, const fs::path& folder = {}) const {
        std::ifstream in((folder.empty() ? dir : folder) / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void Write(const std::string& name, const Bytes& bytes) const {
        std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    bool Has(const std::string& name) const { return fs::exists(dir / name); }
    // The error line that contains `text`, or empty.
    std::string Logged(const std::string& text) const {
        for (const std::string& e : errors)
            if (e.find(text) != std::string::npos) return e;
        return {};
    }
    int Corruptions() const {
        int n = 0;
        for (const std::string& e : errors) n += e == "ファイル破損";
        return n;
    }

    fs::path dir;
    std::vector<std::string> errors;
};

}  // namespace GameTest
