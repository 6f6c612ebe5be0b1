// A throwaway content folder written by a test, with the fixture layer table, and a harness reading it.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "../Support/Fixture.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/AssetError.h"

namespace AssetTestSupport {

class ContentFolder : public ::testing::Test {
protected:
    ContentFolder() {
        static std::atomic<int> serial{0};
        root_ = std::filesystem::temp_directory_path() /
                ("tessera-content-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(root_ / "settings");
        std::filesystem::copy_file(TESSERA_TEST_FIXTURES "/content/settings/layers.json", root_ / "settings/layers.json");
        auto options = TestSupport::FixtureOptions();
        options.contentRoot = root_.string();
        harness_ = std::make_unique<Engine::Testing::Harness>(options);
    }
    ~ContentFolder() override {
        harness_.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Writes `<path>.json` under the folder.
    void Write(const std::string& path, const std::string& json) {
        const std::filesystem::path file = root_ / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    Engine::AssetDatabase& Assets() { return harness_->GetRuntime().Assets(); }
    // The message of the AssetError loading `path` throws, or "" when it loads.
    std::string LoadError(const std::string& path) {
        try {
            Assets().LoadObject(path);
        } catch (const Engine::AssetError& e) {
            return e.what();
        }
        return "";
    }

    std::filesystem::path root_;
    std::unique_ptr<Engine::Testing::Harness> harness_;
};

}  // namespace AssetTestSupport
