/*
 * Forwards every clock call to the runtime that Runtime::Require() returns and keeps no state of
 * its own, so readings and time scale changes are those of that runtime.
 */
#include "engine/Core/Time.h"

#include "engine/Core/Runtime.h"

namespace Engine::Time {

double Now() { return Runtime::Require().Now(); }
float DeltaTime() { return Runtime::Require().DeltaTime(); }
double UnscaledNow() { return Runtime::Require().UnscaledNow(); }
float UnscaledDeltaTime() { return Runtime::Require().UnscaledDeltaTime(); }
float FixedDeltaTime() { return Runtime::Require().FixedDeltaTime(); }
long FrameCount() { return Runtime::Require().FrameCount(); }
float TimeScale() { return Runtime::Require().TimeScale(); }
void SetTimeScale(float scale) { Runtime::Require().SetTimeScale(scale); }

}  // namespace Engine::Time
