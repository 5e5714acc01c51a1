/*
 * Checks the bytes the writer produces and what the reader makes of a binary stream of linked
 * objects. Streams come from Writer, or byte by byte from StreamBytes for forms that need exact
 * control. Read gives either a document or an error text; objects in a document refer to each
 * other by id, and Resolve follows such references. The later tests feed in broken or oversized
 * streams and expect an error.
 */
#include <gtest/gtest.h>

#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"
#include "support/stream_bytes.h"

namespace {

using namespace engine::nrbf;

const Member kInt{"Count", {BinaryType::Primitive, PrimitiveType::Int32, {}, 0}};
const Member kNames{"Names", {BinaryType::StringArray, PrimitiveType::Int32, {}, 0}};

// A class with an Int32 and a string array of `length` slots holding "A", a shared "A", then nulls.
std::string SampleStream(std::int32_t length) {
  // The class refers forward to array 3, written after it, and slot 1 refers back to string 4, so
  // both directions are covered. The length must be at least 2, since two slots are filled before
  // the nulls.
  Writer w;
  w.Header(1);
  w.Library(2, "Lib");
  const Member members[] = {kInt, kNames};
  w.ClassWithMembersAndTypes(1, "Sample", members, 2);
  w.Int32(-5);
  w.MemberReference(3);
  w.ArraySingleString(3, length);
  w.ObjectString(4, "A");
  w.MemberReference(4);
  w.Nulls(length - 2);
  w.MessageEnd();
  return w.Bytes();
}

// Needs a document whose root is a class, as std::get throws for another kind. The result refers
// into doc, so doc must outlive it.
const ClassObject& RootClass(const Document& doc) { return std::get<ClassObject>(*doc.Root()); }

std::string StringAt(const Document& doc, const ArrayObject& array, std::int32_t i) {
  // Resolve gives a null pointer for a null slot; the marker text keeps that apart from an empty
  // string.
  const Object* o = doc.Resolve(array.At(i));
  return o ? std::get<StringObject>(*o).value : "<null>";
}

TEST(NrbfWriter, WritesNullRunsInTheShortestRecord) {
  struct Case {
    std::int32_t count;
    std::string bytes;
  };
  // The form depends on the count: nothing for 0, one byte for 1, a tag and one count byte up to
  // 255, then a tag and a four-byte count, lowest byte first. The last string is given its length
  // because its zero bytes would otherwise end it.
  for (const Case& c : {Case{0, ""}, Case{1, "\x0a"}, Case{2, "\x0d\x02"}, Case{255, "\x0d\xff"},
                        Case{256, std::string("\x0e\x00\x01\x00\x00", 5)}}) {
    Writer w;
    w.Nulls(c.count);
    EXPECT_EQ(w.Bytes(), c.bytes) << c.count;
  }
}

TEST(NrbfWriter, LengthPrefixesUseSevenBitGroups) {
  Writer w;
  w.ObjectString(1, std::string(200, 'x'));
  // 200 is 1 * 128 + 72: the low seven bits, 0x48, go first with the top bit set to say more
  // follows, giving 0xc8, then 0x01. The tag and four-byte id before them make up the 7 bytes.
  EXPECT_EQ(w.Bytes().substr(0, 7), std::string("\x06\x01\x00\x00\x00\xc8\x01", 7));
  EXPECT_EQ(w.Bytes().size(), 7u + 200u);
}

TEST(NrbfWriter, WritesOnlyValidUtf8) {
  Writer w;
  w.ObjectString(1, "\xc3\xa9 ok");
  w.ObjectString(2, "RO\xffOT");
  // The valid two-byte character passes unchanged. The lone 0xff becomes the three bytes of
  // U+FFFD, and the length prefix counts the text after that change: 4 + 3 = 7.
  EXPECT_EQ(w.Bytes(), std::string("\x06\x01\x00\x00\x00\x05\xc3\xa9 ok", 11) +
                           std::string("\x06\x02\x00\x00\x00\x07RO\xef\xbf\xbdOT", 13));
}

TEST(NrbfReader, ReadsWhatTheWriterWrites) {
  // After the two filled slots these lengths leave 0, 1 and 298 nulls, so each run takes a
  // different form in the stream.
  for (const std::int32_t length : {2, 3, 300}) {
    const ReadResult r = Read(SampleStream(length));
    ASSERT_TRUE(r.document) << r.error;
    const Document& doc = *r.document;
    const ClassObject& root = RootClass(doc);
    EXPECT_EQ(root.name, "Sample");
    EXPECT_EQ(root.library, "Lib");
    EXPECT_EQ(std::get<Primitive>(*root.Find("Count")).integer, -5);
    const auto& array = std::get<ArrayObject>(*doc.Resolve(*root.Find("Names")));
    EXPECT_EQ(array.length, length);
    EXPECT_EQ(StringAt(doc, array, 0), "A");
    EXPECT_EQ(StringAt(doc, array, 1), "A") << "a shared string";
    EXPECT_EQ(StringAt(doc, array, length - 1), length > 2 ? "<null>" : "A");
  }
}

TEST(NrbfReader, AcceptsOtherRecordKindsAndOrdersForTheSameContent) {
  // Objects written inline, ids in another order, a library record in the middle, a class reusing
  // an earlier layout, untyped members with typed primitives, a general single-dimension array.
  StreamBytes s;
  s.Header(7).Library(30, "Other, Version=1.2.3.4");
  // Object 7 is the root named in the header. Three names are followed by three type bytes, then a
  // class name and library for the first two members only; the last 30 is Outer's own library.
  s.U8(5).I32(7).Str("Outer").I32(3).Str("First").Str("Second").Str("Items").U8(4).U8(4).U8(2);
  s.Str("Inner").I32(30).Str("Inner").I32(30).I32(30);
  //   First: an inline class record with one Int32 member.
  s.U8(5).I32(-9).Str("Inner").I32(1).Str("V").U8(0).U8(8).I32(30).I32(11);
  //   Second: the same layout again, as a class-with-id record.
  s.U8(1).I32(-10).I32(-9).I32(12);
  //   Items: a reference to an array that comes later.
  s.Ref(100);
  s.Library(31, "Third");
  s.U8(3).I32(50).Str("Untyped").I32(1).Str("P").I32(31).U8(8).U8(11).F32(2.5f);
  s.U8(7).I32(100).U8(0).I32(1).I32(4).U8(1);  // BinaryArray, single, rank 1, length 4, of strings
  // The four slots are x, one null, a reference to object 50 and a run of one null.
  s.String(101, "x").U8(10).Ref(50).U8(13).U8(1);
  s.End();
  const ReadResult r = Read(s.bytes);
  ASSERT_TRUE(r.document) << r.error;
  const Document& doc = *r.document;
  const ClassObject& outer = RootClass(doc);
  EXPECT_EQ(outer.library, "Other, Version=1.2.3.4");
  const auto& first = std::get<ClassObject>(*doc.Resolve(*outer.Find("First")));
  const auto& second = std::get<ClassObject>(*doc.Resolve(*outer.Find("Second")));
  EXPECT_EQ(std::get<Primitive>(*first.Find("V")).integer, 11);
  EXPECT_EQ(second.name, "Inner");
  EXPECT_EQ(std::get<Primitive>(*second.Find("V")).integer, 12);
  const auto& items = std::get<ArrayObject>(*doc.Resolve(*outer.Find("Items")));
  EXPECT_EQ(items.length, 4);
  EXPECT_EQ(StringAt(doc, items, 0), "x");
  EXPECT_EQ(StringAt(doc, items, 1), "<null>");
  const auto& untyped = std::get<ClassObject>(*doc.Resolve(items.At(2)));
  EXPECT_EQ(std::get<Primitive>(*untyped.Find("P")).real, 2.5);
}

TEST(NrbfReader, ALongNullRunCostsNoMemory) {
  StreamBytes s;
  s.Header(1).U8(17).I32(1).I32(0x7fffffff).U8(14).I32(0x7fffffff).End();
  const ReadResult r = Read(s.bytes);
  ASSERT_TRUE(r.document) << r.error;
  const auto& array = std::get<ArrayObject>(*r.document->Root());
  // The length is kept apart from the stored elements, so read a slot through At and not straight
  // from elements.
  EXPECT_EQ(array.length, 0x7fffffff);
  EXPECT_TRUE(array.elements.empty());
}

TEST(NrbfReader, RejectsMalformedStreamsWithAReason) {
  const std::string good = SampleStream(4);
  // Returns a value of its own, so each row appends to a fresh header with root id 1.
  auto header = [] { return StreamBytes().Header(1); };
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  };
  // Many rows stop right after the bad field, as the reader has to refuse them there. The two long
  // string lengths differ only in the last byte: 0x07 gives 0x7fffffff, a valid length beyond the
  // stream, while 0x7f goes past 32 bits. Byte 25 counts from 0: a 17-byte header, 6 bytes of tag,
  // id and length, then R and O.
  const Case cases[] = {
      {"empty", "", "ends inside"},
      {"no header", good.substr(17), "does not start with a header"},
      {"version 2", StreamBytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End().bytes, "unsupported format version"},
      {"no message end", good.substr(0, good.size() - 1), "ends inside"},
      {"trailing bytes", good + "x", "bytes follow the message end"},
      {"unknown record", header().U8(99).bytes, "record type 99 is unknown"},
      {"method call", header().U8(21).bytes, "record type 21 is unknown or not supported"},
      {"string length beyond the stream", header().U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x07).bytes,
       "ends inside a string"},
      {"string length over 32 bits", header().U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x7f).bytes,
       "out of range"},
      {"member count beyond the stream", header().U8(4).I32(1).Str("C").I32(1000000).bytes, "beyond the stream"},
      {"negative member count", header().U8(4).I32(1).Str("C").I32(-1).bytes, "negative member count"},
      {"negative array length", header().U8(17).I32(1).I32(-4).bytes, "negative array length"},
      {"primitive array beyond the stream", header().U8(15).I32(1).I32(0x7fffffff).U8(9).bytes, "beyond the stream"},
      {"null run past the array", header().U8(17).I32(1).I32(3).U8(13).U8(4).End().bytes, "past the end"},
      {"empty null run", header().U8(17).I32(1).I32(3).U8(13).U8(0).End().bytes, "null run of 0"},
      {"null run as a member", header().U8(4).I32(1).Str("C").I32(1).Str("m").U8(2).U8(13).U8(2).End().bytes,
       "cannot stand here"},
      {"reference at the top", header().Ref(1).End().bytes, "cannot stand here"},
      {"message end inside an object", header().U8(17).I32(1).I32(1).End().bytes, "message ends inside"},
      {"unknown library", header().U8(5).I32(1).Str("C").I32(0).I32(8).End().bytes, "library id 8"},
      {"unknown layout", header().U8(1).I32(1).I32(5).End().bytes, "reuses the layout"},
      {"bad primitive type", header().U8(4).I32(1).Str("C").I32(1).Str("m").U8(0).U8(18).bytes, "not a value type"},
      {"bad binary type", header().U8(4).I32(1).Str("C").I32(1).Str("m").U8(8).bytes, "binary type 8"},
      {"id used twice", header().String(1, "a").String(1, "b").End().bytes, "used twice"},
      {"dangling reference", header().U8(17).I32(1).I32(1).Ref(9).End().bytes, "object 9"},
      {"missing root", StreamBytes().Header(5).String(1, "a").End().bytes, "root object 5"},
      {"multi-dimension array", header().U8(7).I32(1).U8(2).I32(2).bytes, "single-dimension"},
      // The base library's own reader refuses every string that is not UTF-8.
      {"a stray continuation byte", header().String(1, "RO\x80OT").End().bytes, "a string is not valid UTF-8 (at byte 25"},
      {"a byte that is never UTF-8", header().String(1, "\xff").End().bytes, "not valid UTF-8"},
      {"an overlong encoding", header().String(1, "\xc0\xaf").End().bytes, "not valid UTF-8"},
      {"a surrogate", header().String(1, "\xed\xa0\x80").End().bytes, "not valid UTF-8"},
      {"a cut sequence", header().String(1, "\xc3").End().bytes, "not valid UTF-8"},
      {"beyond U+10FFFF", header().String(1, "\xf4\x90\x80\x80").End().bytes, "not valid UTF-8"},
      {"a class name", header().U8(4).I32(1).Str("C\xfe").I32(0).End().bytes, "a class name is not valid UTF-8"},
      {"a character", header().U8(4).I32(1).Str("C").I32(1).Str("m").U8(0).U8(3).U8(0xe2).U8(0x28).U8(0xa1).End().bytes,
       "a character value is not UTF-8"},
  };
  for (const Case& c : cases) {
    const ReadResult r = Read(c.bytes);
    EXPECT_FALSE(r.document) << c.what;
    // Looks for a fragment of the message, so the wording around it may change.
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
  }
}

TEST(NrbfReader, EveryTruncationIsAnError) {
  const std::string good = SampleStream(300);
  // Cuts at each length from 0 to one byte short of the whole, which also splits the four-byte
  // count of the 298 nulls.
  for (std::size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(Read(good.substr(0, n)).document) << n;
}

TEST(NrbfReader, BoundsTheValuesItHolds) {
  // One long layout of one-byte members, reused by class-with-id records at a few bytes each: the
  // memory grows far faster than the stream, so the count of values is capped.
  auto reused = [](int members, int copies) {
    StreamBytes s;
    s.Header(1).U8(4).I32(1).Str("Wide").I32(members);
    // The layout is written column by column: all names, all kinds, all primitive types, and only
    // then the values.
    for (int i = 0; i < members; ++i) s.U8(0);   // empty names
    for (int i = 0; i < members; ++i) s.U8(0);   // primitive
    for (int i = 0; i < members; ++i) s.U8(1);   // Boolean
    for (int i = 0; i < members; ++i) s.U8(0);   // values
    for (int c = 0; c < copies; ++c) {
      // Each copy gets a new id from 2 up, as an id may not be used twice; the last number points
      // at the layout of object 1.
      s.U8(1).I32(2 + c).I32(1);
      for (int i = 0; i < members; ++i) s.U8(1);
    }
    return s.End().bytes;
  };
  // Values add up over all objects: 3 * 10000 = 30000 stays under the cap, while 11 * 10000 =
  // 110000 below goes over it.
  EXPECT_TRUE(Read(reused(10000, 2)).document);
  const ReadResult r = Read(reused(10000, 10));
  EXPECT_FALSE(r.document);
  EXPECT_NE(r.error.find("more than 65536 values"), std::string::npos) << r.error;
}

TEST(NrbfReader, BoundsNesting) {
  auto nested = [](int depth) {
    StreamBytes s;
    s.Header(1);
    // The single member of each record is the next record, written inline, so every pass goes one
    // level deeper. The null after the loop fills the innermost member.
    for (int i = 1; i <= depth; ++i) s.U8(2).I32(i).Str("N").I32(1).Str("child");
    s.U8(10);
    return s.End().bytes;
  };
  EXPECT_TRUE(Read(nested(32)).document) << Read(nested(32)).error;
  // Without a limit, a reader that calls itself for each level could run out of stack at this
  // depth.
  const ReadResult deep = Read(nested(100000));
  EXPECT_FALSE(deep.document);
  EXPECT_NE(deep.error.find("nested too deeply"), std::string::npos) << deep.error;
}

}  // namespace
