/*
 * Forwards each static call to the TimeState of the current world, so a setter here changes that
 * world's settings and no value is kept in this code. A current world must exist before these
 * calls, because T() dereferences World::Current() directly.
 */
#include "engine/time/Time.h"

#include "engine/object/World.h"

namespace engine {

namespace {
TimeState& T() { return World::Current()->time(); }
}  // namespace

float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::smoothDeltaTime() { return T().smoothDeltaTime; }
// Code running inside a fixed step gets the fixed clock here instead of the frame's time.
double Time::time() { return T().inFixedStep ? T().fixedTime : T().time; }
double Time::unscaledTime() { return T().unscaledTime; }
double Time::fixedTime() { return T().fixedTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { T().fixedDeltaTime = seconds; }
float Time::timeScale() { return T().timeScale; }
// A negative scale such as -0.5 is stored as 0.
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
long Time::frameCount() { return T().frameCount; }
bool Time::inFixedTimeStep() { return T().inFixedStep; }

int Application::targetFrameRate() { return T().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }
void Application::Quit() { T().quitRequested = true; }
bool Application::IsQuitRequested() { return T().quitRequested; }

}  // namespace engine
