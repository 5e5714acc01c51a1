/*
 * Pins down what Tuned::Instance() does around scene building: asked for inside Load ahead of the
 * designed object, it ends the program with a message; asked for after Load, it returns that
 * object.
 */
#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "framework/tools/persistent_singleton.h"

namespace {

// The default of 0 tells a self-made instance from the designed one, which holds 42.
struct Tuned : QuarnelEngine::Scripts::Tools::PersistentSingleton<Tuned> {
  int value = 0;
};

TEST(SingletonLookup, AskingWhileTheSceneIsBuiltBeforeTheDesignedObjectIsAnErrorNamingTheType) {
  // The default it would make wins over the designed one, whose value (42) is lost.
  EXPECT_DEATH(
      {
        engine::Engine engine;
        engine.GetScene().Load([](engine::Scene& s) {
          Tuned::Instance();
          s.CreateObject("tuned")->AddComponent<Tuned>()->value = 42;
        });
      },
      "Tuned::Instance\\(\\) was asked for while the scene is being built");
}

TEST(SingletonLookup, TheDesignedObjectIsFoundOnceTheSceneIsBuilt) {
  engine::Engine engine;
  engine.GetScene().Load([](engine::Scene& s) { s.CreateObject("tuned")->AddComponent<Tuned>()->value = 42; });
  EXPECT_EQ(Tuned::Instance()->value, 42);
}

}  // namespace
