/*
 * Wraps a headless runtime so that code can advance it frame by frame, script the pointer and read
 * the trace. The constructor settles the data folder before creating the runtime, which needs its
 * path. Pointer calls only queue events, so nothing happens until a later step reaches their
 * frame.
 */
#include "engine/Testing/Harness.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/Core/SceneLoader.h"
#include "engine/Core/Trace.h"
#include "engine/Input/Pointer.h"

namespace Engine::Testing {

namespace fs = std::filesystem;

Harness::Harness(HarnessOptions options) {
    dataDir_ = options.dataDir;
    if (dataDir_.empty()) {
        std::string tmpl = (fs::temp_directory_path() / "tessera-harness-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so tmpl holds the real folder path
        // afterwards.
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot create a temporary data folder");
        dataDir_ = tmpl;
        // Marks the folder for removal in the destructor; a folder named by the caller is left
        // alone.
        ownsDataDir_ = true;
    }
    RuntimeOptions ro;
    ro.contentRoot = options.contentRoot;
    ro.dataDir = dataDir_;
    ro.traceFile = options.traceFile;
    ro.traceAppend = options.traceAppend;
    ro.headless = true;
    ro.frameTime = options.frameTime;
    ro.seed = options.seed;
    runtime_ = std::make_unique<Runtime>(ro);
}

Harness::~Harness() {
    // The runtime is destroyed before its data folder is removed. The error_code overload keeps a
    // failed removal from throwing out of the destructor.
    runtime_.reset();
    if (ownsDataDir_) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
}

Scene* Harness::LoadScene(const std::string& name) {
    Scene* loaded = nullptr;
    // The callback fills a local by reference during the step below; if it has not run by then,
    // the result is null.
    runtime_->Scenes().LoadScene(name).Subscribe([&](Scene* s) { loaded = s; });
    Step();
    return loaded;
}

Scene* Harness::LoadScene(int buildIndex) {
    Scene* loaded = nullptr;
    runtime_->Scenes().LoadScene(buildIndex).Subscribe([&](Scene* s) { loaded = s; });
    Step();
    return loaded;
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) runtime_->Frame();
}

void Harness::StepSeconds(double seconds) {
    // A clock within a nanosecond of the target counts as there, so rounding does not cost an
    // extra frame.
    const double end = runtime_->Now() + seconds - 1e-9;
    while (runtime_->Now() < end) runtime_->Frame();
}

long Harness::Frame() const { return runtime_->FrameCount(); }

void Harness::PressAt(long frame, Vector2 pixels) {
    runtime_->Input().Queue({frame, Pointer::EventType::Press, pixels});
}
void Harness::MoveAt(long frame, Vector2 pixels) {
    runtime_->Input().Queue({frame, Pointer::EventType::Move, pixels});
}
void Harness::ReleaseAt(long frame, Vector2 pixels) {
    runtime_->Input().Queue({frame, Pointer::EventType::Release, pixels});
}

void Harness::DragAt(long startFrame, Vector2 from, Vector2 to, int frames) {
    PressAt(startFrame, from);
    // The press takes startFrame, so moves begin one frame later. Start 10 with 4 frames presses
    // at 10, moves at 11 to 14 with t from 0.25 to 1, and releases at 15.
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        MoveAt(startFrame + i, from + (to - from) * t);
    }
    ReleaseAt(startFrame + frames + 1, to);
}

const std::vector<nlohmann::json>& Harness::TraceEvents() const { return runtime_->GetTrace().Events(); }

std::vector<nlohmann::json> Harness::TraceOf(const std::string& event) const {
    return runtime_->GetTrace().Find(event);
}

}  // namespace Engine::Testing
