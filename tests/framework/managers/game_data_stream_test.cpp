/*
 * Checks the conversion between GameData and the bytes of a save file in both directions. A value
 * that is encoded and decoded has to come back equal, whereas InlineLayout() builds a stream by
 * hand so that the decoder cannot depend on the encoder's ids and record order. The rejection
 * tests alter such streams and look for a reason in error, with data left empty. Values are not
 * limited at this level: a negative number of coins comes back as it went in.
 */
#include <gtest/gtest.h>

#include "engine/nrbf/reader.h"
#include "framework/managers/helpers/game_data_stream.h"
#include "support/stream_bytes.h"

namespace {

using namespace QuarnelEngine::Scripts::Managers;
using namespace QuarnelEngine::Scripts::Managers::Helpers;

GameData Sample() {
  GameData d;
  d.Level = 7;
  d.Coins = -12;
  d.HighScore = 3;
  d.MaxStackCount = 9;
  d.FirstCubeValue = 16;
  // One float step above 1.3f, so a value rounded on its way through the file would show as a
  // difference.
  d.Income = 1.3000001f;
  StringList names;
  // Five names in a storage of eight leave three null slots to write, and É takes more than one
  // byte in UTF-8.
  for (const char* name : {"ROBOT", "NINJA", "ÉLODIE", "DANCER", "ZED"}) names.Add(name);
  d.UnlockedPlayers = names;
  return d;
}

// The game-data record as another writer may lay it out: the list and its storage written inline,
// other ids, a null run as one counted record, a name shared with a reference.
std::string InlineLayout() {
  const std::string listClass(kStringListClass);
  StreamBytes s;
  s.Header(20).Library(9, "SomeOtherBuild, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null");
  s.U8(5).I32(20).Str(kGameDataClass).I32(8);
  for (const char* m : {"Version", "Level", "Coins", "HighScore", "MaxStackCount", "FirstCubeValue", "Income", "UnlockedPlayers"})
    s.Str(m);
  s.U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(3).U8(8).U8(8).U8(8).U8(8).U8(8).U8(8).U8(11).Str(listClass).I32(9);
  // Version 1, Level 4, Coins 50, HighScore 0, MaxStackCount 5, FirstCubeValue 8 and Income 2.5,
  // in the order in which the names were given.
  s.I32(1).I32(4).I32(50).I32(0).I32(5).I32(8).F32(2.5f);
  s.U8(4).I32(30).Str(listClass).I32(3).Str("_items").Str("_size").Str("_version").U8(6).U8(0).U8(0).U8(8).U8(8);
  // Fills eight slots: the name A, a reference to that same string and one record that stands for
  // six nulls.
  s.U8(17).I32(31).I32(8).String(40, "A").Ref(40).U8(14).I32(6);
  s.I32(2).I32(17);
  return s.End().bytes;
}

TEST(GameDataStream, RoundTripsEveryField) {
  GameData empty;
  empty.UnlockedPlayers = StringList();
  // An absent list and an empty list are different values and must not turn into each other.
  for (const GameData& d : {Sample(), GameData{}, empty}) {
    const GameDataDecoding decoded = DecodeGameData(EncodeGameData(d));
    ASSERT_TRUE(decoded.data) << decoded.error;
    EXPECT_EQ(*decoded.data, d);
  }
}

TEST(GameDataStream, ListStorageIsWrittenAtItsCapacity) {
  GameData d;
  d.UnlockedPlayers = StringList();
  auto items = [&] {
    const auto doc = engine::nrbf::Read(EncodeGameData(d)).document;
    return std::get<engine::nrbf::ArrayObject>(*doc->Find(4));
  };
  EXPECT_EQ(items().length, 0) << "a list that never held a name";
  d.UnlockedPlayers->Add("A");
  EXPECT_EQ(items().length, 4);
  EXPECT_EQ(items().elements.size(), 1u) << "three null slots";
}

TEST(GameDataStream, ReadsAnotherLayoutOfTheSameContent) {
  const GameDataDecoding decoded = DecodeGameData(InlineLayout());
  ASSERT_TRUE(decoded.data) << decoded.error;
  EXPECT_EQ(decoded.data->Level, 4);
  EXPECT_EQ(decoded.data->Coins, 50);
  EXPECT_EQ(decoded.data->FirstCubeValue, 8);
  EXPECT_EQ(decoded.data->Income, 2.5f);
  EXPECT_EQ(*decoded.data->UnlockedPlayers, StringList({"A", "A"}, 8, 17));
}

TEST(GameDataStream, RejectsOtherContentWithAReason) {
  auto replace = [](std::string bytes, std::string_view from, std::string_view to) {
    bytes.replace(bytes.rfind(from), from.size(), to);  // the last: the list's own record
    return bytes;
  };
  const std::string good = InlineLayout();
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  };
  // The changed names keep their length, so the length in front still fits and the intended check
  // is the one that fails. The null name takes the place of Ref(40), within the two slots that
  // _size counts; the nulls behind them are unused capacity. The literals are split after \x05
  // because the C of Coins is a hex digit and would join the escape.
  const Case cases[] = {
      {"another class", replace(good, "GameData", "GamePata"), "not game data"},
      {"a renamed member", replace(good, "\x05" "Coins", "\x05" "Coinz"), "Coins is missing"},
      {"a renamed list member", replace(good, "_size", "_sizz"), "_size is missing"},
      {"a list of another type", replace(good, "System.String,", "System.Int32, "), "not a list of strings"},
      {"a string root", StreamBytes().Header(1).String(1, "GameData").End().bytes, "not a class record"},
      {"a null name",
       replace(good, std::string("\x09\x28\x00\x00\x00\x0e\x06\x00\x00\x00", 10), std::string("\x0a\x0e\x06\x00\x00\x00", 6)),
       "null name"},
  };
  for (const Case& c : cases) {
    const GameDataDecoding decoded = DecodeGameData(c.bytes);
    EXPECT_FALSE(decoded.data) << c.what;
    EXPECT_NE(decoded.error.find(c.error), std::string::npos) << c.what << ": " << decoded.error;
  }
  // Level declared as a Single: the member is there but of the wrong type.
  const std::size_t types = EncodeGameData(Sample()).find(std::string("\x00\x00\x00\x00\x00\x00\x00\x03\x08\x08", 10));
  std::string levelAsSingle = EncodeGameData(Sample());
  // The pattern is seven 0 bytes, a 3 and then the types of Version and Level, so offset 9 is
  // Level's type.
  levelAsSingle[types + 9] = 11;
  const GameDataDecoding decoded = DecodeGameData(levelAsSingle);
  EXPECT_FALSE(decoded.data);
  EXPECT_NE(decoded.error.find("Level has the wrong type"), std::string::npos) << decoded.error;
}

TEST(GameDataStream, SurvivesEveryTruncationAndByteChange) {
  const std::string good = EncodeGameData(Sample());
  for (std::size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(DecodeGameData(good.substr(0, n)).data) << n;
  for (std::size_t i = 0; i < good.size(); ++i) {
    for (const int value : {0x00, 0x01, 0x7f, 0x80, 0xff}) {
      std::string changed = good;
      changed[i] = static_cast<char>(value);
      const GameDataDecoding decoded = DecodeGameData(changed);
      // A change may land inside a value and give other valid data; what must not happen is a
      // failure without a reason.
      EXPECT_TRUE(decoded.data || !decoded.error.empty()) << i;
    }
  }
}

}  // namespace
