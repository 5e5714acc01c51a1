/*
 * Turns floats into one-decimal label text and reads whole numbers back out of labels.
 */
#include "game/flow/number_format.h"

#include <charconv>
#include <cstdio>

std::string OneDecimal(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  return text;
}

// Parsing stops at the first non-digit, so "25 " gives 25; a leading space or "x" leaves 0.
long long ShownNumber(std::string_view text) {
  long long value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}
