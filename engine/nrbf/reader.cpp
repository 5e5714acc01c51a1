/*
 * Decodes a byte stream of tagged records into a Document. Read runs a Decoder once: Run checks
 * the header, then calls ReadRecord until the message end, and the class and array readers call
 * back into ReadRecord for nested values. Finished objects are stored by id and handed up as
 * references. The readers share one position and move it forward in stream order, and library and
 * layout records must come before the records that use them. Failures throw DecodeError, which
 * Read turns into an error text.
 */
#include "engine/nrbf/reader.h"

#include <bit>
#include <cstring>
#include <utf8cpp/utf8.h>
#include <vector>

namespace engine::nrbf {
namespace {

// Thrown by Decoder::Fail to leave any depth of nested readers at once; caught in Read.
struct DecodeError {
  std::string message;
};

// Where a record stands decides which kinds may appear there.
enum class Context { TopLevel, Member, Element };

// A record read as a value: an object (by reference), a primitive, or a run of nulls.
struct Item {
  Value value = Null{};
  // 0 means that value holds one item; 1 or more means a run of that many nulls.
  std::int32_t nulls = 0;
  bool messageEnd = false;
};

// The names and types of a class's members, kept under the object's id so that a later ClassWithId
// record can name that id instead of repeating them.
struct ClassLayout {
  std::string name;
  std::string library;
  std::vector<Member> members;
  // False when the record carried no member types; each member value then comes as a full record.
  bool typed = false;
};

// The least number of bytes a value of this type takes, used to test an array's length against the
// bytes left before reading it. For Char and Decimal it is only a lower bound.
std::size_t FixedSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    default:
      return 1;  // Char and Decimal take at least one byte
  }
}

// Lets through codes 1 to 16 except 4, so the cast in PrimitiveCode yields only types that
// ReadPrimitive is meant to handle.
bool IsValuePrimitive(std::uint8_t code) { return code >= 1 && code <= 16 && code != 4; }

class Decoder {
 public:
  Decoder(std::string_view bytes, const ReadLimits& limits) : bytes_(bytes), limits_(limits) {}

  Document Run() {
    if (Byte("record type") != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
      Fail("the stream does not start with a header record");
    document_.rootId = Int32("root id");
    // Read only to move past it; the value is not used.
    Int32("header id");
    const std::int32_t major = Int32("major version");
    const std::int32_t minor = Int32("minor version");
    if (major != 1 || minor != 0)
      Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    while (!ReadRecord(Context::TopLevel).messageEnd) {
    }
    if (pos_ != bytes_.size()) Fail("bytes follow the message end");
    // Checked only now because a reference may stand before the object it names.
    for (const std::int32_t id : references_)
      if (!document_.Find(id)) Fail("a reference points to object " + std::to_string(id) + ", which is not in the stream");
    if (!document_.Root()) Fail("the root object " + std::to_string(document_.rootId) + " is not in the stream");
    return std::move(document_);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw DecodeError{what + " (at byte " + std::to_string(pos_) + " of " + std::to_string(bytes_.size()) + ")"};
  }

  // Cannot wrap around, as pos_ never passes the end: each reader calls Need before it advances.
  std::size_t Left() const { return bytes_.size() - pos_; }
  // Charges values against the limit before they are stored, so a large claimed count fails early.
  void Spend(std::int64_t values) {
    values_ += values;
    if (values_ > limits_.maxValues) Fail("the stream holds more than " + std::to_string(limits_.maxValues) + " values");
  }
  void Need(std::size_t count, const char* what) const {
    // Compares with the bytes left rather than adding to pos_, so a huge count cannot overflow the
    // test.
    if (Left() < count) Fail(std::string("the stream ends inside ") + what);
  }

  std::uint64_t Unsigned(std::size_t size, const char* what) {
    Need(size, what);
    std::uint64_t value = 0;
    // Lowest byte first on any host: bytes 0x2C 0x01 give 44 + 1 * 256 = 300.
    for (std::size_t i = 0; i < size; ++i) value |= std::uint64_t(static_cast<std::uint8_t>(bytes_[pos_ + i])) << (8 * i);
    pos_ += size;
    return value;
  }
  std::uint8_t Byte(const char* what) { return static_cast<std::uint8_t>(Unsigned(1, what)); }
  std::int32_t Int32(const char* what) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Unsigned(4, what))); }

  std::int32_t Count(const char* what) {
    const std::int32_t count = Int32(what);
    if (count < 0) Fail(std::string("negative ") + what + " " + std::to_string(count));
    return count;
  }

  // Reads a length in groups of seven bits, lowest first, with the high bit marking that more
  // follow, and then that many bytes of UTF-8. Length bytes 0xAC 0x02 give 44 + 2 * 128 = 300.
  std::string String(const char* what) {
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
      const std::uint8_t b = Byte(what);
      // Four bytes have given 28 bits, so the fifth may add only three more; the length stays
      // below 2^31.
      if (i == 4 && b > 0x07) Fail(std::string("the length of ") + what + " is out of range");
      length |= std::uint32_t(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) break;
      if (i == 4) Fail(std::string("the length of ") + what + " is out of range");
    }
    Need(length, what);
    const std::string_view value = bytes_.substr(pos_, length);
    // The base library's reader refuses such a string, so the stream is not one it could read.
    if (const std::size_t bad = utf8::find_invalid(value); bad != std::string_view::npos) {
      // Moves to the bad byte so that the error names its position.
      pos_ += bad;
      Fail(std::string(what) + " is not valid UTF-8");
    }
    pos_ += length;
    return std::string(value);
  }

  PrimitiveType PrimitiveCode(const char* what) {
    const std::uint8_t code = Byte(what);
    if (!IsValuePrimitive(code)) Fail("primitive type " + std::to_string(code) + " is not a value type");
    return static_cast<PrimitiveType>(code);
  }

  Primitive ReadPrimitive(PrimitiveType type) {
    Primitive p;
    p.type = type;
    const char* what = "a primitive value";
    switch (type) {
      case PrimitiveType::Boolean:
      case PrimitiveType::Byte:
      case PrimitiveType::UInt16:
      case PrimitiveType::UInt32:
      case PrimitiveType::UInt64:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime:
        // Unsigned types are widened without a sign: a Byte of 0xFF gives 255. A UInt64 above the
        // signed range keeps its bits and reads negative.
        p.integer = static_cast<std::int64_t>(Unsigned(FixedSize(type), what));
        break;
      case PrimitiveType::SByte:
        // The cast to the narrow signed type extends the sign: 0xFF gives -1.
        p.integer = static_cast<std::int8_t>(Unsigned(1, what));
        break;
      case PrimitiveType::Int16:
        p.integer = static_cast<std::int16_t>(Unsigned(2, what));
        break;
      case PrimitiveType::Int32:
        p.integer = static_cast<std::int32_t>(Unsigned(4, what));
        break;
      case PrimitiveType::Int64:
        p.integer = static_cast<std::int64_t>(Unsigned(8, what));
        break;
      case PrimitiveType::Single:
        p.real = std::bit_cast<float>(static_cast<std::uint32_t>(Unsigned(4, what)));
        break;
      case PrimitiveType::Double:
        p.real = std::bit_cast<double>(Unsigned(8, what));
        break;
      case PrimitiveType::Char: {
        Need(1, what);
        const auto lead = static_cast<std::uint8_t>(bytes_[pos_]);
        // The lead byte tells the length: 0x41 is one byte and 0xC3 starts two. A continuation
        // byte such as 0x80 cannot lead and gives 0.
        const std::size_t size = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (size == 0) Fail("a character value is not UTF-8");
        Need(size, what);
        p.text = std::string(bytes_.substr(pos_, size));
        // The lead byte says nothing about the bytes after it, so the whole sequence is checked
        // before pos_ moves.
        if (!utf8::is_valid(p.text)) Fail("a character value is not UTF-8");
        pos_ += size;
        break;
      }
      case PrimitiveType::Decimal:
        p.text = String("a decimal value");
        break;
      default:
        Fail("primitive type " + std::to_string(static_cast<int>(type)) + " is not a value type");
    }
    return p;
  }

  // Reads the extra data that follows a type code. Types outside these cases have none, and no
  // byte is consumed for them.
  MemberType ReadTypeInfo(BinaryType type) {
    MemberType info;
    info.type = type;
    switch (type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        info.primitive = PrimitiveCode("a member's primitive type");
        break;
      case BinaryType::SystemClass:
        info.className = String("a member's class name");
        break;
      case BinaryType::Class:
        info.className = String("a member's class name");
        info.libraryId = Int32("a member's library id");
        break;
      default:
        break;
    }
    return info;
  }

  BinaryType BinaryTypeCode(const char* what) {
    const std::uint8_t code = Byte(what);
    if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) Fail("binary type " + std::to_string(code) + " is unknown");
    return static_cast<BinaryType>(code);
  }

  // An id may be stored once; a second object would leave references to it ambiguous.
  void Store(std::int32_t id, Object object) {
    if (!document_.objects.emplace(id, std::move(object)).second) Fail("object id " + std::to_string(id) + " is used twice");
  }

  // Counts the class and array readers now on the call stack and fails past maxDepth, so deeply
  // nested input cannot exhaust the stack. The destructor lowers the count on each normal return.
  struct Nesting {
    explicit Nesting(Decoder& d) : decoder(d) {
      if (++decoder.depth_ > decoder.limits_.maxDepth) decoder.Fail("objects are nested too deeply");
    }
    ~Nesting() { --decoder.depth_; }
    Decoder& decoder;
  };

  // Reads one record and returns it as an Item. Library records yield no value, so the loop goes
  // on to the record after them. The context limits what may appear: references, typed primitives
  // and nulls need a member or element, null runs need an array element, and the message end needs
  // the top level.
  Item ReadRecord(Context context) {
    for (;;) {
      const std::uint8_t code = Byte("a record");
      const auto type = static_cast<RecordType>(code);
      const bool value = context != Context::TopLevel;
      switch (type) {
        case RecordType::BinaryLibrary: {
          const std::int32_t id = Int32("a library record");
          std::string name = String("a library name");
          if (!libraries_.emplace(id, std::move(name)).second) Fail("library id " + std::to_string(id) + " is used twice");
          continue;  // a library record stands before the record that uses it
        }
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
          return {ReadClass(type)};
        case RecordType::BinaryObjectString: {
          const std::int32_t id = Int32("a string record");
          Store(id, StringObject{String("a string")});
          return {Reference{id}};
        }
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
          return {ReadSingleArray(type)};
        case RecordType::ArraySinglePrimitive:
          return {ReadPrimitiveArray()};
        case RecordType::BinaryArray:
          return {ReadBinaryArray()};
        case RecordType::MessageEnd:
          if (value) Fail("the message ends inside an object");
          return {Null{}, 0, true};
        case RecordType::MemberReference:
          if (!value) break;
          // Noted for the check in Run; the object may not have been read yet.
          references_.push_back(Int32("a member reference"));
          return {Reference{references_.back()}};
        case RecordType::MemberPrimitiveTyped:
          if (!value) break;
          return {ReadPrimitive(PrimitiveCode("a typed primitive"))};
        case RecordType::ObjectNull:
          if (!value) break;
          return {Null{}, 1};
        case RecordType::ObjectNullMultiple256:
          if (context != Context::Element) break;
          return NullRun(Byte("a null run"));
        case RecordType::ObjectNullMultiple:
          if (context != Context::Element) break;
          return NullRun(Int32("a null run"));
        case RecordType::SerializedStreamHeader:
          break;
        default:
          Fail("record type " + std::to_string(code) + " is unknown or not supported");
      }
      // Reached by the breaks above: a known record in the wrong place, such as a null run as a
      // class member.
      Fail("record type " + std::to_string(code) + " cannot stand here");
    }
  }

  Item NullRun(std::int32_t count) {
    // A count of 0 would look to ReadElements like an ordinary item and add an element that is not
    // in the stream.
    if (count < 1) Fail("a null run of " + std::to_string(count));
    return {Null{}, count};
  }

  // Reads a class record: its layout, new or reused, and then one value per member. Nested objects
  // are read, and stored, before this one.
  Value ReadClass(RecordType type) {
    Nesting nesting(*this);
    const std::int32_t id = Int32("a class record");
    ClassLayout layout;
    if (type == RecordType::ClassWithId) {
      const std::int32_t metadataId = Int32("a class record");
      // Only records that spell out their members enter layouts_, so the id must name one of
      // those, not another ClassWithId object.
      const auto it = layouts_.find(metadataId);
      if (it == layouts_.end()) Fail("a class record reuses the layout of object " + std::to_string(metadataId) + ", which has none");
      layout = it->second;
    } else {
      layout.name = String("a class name");
      const std::int32_t count = Count("member count");
      // Each member name takes at least its length byte, so a count above the bytes left cannot be
      // met.
      if (static_cast<std::size_t>(count) > Left()) Fail("member count " + std::to_string(count) + " is beyond the stream");
      Spend(count);
      for (std::int32_t i = 0; i < count; ++i) layout.members.push_back({String("a member name"), MemberType{}});
      layout.typed = type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
      if (layout.typed) {
        Need(layout.members.size(), "the member types");
        // The stream lists all type codes first and then the extra data of each member in turn,
        // hence two passes. The second replaces the whole type, using the code the first one left
        // there.
        for (Member& m : layout.members) m.type.type = BinaryTypeCode("a member type");
        for (Member& m : layout.members) m.type = ReadTypeInfo(m.type.type);
      }
      if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
        const std::int32_t libraryId = Int32("a class's library id");
        const auto lib = libraries_.find(libraryId);
        if (lib == libraries_.end()) Fail("library id " + std::to_string(libraryId) + " has no library record");
        layout.library = lib->second;
      }
      // Registered before the values are read, because an object nested in them may already reuse
      // this layout.
      layouts_[id] = layout;
    }
    // Charged for reused layouts too: a short ClassWithId record can stand for many members.
    Spend(static_cast<std::int64_t>(layout.members.size()));
    ClassObject object{layout.name, layout.library, layout.members, {}};
    for (const Member& m : layout.members) {
      // Typed primitives stand in the stream as bare bytes with no record code; every other member
      // is a record of its own.
      if (layout.typed && m.type.type == BinaryType::Primitive)
        object.values.emplace_back(ReadPrimitive(m.type.primitive));
      else
        object.values.push_back(ReadRecord(Context::Member).value);
    }
    Store(id, std::move(object));
    return Reference{id};
  }

  // Reads array elements that are records. The length is not tested against the bytes left,
  // because one short null run can cover a great many elements.
  Value ReadElements(std::int32_t id, std::int32_t length) {
    ArrayObject array{length, {}};
    for (std::int32_t i = 0; i < length;) {
      Item item = ReadRecord(Context::Element);
      if (item.nulls > 0) {
        // Compared with the room left, as i plus the run could overflow.
        if (item.nulls > length - i) Fail("a null run goes past the end of its array");
        // Nulls only advance the index. For length 5, a value, a run of 3 and a value take i
        // through 1, 4 and 5 and keep elements 0 and 4, in the ascending order that
        // ArrayObject::At needs.
        i += item.nulls;
      } else {
        Spend(1);
        array.elements.emplace_back(i++, std::move(item.value));
      }
    }
    Store(id, std::move(array));
    return Reference{id};
  }

  Value ReadPrimitiveElements(std::int32_t id, std::int32_t length, PrimitiveType type) {
    // The product is formed in 64 bits: 2^31 - 1 elements of 8 bytes would not fit in 32.
    if (static_cast<std::uint64_t>(length) * FixedSize(type) > Left()) Fail("an array's length is beyond the stream");
    Spend(length);
    ArrayObject array{length, {}};
    for (std::int32_t i = 0; i < length; ++i) array.elements.emplace_back(i, ReadPrimitive(type));
    Store(id, std::move(array));
    return Reference{id};
  }

  Value ReadSingleArray(RecordType) {
    Nesting nesting(*this);
    const std::int32_t id = Int32("an array record");
    return ReadElements(id, Count("array length"));
  }

  Value ReadPrimitiveArray() {
    Nesting nesting(*this);
    const std::int32_t id = Int32("an array record");
    // Read in its own statement because C++ does not fix the order in which call arguments are
    // evaluated, and the length stands before the type code.
    const std::int32_t length = Count("array length");
    return ReadPrimitiveElements(id, length, PrimitiveCode("an array's primitive type"));
  }

  Value ReadBinaryArray() {
    Nesting nesting(*this);
    const std::int32_t id = Int32("an array record");
    const std::uint8_t shape = Byte("an array's shape");
    const std::int32_t rank = Int32("an array's rank");
    if (shape != 0 || rank != 1) Fail("only single-dimension arrays without offset are read");
    const std::int32_t length = Count("array length");
    const MemberType element = ReadTypeInfo(BinaryTypeCode("an array's element type"));
    // Primitive elements are bare values, while elements of other types, arrays included, come as
    // records.
    if (element.type == BinaryType::Primitive) return ReadPrimitiveElements(id, length, element.primitive);
    return ReadElements(id, length);
  }

  // A view of the caller's bytes. Names and texts are copied out of it, so the finished document
  // does not depend on the input.
  std::string_view bytes_;
  const ReadLimits& limits_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  // Running total for Spend: class members, both as layout and as values, and array elements
  // outside null runs.
  std::int64_t values_ = 0;
  Document document_;
  std::map<std::int32_t, std::string> libraries_;
  std::map<std::int32_t, ClassLayout> layouts_;
  std::vector<std::int32_t> references_;
};

}  // namespace

// The document is assigned only when Run returns, so after an error it is still empty. Running out
// of memory is reported in the same way as a malformed stream.
ReadResult Read(std::string_view bytes, const ReadLimits& limits) {
  ReadResult result;
  try {
    result.document = Decoder(bytes, limits).Run();
  } catch (const DecodeError& e) {
    result.error = e.message;
  } catch (const std::bad_alloc&) {
    result.error = "the stream needs more memory than is available";
  }
  return result;
}

}  // namespace engine::nrbf
