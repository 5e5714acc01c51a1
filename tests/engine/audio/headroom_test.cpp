#include "engine/audio/headroom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using engine::Headroom;

TEST(HeadroomTest, VoicesThatCouldPassTheCeilingTogetherAreTurnedDownAlike) {
  struct Case {
    std::vector<float> loudest;
    float gain;
  };
  const Case cases[] = {
      {{}, 1},
      {{0.5f, 0.4f}, 1},
      {{0.6f, 0.6f}, Headroom::kCeiling / 1.2f},
      {{0.5f, 0.5f, 0.5f, 0.5f}, Headroom::kCeiling / 2},
  };
  for (const Case& c : cases) {
    Headroom room(8);
    for (std::size_t i = 0; i < c.loudest.size(); ++i) room.Start(static_cast<int>(i), c.loudest[i]);
    EXPECT_FLOAT_EQ(room.Gain(), c.gain) << c.loudest.size() << " voices";
  }
  // A voice that ends or pauses frees its share; out-of-range channels change nothing.
  Headroom room(2);
  room.Start(0, 0.6f);
  room.Start(1, 0.6f);
  room.Start(5, 9);
  room.SetLoudest(1, 0);
  EXPECT_FLOAT_EQ(room.Gain(), 1);
}

TEST(HeadroomTest, TheGainFallsAtOnceAndRisesOverOneBuffer) {
  Headroom room(2);
  std::vector<std::int16_t> buffer(100, 10000);
  room.Start(0, 0.5f);
  room.Apply(0, buffer);
  EXPECT_EQ(buffer.front(), 10000) << "alone under the ceiling, untouched";
  // A second voice: both go down for the whole of the next buffer, the new one from its first.
  room.Start(1, 0.7f);
  const float down = Headroom::kCeiling / 1.2f;
  for (int channel : {0, 1}) {
    buffer.assign(100, 10000);
    room.Apply(channel, buffer);
    EXPECT_NEAR(buffer.front(), 10000 * down, 1) << channel;
    EXPECT_NEAR(buffer.back(), 10000 * down, 1) << channel;
  }
  // The second ends: the first comes back up across a buffer, without a jump.
  room.SetLoudest(1, 0);
  buffer.assign(100, 10000);
  room.Apply(0, buffer);
  EXPECT_NEAR(buffer.front(), 10000 * down, 40);
  EXPECT_EQ(buffer.back(), 10000);
  for (std::size_t i = 1; i < buffer.size(); ++i) EXPECT_LE(buffer[i] - buffer[i - 1], 40) << i;
}

}  // namespace
