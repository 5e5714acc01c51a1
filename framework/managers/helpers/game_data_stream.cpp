/*
 * Turns the player's progress into a stream of binary records and back. Encoding writes the
 * records in a fixed order: header, library, the root class with its values, then the list, its
 * array and the end mark. Decoding parses the bytes into a document first, then looks up the
 * members by name and checks their types. A mismatch throws a Failure in the reading helpers, and
 * DecodeGameData turns it into an error text, so no Failure reaches the caller.
 */
#include "framework/managers/helpers/game_data_stream.h"

#include <map>
#include <vector>

#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"

namespace QuarnelEngine::Scripts::Managers::Helpers {
namespace {

using namespace engine::nrbf;

// The object ids used when writing. They must differ from each other, and the names in the list
// are numbered from 5 on, right after kItemsId. Reading does not depend on them.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kListId = 3;
constexpr std::int32_t kItemsId = 4;

Member Int32Member(std::string name) { return {std::move(name), {BinaryType::Primitive, PrimitiveType::Int32, {}, 0}}; }

void WriteList(Writer& w, const StringList& list) {
  const std::vector<Member> members = {
      {"_items", {BinaryType::StringArray, PrimitiveType::Int32, {}, 0}}, Int32Member("_size"), Int32Member("_version")};
  w.SystemClassWithMembersAndTypes(kListId, kStringListClass, members);
  // The values follow in the order of the members above: the reference to the array, the size, the
  // version. The array itself comes after the list's record.
  w.MemberReference(kItemsId);
  w.Int32(list.Count());
  w.Int32(list.Version());
  // The array is as long as the list's capacity, not its count; the slots left over are written as
  // nulls at the end.
  w.ArraySingleString(kItemsId, list.Capacity());
  // Equal names are one string object, numbered in order of first appearance.
  std::map<std::string, std::int32_t> ids;
  std::int32_t nextId = kItemsId + 1;
  for (const std::string& name : list.Items()) {
    // With the names A, B, A and a capacity of 4, A is written with id 5 and B with id 6, the
    // third entry is a reference to 5, and one null fills the rest.
    const auto [it, isNew] = ids.emplace(name, nextId);
    if (isNew) {
      w.ObjectString(nextId++, name);
    } else {
      w.MemberReference(it->second);
    }
  }
  w.Nulls(list.Capacity() - list.Count());
}

struct Failure {
  std::string message;
};

const ClassObject& ClassAt(const Object* object, std::string_view what) {
  const auto* c = object ? std::get_if<ClassObject>(object) : nullptr;
  // An object that is absent and one of another kind both end here.
  if (!c) throw Failure{std::string(what) + " is not a class record"};
  return *c;
}

const Primitive& PrimitiveMember(const ClassObject& c, std::string_view name, PrimitiveType type) {
  const Value* value = c.Find(name);
  if (!value) throw Failure{"member " + std::string(name) + " is missing"};
  const auto* p = std::get_if<Primitive>(value);
  // The exact type is required, so a wider integer is refused and the cast in Int32Of cuts nothing
  // off.
  if (!p || p->type != type) throw Failure{"member " + std::string(name) + " has the wrong type"};
  return *p;
}

std::int32_t Int32Of(const ClassObject& c, std::string_view name) {
  return static_cast<std::int32_t>(PrimitiveMember(c, name, PrimitiveType::Int32).integer);
}

StringList ReadList(const Document& doc, const ClassObject& list) {
  // Only the start of the name is compared, so the base library's version that follows it may
  // differ.
  if (!list.name.starts_with("System.Collections.Generic.List`1[[System.String,"))
    throw Failure{"UnlockedPlayers is a " + list.name + ", not a list of strings"};
  const Value* itemsValue = list.Find("_items");
  if (!itemsValue) throw Failure{"the list has no _items"};
  const Object* itemsObject = doc.Resolve(*itemsValue);
  const auto* items = itemsObject ? std::get_if<ArrayObject>(itemsObject) : nullptr;
  if (!items) throw Failure{"the list's _items is not an array"};
  const std::int32_t size = Int32Of(list, "_size");
  const std::int32_t version = Int32Of(list, "_version");
  // A size of 5 with an array of length 4 fails here. The declared length may exceed the elements
  // actually held, so the size is checked against those as well before the loop indexes them.
  if (size < 0 || size > items->length) throw Failure{"the list's _size is outside its storage"};
  // Names are bytes of the stream, so this is bounded by the stream's length.
  if (static_cast<std::size_t>(size) > items->elements.size()) throw Failure{"the list holds a null name"};
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < size; ++i) {
    const Object* element = doc.Resolve(items->At(i));
    const auto* name = element ? std::get_if<StringObject>(element) : nullptr;
    if (!name) throw Failure{"the list's name " + std::to_string(i) + " is not a string"};
    names.push_back(name->value);
  }
  // The array's full length and the version go along with the names: the same things that
  // WriteList takes from a list.
  return StringList(std::move(names), items->length, version);
}

GameData ReadGameData(const Document& doc) {
  const ClassObject& root = ClassAt(doc.Root(), "the root object");
  if (root.name != kGameDataClass) throw Failure{"the root object is a " + root.name + ", not game data"};
  GameData data;
  // Every member must be present with its expected type. The first one that is not ends the
  // reading, so no half-filled record gets out.
  data.Version = Int32Of(root, "Version");
  data.Level = Int32Of(root, "Level");
  data.Coins = Int32Of(root, "Coins");
  data.HighScore = Int32Of(root, "HighScore");
  data.MaxStackCount = Int32Of(root, "MaxStackCount");
  data.FirstCubeValue = Int32Of(root, "FirstCubeValue");
  data.Income = static_cast<float>(PrimitiveMember(root, "Income", PrimitiveType::Single).real);
  const Value* unlocked = root.Find("UnlockedPlayers");
  if (!unlocked) throw Failure{"member UnlockedPlayers is missing"};
  // A null is valid content and leaves the optional empty, whereas a missing member was refused
  // just above.
  if (!std::holds_alternative<Null>(*unlocked))
    data.UnlockedPlayers = ReadList(doc, ClassAt(doc.Resolve(*unlocked), "UnlockedPlayers"));
  return data;
}

}  // namespace

std::string EncodeGameData(const GameData& data) {
  Writer w;
  w.Header(kRootId);
  w.Library(kLibraryId, kGameDataLibrary);
  // The order here fixes the order of the values written below. Values carry no names of their
  // own, so a member added or moved here must be added or moved there too.
  const std::vector<Member> members = {
      Int32Member("Version"),       Int32Member("Level"),
      Int32Member("Coins"),         Int32Member("HighScore"),
      Int32Member("MaxStackCount"), Int32Member("FirstCubeValue"),
      {"Income", {BinaryType::Primitive, PrimitiveType::Single, {}, 0}},
      {"UnlockedPlayers", {BinaryType::SystemClass, PrimitiveType::Int32, std::string(kStringListClass), 0}},
  };
  w.ClassWithMembersAndTypes(kRootId, kGameDataClass, members, kLibraryId);
  for (const int value : {data.Version, data.Level, data.Coins, data.HighScore, data.MaxStackCount, data.FirstCubeValue})
    w.Int32(value);
  w.Single(data.Income);
  if (data.UnlockedPlayers) {
    // The root holds only a reference; the list's own record follows once the root's last value is
    // written.
    w.MemberReference(kListId);
    WriteList(w, *data.UnlockedPlayers);
  } else {
    w.Null();
  }
  w.MessageEnd();
  return w.Bytes();
}

GameDataDecoding DecodeGameData(std::string_view bytes) {
  GameDataDecoding result;
  ReadResult read = Read(bytes);
  if (!read.document) {
    result.error = read.error;
    return result;
  }
  try {
    // Assigned only when ReadGameData returns, so after a Failure there is an error and no data.
    result.data = ReadGameData(*read.document);
  } catch (const Failure& failure) {
    result.error = failure.message;
  }
  return result;
}

}  // namespace QuarnelEngine::Scripts::Managers::Helpers
