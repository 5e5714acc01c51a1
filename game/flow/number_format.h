#pragma once
// Numbers as the game's labels show them.
#include <string>
#include <string_view>

// At least one integer digit and exactly one decimal, rounded: 1.4000001 -> "1.4".
std::string OneDecimal(float value);
// The integer at the start of a label's text; 0 when it shows none.
long long ShownNumber(std::string_view text);
