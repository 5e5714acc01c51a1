/*
 * Builds an engine with default arguments and steps it once.
 */
#include <gtest/gtest.h>
#include "engine/core/engine.h"
TEST(Smoke, Builds) { engine::Engine e; e.Step(); SUCCEED(); }
