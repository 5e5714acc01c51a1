#pragma once
// The game reads keys and touches, never typed text, so the input method's compose table (the key
// sequences that make one character) has nothing to do; yet Xlib parses the locale's table,
// thousands of lines and about 12 ms of a launch, when SDL's video starts.
namespace engine {

// Points Xlib at an empty compose table, unless the user named one in XCOMPOSEFILE. Call before
// SDL's video starts and before any other thread reads the environment.
void LeaveOutComposeTable();

}  // namespace engine
