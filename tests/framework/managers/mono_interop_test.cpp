/*
 * Compares the C++ game data encoder and decoder with a helper program run under Mono, in both
 * directions and byte for byte. The same table of cases feeds three of the tests: the helper
 * writes and we decode, we encode and the helper reads, and finally the two encodings are compared
 * directly. The remaining test covers names whose bytes are not valid UTF-8. Data passes between
 * the two sides as a file in a temporary folder, and values reach the helper as command-line
 * words.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>

#include "engine/platform/files.h"
#include "framework/managers/helpers/game_data_stream.h"
#include "support/file_bytes.h"
#include "support/mono_helper.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace QuarnelEngine::Scripts::Managers;
using namespace QuarnelEngine::Scripts::Managers::Helpers;

// Passes the float as the eight hex digits of its bit pattern, so no decimal rounding can hide a
// difference: 1.0f becomes 3f800000. The buffer holds those eight digits and the terminating zero.
std::string Hex(float value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", std::bit_cast<std::uint32_t>(value));
  return text;
}

struct Case {
  const char* what;
  GameData data;
  int churn;  // names added and removed before the real ones (grows capacity and version)
};

// The lists give their capacity and version explicitly because both are part of the compared data.
// They must agree with what the helper's list reaches after the case's churn, so changing a churn
// count means recalculating both numbers.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  GameData noList;
  noList.Level = 3;
  cases.push_back({"no list", noList, 0});
  GameData empty;
  empty.UnlockedPlayers = StringList();
  cases.push_back({"an empty list", empty, 0});
  GameData full;
  full.Level = 12;
  full.Coins = 4321;
  full.HighScore = 77;
  full.MaxStackCount = 10;
  full.FirstCubeValue = 32;
  full.Income = 1.0f;
  // Seven additions of 0.1f, which has no exact binary form, leave a sum with rounding in its low
  // bits, so the test notices a float that is not carried over exactly.
  for (int i = 0; i < 7; ++i) full.Income += 0.1f;
  full.UnlockedPlayers = StringList({"ROBOT", "NINJA", "ÉLODIE"}, 4, 3);
  cases.push_back({"three names", full, 0});
  GameData longRun = full;
  // 600 names added and removed, then three: capacity 1024 with 1021 nulls (the four-byte run).
  longRun.UnlockedPlayers = StringList({"ROBOT", "NINJA", "ÉLODIE"}, 1024, 1203);
  cases.push_back({"a long null run", longRun, 600});
  GameData shortRun = full;
  // Five names added, five removed and three added give version 5 + 5 + 3 = 13. Growing past 4
  // makes the capacity 8, which leaves 5 nulls after the three names.
  shortRun.UnlockedPlayers = StringList({"ROBOT", "NINJA", "ÉLODIE"}, 8, 13);
  cases.push_back({"a short null run", shortRun, 5});
  return cases;
}

// Builds the helper's command line. The order of the words is fixed: path, five integers, the
// income bits, churn, then the names. Words are joined by single spaces and not quoted here.
std::string WriteArguments(const fs::path& file, const Case& c) {
  const GameData& d = c.data;
  std::string args = "write " + file.string() + " " + std::to_string(d.Level) + " " + std::to_string(d.Coins) + " " +
                     std::to_string(d.HighScore) + " " + std::to_string(d.MaxStackCount) + " " +
                     std::to_string(d.FirstCubeValue) + " " + Hex(d.Income) + " " + std::to_string(c.churn);
  // A lone dash means there is no list at all. An empty list adds nothing after the churn, so the
  // helper can tell the two apart.
  if (!d.UnlockedPlayers) return args + " -";
  for (const std::string& name : d.UnlockedPlayers->Items()) args += " " + name;
  return args;
}

class MonoInterop : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running, so no test calls the helper without
    // the compiler.
    if (MonoHelper::Executable().empty()) GTEST_SKIP() << "Mono's compiler (mcs) is not installed";
  }
  TempDir dir;
};

TEST_F(MonoInterop, WeReadWhatMonoWrites) {
  for (const Case& c : Cases()) {
    const fs::path file = dir.Path() / "mono.dat";
    ASSERT_EQ(MonoHelper::Run(WriteArguments(file, c)).exitCode, 0) << c.what;
    // A file that can't be read becomes empty input, so the failure is reported by the check below
    // with the case's name.
    const auto decoded = DecodeGameData(FileBytes(file).value_or(""));
    ASSERT_TRUE(decoded.data) << c.what << ": " << decoded.error;
    EXPECT_EQ(*decoded.data, c.data) << c.what;
  }
}

TEST_F(MonoInterop, MonoReadsWhatWeWrite) {
  for (const Case& c : Cases()) {
    const fs::path file = dir.Path() / "ours.dat";
    ASSERT_TRUE(engine::platform::WriteFileAtomically(file, EncodeGameData(c.data)));
    // Not const, because looking up a field the helper did not print inserts an empty vector,
    // which then fails the comparison.
    auto fields = MonoHelper::Read(file);
    const GameData& d = c.data;
    EXPECT_EQ(fields["Level"], std::vector<std::string>{std::to_string(d.Level)}) << c.what;
    EXPECT_EQ(fields["Coins"], std::vector<std::string>{std::to_string(d.Coins)}) << c.what;
    EXPECT_EQ(fields["HighScore"], std::vector<std::string>{std::to_string(d.HighScore)}) << c.what;
    EXPECT_EQ(fields["MaxStackCount"], std::vector<std::string>{std::to_string(d.MaxStackCount)}) << c.what;
    EXPECT_EQ(fields["FirstCubeValue"], std::vector<std::string>{std::to_string(d.FirstCubeValue)}) << c.what;
    EXPECT_EQ(fields["IncomeBits"], std::vector<std::string>{Hex(d.Income)}) << c.what;
    if (!d.UnlockedPlayers) {
      EXPECT_EQ(fields["List"], std::vector<std::string>{"none"}) << c.what;
      // Without a list there is no capacity, version or name to compare, and the optional must not
      // be dereferenced.
      continue;
    }
    EXPECT_EQ(fields["Capacity"], std::vector<std::string>{std::to_string(d.UnlockedPlayers->Capacity())}) << c.what;
    EXPECT_EQ(fields["ListVersion"], std::vector<std::string>{std::to_string(d.UnlockedPlayers->Version())}) << c.what;
    EXPECT_EQ(fields["Name"], d.UnlockedPlayers->Items()) << c.what;
  }
}

TEST_F(MonoInterop, ANameThatIsNotUtf8IsWrittenSoMonoStillReadsTheFile) {
  // Mono refuses the raw bytes (its reader decodes strictly), and so does ours.
  GameData plain;
  plain.UnlockedPlayers = StringList({"ROXOT", "NINJA"}, 4, 2);
  std::string raw = EncodeGameData(plain);
  // One byte replaces one byte, so the lengths stored in the stream stay right and the encoding of
  // the name is the only thing wrong.
  raw[raw.find("ROXOT") + 2] = '\xff';
  const fs::path file = dir.Path() / "ours.dat";
  ASSERT_TRUE(engine::platform::WriteFileAtomically(file, raw));
  EXPECT_NE(MonoHelper::Run("read " + file.string()).exitCode, 0);
  EXPECT_FALSE(DecodeGameData(raw).data);

  // A name held in memory with such bytes is written with U+FFFD in their place.
  GameData data = plain;
  data.UnlockedPlayers = StringList({"RO\xffOT", "NINJA"}, 4, 2);
  ASSERT_TRUE(engine::platform::WriteFileAtomically(file, EncodeGameData(data)));
  // The single bad byte becomes the three bytes of U+FFFD, so the name grows from 5 to 7 bytes and
  // its stored length has to be that of the replaced text.
  EXPECT_EQ(MonoHelper::Read(file)["Name"], (std::vector<std::string>{"RO\xef\xbf\xbdOT", "NINJA"}));
}

TEST_F(MonoInterop, OurStreamIsMonosApartFromTheLibraryName) {
  for (const Case& c : Cases()) {
    const fs::path file = dir.Path() / "mono.dat";
    ASSERT_EQ(MonoHelper::Run(WriteArguments(file, c)).exitCode, 0);
    std::string mono = FileBytes(file).value_or("");
    // Mono names the helper's library; swap in ours (one length byte, then the name).
    const std::size_t lengthAt = 22;
    ASSERT_GT(mono.size(), lengthAt);
    const std::size_t length = static_cast<unsigned char>(mono[lengthAt]);
    // Replaces the length byte together with the name: a 10-byte name takes out 11 bytes from
    // offset 22. The cast to unsigned char above keeps a length byte of 128 or more from turning
    // negative.
    mono.replace(lengthAt, length + 1, std::string(1, static_cast<char>(kGameDataLibrary.size())) + std::string(kGameDataLibrary));
    EXPECT_EQ(EncodeGameData(c.data), mono) << c.what;
  }
}

}  // namespace
