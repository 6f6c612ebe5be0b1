// Shared test set-up: a harness on the fixture content and a clean journal (the test types register themselves).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Probe.h"
#include "engine/Testing/Harness.h"

namespace TestSupport {

inline Engine::Testing::HarnessOptions FixtureOptions(double frameTime = 1.0 / 60.0) {
    Engine::Testing::HarnessOptions o;
    o.contentRoot = TESSERA_TEST_FIXTURES "/content";
    o.frameTime = frameTime;
    return o;
}

class RuntimeTest : public ::testing::Test {
protected:
    explicit RuntimeTest(double frameTime = 1.0 / 60.0) {
        Journal().clear();
        harness = std::make_unique<Engine::Testing::Harness>(FixtureOptions(frameTime));
    }
    Engine::Runtime& Rt() { return harness->GetRuntime(); }
    std::unique_ptr<Engine::Testing::Harness> harness;
};

}  // namespace TestSupport
