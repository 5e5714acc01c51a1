#pragma once
// A component that writes each handler it receives into a shared list, as "name:Handler".
#include <string>
#include <vector>

#include "engine/core/component.h"

class LifecycleRecorder : public engine::Component {
 public:
  // Set at construction so that the creation handler is recorded too.
  LifecycleRecorder(std::vector<std::string>* log, std::string label) : log(log), label(std::move(label)) {}
  std::vector<std::string>* log;
  std::string label;

 protected:
  void Record(const char* handler) {
    if (log) log->push_back(label + ":" + handler);
  }
  void OnCreate() override { Record("Create"); }
  void OnActivate() override { Record("Activate"); }
  void OnFirstFrame() override { Record("FirstFrame"); }
  void OnFrame() override { Record("Frame"); }
  void OnPhysicsStep() override { Record("PhysicsStep"); }
  void OnAfterUpdate() override { Record("AfterUpdate"); }
  void OnDeactivate() override { Record("Deactivate"); }
  void OnDestroy() override { Record("Destroy"); }
};
