#pragma once
// Calls scheduled by name after a delay, cancelled by name or all at once for a component.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/running_instance.h"

namespace engine {

class Component;

class TimedCalls : public RunningInstance<TimedCalls> {
 public:
  // interval < 0: once; otherwise repeats every interval seconds.
  void Schedule(const Component& owner, std::string name, float delay, float interval, std::function<void()> call);
  void Cancel(const Component& owner, std::string_view name);
  void CancelAll(const Component& owner);
  bool IsScheduled(const Component& owner, std::string_view name) const;
  void RunDue(double now);

 private:
  struct Entry {
    const Component* owner;
    Ref<Component> ownerRef;
    std::string name;
    double due;
    float interval;
    std::function<void()> call;
    std::uint64_t order;
    bool cancelled = false;
  };
  std::vector<Entry> entries_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
