#pragma once
// The running engine as the layers below the engine object see it: its scene, its clock, its
// platform systems and what the app may ask of it (quit, pause). The engine object
// (engine/engine/engine.h) is the one runtime and adds the frame and the time-driven services, so a
// subsystem reaches the scene and its peers through Runtime::Current() without knowing the engine.
#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

// A platform system plugs into fixed points of the frame.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void PollInput() {}
  // One fixed step: advance the simulation, then deliver its events.
  virtual void PhysicsStep(float /*step*/) {}
  virtual void Render() {}
  // The app went to the background (true) or came back (false); sound stops and starts here.
  virtual void OnAppPause(bool /*paused*/) {}
};

// Why the app is paused; it runs again once no reason is left.
enum class PauseReason : unsigned {
  Background = 1,  // the OS or the browser put the app away (the page hidden, the phone's home key)
  Minimised = 2,
  Hidden = 4,
  Unfocused = 8,
};

class Runtime {
 public:
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime that is running; there is one at a time.
  static Runtime& Current();
  static bool Exists();

  Scene& GetScene() { return *scene_; }
  Clock& GetClock() { return clock_; }

  template <class T>
  T* AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    systems_.push_back(std::move(system));
    return raw;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Application.
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int GetTargetFrameRate() const { return targetFrameRate_; }
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // Runs the quit handlers once (the game saves there).
  void Quit();
  // The one pause switch of the app, for every way it can be put away: the first reason pauses it
  // (the components' and the systems' pause handlers run, the game saves), the last one gone
  // resumes it. A paused engine's frame only polls input and draws: the run, its clock and its
  // sound stand still.
  void SetPaused(bool paused, PauseReason reason = PauseReason::Background);
  bool IsPaused() const { return pauseReasons_ != 0; }
  // Whether anyone sees the frames. A headless app run shows none, so components skip what only a
  // picture shows (rolling waves, marks placed on the screen, the dissolve mask); it stays on
  // elsewhere, so that tests find the picture's inputs made.
  void SetFramesSeen(bool seen) { framesSeen_ = seen; }
  bool FramesSeen() const { return framesSeen_; }

 protected:
  Runtime();
  virtual ~Runtime();

  friend class Scene;
  // What the services above core keep per component ends here: its routines when it is
  // deactivated, its routines and timed calls when it is torn down.
  virtual void OnComponentDeactivated(const Component& /*component*/) {}
  virtual void OnComponentTornDown(const Component& /*component*/) {}

  Clock clock_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unique_ptr<Scene> scene_;

 private:
  int targetFrameRate_ = -1;
  bool quitRequested_ = false;
  bool quitHandled_ = false;
  unsigned pauseReasons_ = 0;
  bool framesSeen_ = true;
};

}  // namespace engine
