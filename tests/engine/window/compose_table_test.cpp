/*
 * Checks that LeaveOutComposeTable points XCOMPOSEFILE at /dev/null when the variable is unset and
 * keeps a value that is already there.
 */
#include "engine/window/compose_table.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ComposeTableTest, AnEmptyTableUnlessTheUserNamedOne) {
  unsetenv("XCOMPOSEFILE");
  engine::LeaveOutComposeTable();
  EXPECT_STREQ(std::getenv("XCOMPOSEFILE"), "/dev/null");
  setenv("XCOMPOSEFILE", "/home/someone/.XCompose", 1);
  engine::LeaveOutComposeTable();
  EXPECT_STREQ(std::getenv("XCOMPOSEFILE"), "/home/someone/.XCompose");
  unsetenv("XCOMPOSEFILE");
}

}  // namespace
