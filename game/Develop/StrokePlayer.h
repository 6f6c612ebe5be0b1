// Plays cut strokes through the runtime's real pointer, as a mouse would, at frames counted from the first
// frame in `Play`; watches that frame and the first outcome, and can record the pointer back into strokes.
#pragma once

#include <functional>
#include <vector>

#include "engine/Core/RuntimeService.h"
#include "engine/Math/Math.h"
#include "game/Develop/Solution.h"

namespace Engine {
class Runtime;
}

namespace Tessera::Develop {

class StrokePlayer : public Engine::RuntimeService {
public:
    using Stroke = Solution::StrokeData;
    enum class Outcome { Playing, Complete, GameOver };

    explicit StrokePlayer(Engine::Runtime& runtime);
    ~StrokePlayer() override;
    // The runtime's player, made on first use; it takes over the pointer's scripted source.
    static StrokePlayer& Of(Engine::Runtime& runtime);

    void SetStrokes(std::vector<Stroke> strokes) { strokes_ = std::move(strokes); }
    // Runs once, at the start of the first frame in which the save manager exists (before the stage opens).
    void SetOpening(std::function<void()> opening) { opening_ = std::move(opening); }
    // Records presses, held frames and releases from the first frame in `Play` to the first outcome.
    void SetRecording(bool on) { recording_ = on; }
    // Runs at the start of every frame, before the strokes are fed: a tool playing several stages in a row
    // looks at the game there and taps what a player would.
    void SetEachFrame(std::function<void(long frame)> each) { each_ = std::move(each); }
    // Forgets the play watched so far: the next `Play` starts a new one with these strokes.
    void NextPlay(std::vector<Stroke> strokes);

    // The runtime frame count of the first frame in `Play`, or -1 before it.
    long PlayFrame() const { return playFrame_; }
    // Frames since the first frame in `Play` (0 in that frame), or -1 before it.
    long FramesInPlay() const;
    Outcome FirstOutcome() const { return outcome_; }
    // The frame, counted from `Play`, in which the status first became `Complete` or `GameOver`.
    long OutcomeFrame() const { return outcomeFrame_; }
    // The strokes recorded so far; a stroke still held ends at its last point.
    const std::vector<Stroke>& Recorded() const { return recorded_; }

    static const char* ToString(Outcome outcome);
    // The screen pixel of a point on the play plane through the main camera, and back.
    static bool WorldToScreen(const Engine::Vector2& world, Engine::Vector2& pixels);
    static bool ScreenToWorld(const Engine::Vector2& pixels, Engine::Vector2& world);

    Engine::ServiceOrder Order() const override { return Engine::ServiceOrder::Idle; }
    void OnPhase(Engine::FramePhase phase, float dt) override;

private:
    void BeginFrame(long frame);
    void Watch(long frame);
    void Feed(long frame);
    void Record(long frame);

    Engine::Runtime& runtime_;
    std::vector<Stroke> strokes_;
    std::vector<Stroke> recorded_;
    std::function<void()> opening_;
    std::function<void(long)> each_;
    bool recording_ = false, holding_ = false, warnedCamera_ = false;
    long playFrame_ = -1, outcomeFrame_ = -1;
    Outcome outcome_ = Outcome::Playing;
};

}  // namespace Tessera::Develop
