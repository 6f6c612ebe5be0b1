// Clocks of the running frame loop.
#pragma once

namespace Engine::Time {

// Scaled game time and the scaled delta of this frame, in seconds.
double Now();
float DeltaTime();
// Real time and delta, unaffected by the time scale.
double UnscaledNow();
float UnscaledDeltaTime();
float FixedDeltaTime();
long FrameCount();
float TimeScale();
void SetTimeScale(float scale);

}  // namespace Engine::Time
