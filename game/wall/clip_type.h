#pragma once
// What a clip does to the wall.
enum class ClipType {
  Add = 0,  // fill
  Sub = 1,  // dig
};
