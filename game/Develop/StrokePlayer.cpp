/*
 * Feeds strokes to the runtime's pointer and records the pointer back into strokes, both timed
 * from the frame in which the status turned to `Play`. The pointer's source callback drives a
 * frame through BeginFrame: the one-time opening, the per-frame hook, Watch, then Feed. Watch has
 * to run before Feed, because it sets the `playFrame_` that Feed and Record subtract. Recording
 * happens apart from this, in the Input phase, with the same layout of one point per frame, so a
 * recorded stroke can be fed back.
 */
#include "game/Develop/StrokePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Input/Pointer.h"
#include "engine/Render/Camera.h"
#include "game/App/Manager/GameController.h"
#include "game/App/Manager/SaveManager.h"

namespace Tessera::Develop {

using App::Manager::GameController;
using App::Manager::GameStatus;
using Engine::Pointer;

namespace {

// Recorded points keep four decimals (a tenth of a millimetre of play plane): a recording stays readable and
// a replay reads back exactly what was written.
float Rounded(float v) { return static_cast<float>(std::round(static_cast<double>(v) * 1e4) / 1e4); }

}  // namespace

StrokePlayer::StrokePlayer(Engine::Runtime& runtime) : runtime_(runtime) {
    // The callback holds a raw `this`, which is why the destructor clears the source.
    runtime_.Input().SetSource([this](long frame) { BeginFrame(frame); });
}

StrokePlayer::~StrokePlayer() { runtime_.Input().SetSource(nullptr); }

StrokePlayer& StrokePlayer::Of(Engine::Runtime& runtime) { return runtime.Service<StrokePlayer>(); }

long StrokePlayer::FramesInPlay() const { return playFrame_ < 0 ? -1 : runtime_.FrameCount() - playFrame_; }

const char* StrokePlayer::ToString(Outcome outcome) {
    switch (outcome) {
    case Outcome::Complete: return "Complete";
    case Outcome::GameOver: return "GameOver";
    case Outcome::Playing: break;
    }
    return "Playing";
}

bool StrokePlayer::WorldToScreen(const Engine::Vector2& world, Engine::Vector2& pixels) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return false;
    const Engine::Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
    pixels = {screen.x, screen.y};
    return screen.z > 0;
}

bool StrokePlayer::ScreenToWorld(const Engine::Vector2& pixels, Engine::Vector2& world) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return false;
    const Engine::Ray ray = camera->ScreenPointToRay({pixels.x, pixels.y, 0});
    if (std::abs(ray.direction.z) < 1e-6f) return false;
    // Solves origin.z + t * direction.z = 0: an origin at z = -10 with direction z 0.5 gives t =
    // 20. A negative t means the plane lies behind the ray.
    const float distance = -ray.origin.z / ray.direction.z;
    if (distance < 0) return false;
    const Engine::Vector3 p = ray.GetPoint(distance);
    world = {p.x, p.y};
    return true;
}

void StrokePlayer::NextPlay(std::vector<Stroke> strokes) {
    strokes_ = std::move(strokes);
    // Recorded strokes and a pending opening are kept. If the status is still `Play`, the next
    // Watch starts the new play at once.
    playFrame_ = outcomeFrame_ = -1;
    outcome_ = Outcome::Playing;
    holding_ = false;
}

void StrokePlayer::BeginFrame(long frame) {
    if (opening_ && App::Manager::SaveManager::Instance()) {
        // Moved out and cleared before the call, so the opening runs once and may itself set
        // another one.
        auto opening = std::move(opening_);
        opening_ = nullptr;
        opening();
    }
    if (each_) each_(frame);
    Watch(frame);
    Feed(frame);
}

void StrokePlayer::Watch(long frame) {
    const GameController* gc = GameController::Instance();
    if (!gc) return;
    // The status seen as a frame begins is the one the frame before ended with.
    const GameStatus status = gc->Status();
    if (playFrame_ < 0 && status == GameStatus::Play) playFrame_ = frame - 1;
    if (playFrame_ < 0 || outcome_ != Outcome::Playing) return;
    if (status == GameStatus::Complete || status == GameStatus::GameOver) {
        outcome_ = status == GameStatus::Complete ? Outcome::Complete : Outcome::GameOver;
        // With `Play` first seen in frame 121, `playFrame_` is 120; `Complete` first seen in frame
        // 421 then gives 300.
        outcomeFrame_ = frame - 1 - playFrame_;
    }
}

void StrokePlayer::Feed(long frame) {
    if (playFrame_ < 0 || strokes_.empty()) return;
    const long now = frame - playFrame_;
    // The pointer of the first frame in play was read before the status turned: what falls there (or
    // earlier, for strokes shifted before it) comes with the next frame.
    long from = now;
    // Runs once per play, to catch up. If this is frame 121, a five-point stroke with Frame -2
    // sends its press and three moves together here, and its release follows in frame 122.
    if (now == 1) {
        from = 0;
        for (const Stroke& s : strokes_) from = std::min<long>(from, s.Frame);
    }
    for (long at = from; at <= now; ++at)
        for (const Stroke& s : strokes_) {
            const long i = at - s.Frame;
            const long n = static_cast<long>(s.Points.size());
            if (i < 0 || i >= n) continue;
            Engine::Vector2 pixels;
            if (!WorldToScreen(s.Points[static_cast<std::size_t>(i)], pixels)) {
                if (!warnedCamera_) Engine::Log::Warning("stroke player: no main camera sees the play plane; strokes are dropped");
                warnedCamera_ = true;
                continue;
            }
            // A one-point stroke passes both the first and the last test, so its press and release
            // go out in the same frame.
            if (i == 0) runtime_.Input().Queue({frame, Pointer::EventType::Press, pixels});
            if (i > 0 && i < n - 1) runtime_.Input().Queue({frame, Pointer::EventType::Move, pixels});
            if (i == n - 1) runtime_.Input().Queue({frame, Pointer::EventType::Release, pixels});
        }
}

void StrokePlayer::OnPhase(Engine::FramePhase phase, float) {
    if (phase == Engine::FramePhase::Input && recording_) Record(runtime_.FrameCount());
}

void StrokePlayer::Record(long frame) {
    if (playFrame_ < 0) return;
    if (outcome_ != Outcome::Playing) {
        holding_ = false;
        return;
    }
    const Pointer& pointer = runtime_.Input();
    Engine::Vector2 world;
    if (!ScreenToWorld(pointer.Position(), world)) return;
    world = {Rounded(world.x), Rounded(world.y)};
    if (pointer.PressedThisFrame()) {
        recorded_.push_back({static_cast<int>(frame - playFrame_), {world}});
        // Already false when the press and its release fall in one frame, which leaves a one-point
        // stroke.
        holding_ = pointer.Held();
        return;
    }
    if (!holding_) return;
    // `holding_` is set only after a stroke was pushed, so back() exists. The release frame adds
    // its point too, and Feed releases on that last point.
    recorded_.back().Points.push_back(world);
    if (!pointer.Held()) holding_ = false;
}

}  // namespace Tessera::Develop
