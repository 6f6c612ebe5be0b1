// A headless runtime stepped frame by frame: scenes or objects built in code, scripted pointer input at
// given frames and pixel positions, and the trace to read back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/Runtime.h"
#include "engine/Math/Math.h"

namespace Engine {

class Scene;
class SceneObject;

namespace Testing {

struct HarnessOptions {
    std::string contentRoot;  // empty: the project's content folder
    std::string dataDir;      // empty: a fresh temporary folder, removed with the harness
    double frameTime = 1.0 / 60.0;
    std::uint64_t seed = 0;
    std::string traceFile;
    bool traceAppend = false;
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();

    Runtime& GetRuntime() { return *runtime_; }
    const std::string& DataDir() const { return dataDir_; }

    // Loads a scene by name and steps the one frame at whose end the load completes.
    Scene* LoadScene(const std::string& name);
    Scene* LoadScene(int buildIndex);

    void Step(int frames = 1);
    // Steps whole frames until at least `seconds` of game time have passed.
    void StepSeconds(double seconds);
    long Frame() const;

    // Pointer events applied at the start of frame `frame` (absolute frame count; see Frame()).
    void PressAt(long frame, Vector2 pixels);
    void MoveAt(long frame, Vector2 pixels);
    void ReleaseAt(long frame, Vector2 pixels);
    // A press at `from`, moves in a straight line over `frames` frames, and a release at `to`.
    void DragAt(long startFrame, Vector2 from, Vector2 to, int frames);

    const std::vector<nlohmann::json>& TraceEvents() const;
    std::vector<nlohmann::json> TraceOf(const std::string& event) const;

private:
    std::string dataDir_;
    bool ownsDataDir_ = false;
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace Testing
}  // namespace Engine
