#pragma once
// Numbers as the game's labels show them.
#include <string>

// At least one integer digit and exactly one decimal, rounded: 1.4000001 -> "1.4".
std::string OneDecimal(float value);
