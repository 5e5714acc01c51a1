/*
 * Checks how a raw YUYV camera frame is written into a texture, and that a camera texture whose
 * device cannot be opened stays black.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/render/camera_texture.h"

namespace {

TEST(CameraFrameTest, YuyvFramesAreConvertedStretchedAndTurnedBottomRowFirst) {
  // Two rows of two pixels: white and black on top, a red pair below (YUYV, BT.601 studio range).
  const std::uint8_t frame[] = {235, 128, 16, 128,  //
                                81, 90, 81, 240};
  engine::Texture2D texture(4, 2);
  const auto before = texture.Revision();
  // Each source row is 4 bytes for 2 pixels. The texture is twice as wide, so source column 0
  // fills x 0 and 1, and column 1 fills x 2 and 3. The top row lands at y 1.
  engine::CopyYuyvFrame(frame, 2, 2, 4, texture);
  EXPECT_GT(texture.Revision(), before);
  auto near = [](engine::Color a, engine::Color b) { return glm::all(glm::lessThan(glm::abs(a - b), engine::Color(0.02f))); };
  for (int x : {0, 1}) EXPECT_TRUE(near(texture.GetPixel(x, 1), {1, 1, 1, 1})) << x;
  for (int x : {2, 3}) EXPECT_TRUE(near(texture.GetPixel(x, 1), {0, 0, 0, 1})) << x;
  for (int x : {0, 3}) EXPECT_TRUE(near(texture.GetPixel(x, 0), {1, 0, 0, 1})) << x;
}

TEST(CameraTextureTest, AMissingDeviceStaysBlackAndDoesNotStream) {
  engine::CameraTexture texture({"missing", true, "/nonexistent/video7"}, 8, 4);
  EXPECT_FALSE(texture.Play());
  EXPECT_FALSE(texture.IsPlaying());
  EXPECT_FALSE(texture.Update());
  EXPECT_EQ(texture.GetPixel(3, 2), engine::Color(0, 0, 0, 1));
}

}  // namespace
