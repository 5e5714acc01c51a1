/*
 * Turns a recorded run into one compact byte string and back. EncodeReplay puts a six-byte
 * preamble before a body built by EncodeBody through Writer; DecodeReplay checks the preamble,
 * inflates the body if needed and hands it to DecodeBody, which pulls values out through Reader in
 * the order they were written. Frames are stored as differences from the frame before, so both
 * sides must walk them in order and keep the same idea of the previous frame and its input
 * snapshot. A change to one side's order, flag bits or ranges needs the same change in its
 * counterpart.
 */
#include "app/replay_file.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "app/replay_compression.h"

namespace app {
namespace {

// "DDRP", the format version, the body's compression (0 none, 1 zlib), then the body.
constexpr char kMagic[4] = {'D', 'D', 'R', 'P'};
// The reader accepts exactly this number, so a change to the layout has to raise it, or older
// bytes would be read with the wrong meaning.
constexpr std::uint8_t kFormatVersion = 1;
// Four magic bytes, one for the version and one for the compression: 4 + 1 + 1 = 6.
constexpr std::size_t kPreambleBytes = 6;
// Bounds the JSON header and also the closing summary, each read as one length-prefixed string.
constexpr std::size_t kMaxHeaderBytes = 64u << 10;
constexpr std::size_t kMaxTouches = 16;
constexpr std::size_t kMaxKeys = 32;
constexpr std::size_t kMaxKeyName = 32;
constexpr float kMaxCoordinate = 1e6f;

// Per-frame flags.
constexpr std::uint8_t kDtChanged = 1;
constexpr std::uint8_t kInputChanged = 2;
constexpr std::uint8_t kScreenChanged = 4;
// Neither pause bit means the pause state stays as it was; DecodeBody rejects a frame that sets
// both.
constexpr std::uint8_t kPaused = 8;
constexpr std::uint8_t kResumed = 16;
// The step is a whole number of microseconds, written as that number.
constexpr std::uint8_t kDtMicros = 32;
// All six bits above together: 1 + 2 + 4 + 8 + 16 + 32. A new flag has to be added here too, or
// the reader calls its frames malformed.
constexpr std::uint8_t kKnownFlags = 63;
// Stands where a frame's flags would and ends the frame list. It has bits outside kKnownFlags, so
// no valid frame can be mistaken for it.
constexpr std::uint8_t kEnd = 0xff;

class Writer {
 public:
  void Byte(std::uint8_t b) { out_.push_back(static_cast<char>(b)); }
  // Seven bits a byte, lowest first, with the top bit set while more follow. 300 becomes 0xAC
  // 0x02: its low seven bits are 0x2C, marked with 0x80, and 300 >> 7 leaves 2.
  void Varint(std::uint64_t v) {
    while (v >= 0x80) {
      Byte(static_cast<std::uint8_t>(v | 0x80));
      v >>= 7;
    }
    Byte(static_cast<std::uint8_t>(v));
  }
  // Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
  // become 0, 1, 2, 3. A plain cast would spend ten bytes on -1.
  void Signed(std::int64_t v) { Varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); }
  // The exact bits, lowest byte first whatever the machine's own byte order, so a float comes back
  // identical.
  void Float(float f) {
    const auto bits = std::bit_cast<std::uint32_t>(f);
    for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  void Bytes(std::string_view s) {
    Varint(s.size());
    out_.append(s);
  }
  std::string& Out() { return out_; }

 private:
  std::string out_;
};

// Each read returns false when the input runs out or a value is out of range, and callers stop at
// the first false. pos_ never passes the end of in_, which is what lets the length checks subtract
// without wrapping. It holds only a view, so the bytes must outlive it.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  bool Byte(std::uint8_t& b) {
    if (pos_ >= in_.size()) return false;
    b = static_cast<std::uint8_t>(in_[pos_++]);
    return true;
  }
  bool Varint(std::uint64_t& v) {
    v = 0;
    // At most ten bytes, at shifts 0 to 63; if the tenth still says more follow, the number is
    // refused rather than shifted beyond 64 bits.
    for (int shift = 0; shift < 64; shift += 7) {
      std::uint8_t b = 0;
      if (!Byte(b)) return false;
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return true;
    }
    return false;
  }
  bool Signed(std::int64_t& v) {
    std::uint64_t u = 0;
    if (!Varint(u)) return false;
    // Undoes the folding of Writer::Signed: 3 gives 1 ^ -1, which is -2, and 2 gives 1 ^ 0, which
    // is 1.
    v = static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1);
    return true;
  }
  bool Int(int& v, std::int64_t lo, std::int64_t hi) {
    std::int64_t s = 0;
    // The range is tested on the 64-bit value, before the narrowing to int could change it.
    if (!Signed(s) || s < lo || s > hi) return false;
    v = static_cast<int>(s);
    return true;
  }
  bool Float(float& f) {
    if (in_.size() - pos_ < 4) return false;
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(in_[pos_ + i])) << (8 * i);
    pos_ += 4;
    f = std::bit_cast<float>(bits);
    return true;
  }
  // A coordinate of the screen: finite and within any screen, so nothing downstream overflows.
  bool Coordinate(float& f) { return Float(f) && f >= -kMaxCoordinate && f <= kMaxCoordinate; }
  bool Bytes(std::string& s, std::size_t max) {
    std::uint64_t n = 0;
    // The length is compared with what is left instead of adding it to pos_, since a huge n could
    // wrap the sum. Both tests come before the copy, so a false length allocates nothing.
    if (!Varint(n) || n > max || n > in_.size() - pos_) return false;
    s.assign(in_.substr(pos_, n));
    pos_ += n;
    return true;
  }
  bool AtEnd() const { return pos_ == in_.size(); }

 private:
  std::string_view in_;
  std::size_t pos_ = 0;
};

// The count, then each name with its length. A std::set iterates in sorted order, so equal sets
// give equal bytes.
void WriteKeys(Writer& w, const std::set<std::string, std::less<>>& keys) {
  w.Varint(keys.size());
  for (const std::string& k : keys) w.Bytes(k);
}

// Inserts into `keys` without clearing it, so the caller passes an empty set; a repeated name
// collapses into one entry.
bool ReadKeys(Reader& r, std::set<std::string, std::less<>>& keys) {
  std::uint64_t n = 0;
  if (!r.Varint(n) || n > kMaxKeys) return false;
  for (std::uint64_t i = 0; i < n; ++i) {
    std::string k;
    if (!r.Bytes(k, kMaxKeyName)) return false;
    keys.insert(std::move(k));
  }
  return true;
}

// Button i goes to bit i: {true, false, true} becomes 5.
std::uint8_t Buttons(const std::array<bool, 3>& b) { return static_cast<std::uint8_t>(b[0] | b[1] << 1 | b[2] << 2); }
void SetButtons(std::array<bool, 3>& b, std::uint8_t bits) {
  for (int i = 0; i < 3; ++i) b[i] = (bits >> i) & 1;
}

// A snapshot is written against the one before it (the last frame's), leaving out what it repeats:
// the pointer and keys when unchanged, a touch's delta when it is just the move since then.
constexpr std::uint8_t kTouchSupported = 1;
constexpr std::uint8_t kSamePointer = 2;
constexpr std::uint8_t kSameKeys = 4;
constexpr std::uint8_t kDeltaIsMove = 0x40;  // in a touch's phase byte
constexpr std::uint8_t kDeltaIsZero = 0x80;

bool SamePointer(const engine::InputFrame& a, const engine::InputFrame& b) {
  return a.mousePosition == b.mousePosition && a.mouseDelta == b.mouseDelta && a.mouseHeld == b.mouseHeld &&
         a.mouseDown == b.mouseDown && a.mouseUp == b.mouseUp;
}

// The pointer leads into `f.touches` and holds only as long as that vector is not changed; null
// when the finger is not there.
const engine::Touch* FindTouch(const engine::InputFrame& f, int fingerId) {
  for (const engine::Touch& t : f.touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// Zero for a finger that was not down in `before`. Writer and reader both call this on the same
// stored floats, so the delta left out by one is computed again exactly by the other.
engine::Vec2 MoveSince(const engine::InputFrame& before, const engine::Touch& t) {
  const engine::Touch* was = FindTouch(before, t.fingerId);
  return was ? t.position - was->position : engine::Vec2{0};
}

// `before` must be the snapshot the reader will hold at the same point, that of the previous
// frame, or the omitted parts would be filled in from the wrong one.
void WriteInput(Writer& w, const engine::InputFrame& f, const engine::InputFrame& before) {
  const bool samePointer = SamePointer(f, before);
  const bool sameKeys = f.keysHeld == before.keysHeld && f.keysDown == before.keysDown;
  w.Byte(static_cast<std::uint8_t>((f.touchSupported ? kTouchSupported : 0) | (samePointer ? kSamePointer : 0) | (sameKeys ? kSameKeys : 0)));
  w.Varint(f.touches.size());
  for (const engine::Touch& t : f.touches) {
    // The phase sits in the low bits and the top two tell how the delta is stored. A finger going
    // from (100, 200) to (103, 200) with delta (3, 0) gets kDeltaIsMove and saves eight bytes.
    // Zero is tested first, so the two marks are never set together.
    std::uint8_t phase = static_cast<std::uint8_t>(t.phase);
    if (t.deltaPosition == engine::Vec2{0})
      phase |= kDeltaIsZero;
    else if (t.deltaPosition == MoveSince(before, t))
      phase |= kDeltaIsMove;
    w.Signed(t.fingerId);
    w.Byte(phase);
    w.Float(t.position.x);
    w.Float(t.position.y);
    if (!(phase & (kDeltaIsZero | kDeltaIsMove))) {
      w.Float(t.deltaPosition.x);
      w.Float(t.deltaPosition.y);
    }
  }
  if (!samePointer) {
    w.Float(f.mousePosition.x);
    w.Float(f.mousePosition.y);
    w.Float(f.mouseDelta.x);
    w.Float(f.mouseDelta.y);
    // Nine bits, three for each of held, down and up; hence the reader's upper limit of 0x1ff.
    w.Varint(static_cast<std::uint64_t>(Buttons(f.mouseHeld) | Buttons(f.mouseDown) << 3 | Buttons(f.mouseUp) << 6));
  }
  if (!sameKeys) {
    WriteKeys(w, f.keysHeld);
    WriteKeys(w, f.keysDown);
  }
}

bool ReadInput(Reader& r, engine::InputFrame& f, const engine::InputFrame& before) {
  std::uint8_t flags = 0;
  std::uint64_t touches = 0;
  // 7 is the three snapshot flags together. The touch count is checked before the resize below,
  // which would otherwise allocate whatever number the file claims.
  if (!r.Byte(flags) || flags > 7 || !r.Varint(touches) || touches > kMaxTouches) return false;
  f.touchSupported = flags & kTouchSupported;
  f.touches.resize(touches);
  for (engine::Touch& t : f.touches) {
    std::uint8_t phase = 0;
    // The position has to be read before the delta is settled, because MoveSince subtracts the
    // earlier position from it.
    if (!r.Int(t.fingerId, -1, 1 << 20) || !r.Byte(phase) || !r.Coordinate(t.position.x) || !r.Coordinate(t.position.y)) return false;
    const std::uint8_t kind = phase & ~(kDeltaIsZero | kDeltaIsMove);
    // The range check comes before the cast to TouchPhase, so no value past Canceled gets into the
    // enum.
    if (kind > static_cast<std::uint8_t>(engine::TouchPhase::Canceled) || (phase & kDeltaIsZero && phase & kDeltaIsMove)) return false;
    t.phase = static_cast<engine::TouchPhase>(kind);
    if (phase & kDeltaIsZero)
      t.deltaPosition = engine::Vec2{0};
    else if (phase & kDeltaIsMove)
      t.deltaPosition = MoveSince(before, t);
    else if (!r.Coordinate(t.deltaPosition.x) || !r.Coordinate(t.deltaPosition.y))
      return false;
  }
  if (flags & kSamePointer) {
    f.mousePosition = before.mousePosition;
    f.mouseDelta = before.mouseDelta;
    f.mouseHeld = before.mouseHeld;
    f.mouseDown = before.mouseDown;
    f.mouseUp = before.mouseUp;
  } else {
    std::uint64_t buttons = 0;
    if (!r.Coordinate(f.mousePosition.x) || !r.Coordinate(f.mousePosition.y) || !r.Coordinate(f.mouseDelta.x) ||
        !r.Coordinate(f.mouseDelta.y) || !r.Varint(buttons) || buttons > 0x1ff)
      return false;
    SetButtons(f.mouseHeld, buttons & 7);
    SetButtons(f.mouseDown, (buttons >> 3) & 7);
    SetButtons(f.mouseUp, (buttons >> 6) & 7);
  }
  if (flags & kSameKeys) {
    f.keysHeld = before.keysHeld;
    f.keysDown = before.keysDown;
    return true;
  }
  return ReadKeys(r, f.keysHeld) && ReadKeys(r, f.keysDown);
}

void WriteOptionalFile(Writer& w, const std::optional<std::string>& file) {
  w.Byte(file ? 1 : 0);
  if (file) w.Bytes(*file);
}

// Leaves `file` empty when the marker is 0, so a file that was absent stays distinct from one that
// was present with no bytes.
bool ReadOptionalFile(Reader& r, std::optional<std::string>& file) {
  std::uint8_t present = 0;
  if (!r.Byte(present) || present > 1) return false;
  if (!present) return true;
  file.emplace();
  return r.Bytes(*file, kMaxReplayEmbeddedFile);
}

// Non-zero when `dt` is exactly StepOfMicros of a whole number of microseconds up to a second.
std::uint32_t MicrosOf(float dt) {
  // Written as a negation so that NaN is turned away along with zero, negative steps and steps
  // over a second.
  if (!(dt > 0 && dt <= 1)) return 0;
  const auto micros = static_cast<std::uint32_t>(std::lround(static_cast<double>(dt) * 1e6));
  // Compares bits after the round trip, so rounding never alters a step. 0.008f gives 8000 and
  // comes back exact, taking two bytes instead of four; 1/60 rounds to 16667, which comes back as
  // 0.016667, so the answer is 0 and the raw float is stored.
  return std::bit_cast<std::uint32_t>(StepOfMicros(micros)) == std::bit_cast<std::uint32_t>(dt) ? micros : 0;
}

// Expects frames to name snapshots in first-use order: an index not used before must be the count
// written so far. Anything else is written as a back reference.
std::string EncodeBody(const Replay& replay) {
  Writer w;
  const nlohmann::json header = {{"version", replay.version},
                                 {"flags", replay.flags},
                                 {"wall_clock_start", replay.wallClockStart},
                                 {"dpi", replay.dpi}};
  w.Bytes(header.dump());
  WriteOptionalFile(w, replay.save);
  WriteOptionalFile(w, replay.preferences);
  ReplayFrame previous;
  std::uint32_t inputs = 0;  // snapshots written so far: a new index is always the next one
  for (std::size_t i = 0; i < replay.frames.size(); ++i) {
    const ReplayFrame& f = replay.frames[i];
    std::uint8_t flags = 0;
    // The first frame always carries step, input and screen, since the reader has nothing earlier
    // to take them from.
    if (i == 0 || std::bit_cast<std::uint32_t>(f.dt) != std::bit_cast<std::uint32_t>(previous.dt)) flags |= kDtChanged;
    if (i == 0 || f.input != previous.input) flags |= kInputChanged;
    if (i == 0 || f.screenWidth != previous.screenWidth || f.screenHeight != previous.screenHeight) flags |= kScreenChanged;
    if (f.pause == 1) flags |= kPaused;
    if (f.pause == 0) flags |= kResumed;
    const std::uint32_t micros = MicrosOf(f.dt);
    if ((flags & kDtChanged) && micros) flags |= kDtMicros;
    w.Byte(flags);
    if (flags & kDtMicros)
      w.Varint(micros);
    else if (flags & kDtChanged)
      w.Float(f.dt);
    if (flags & kInputChanged) {
      // A snapshot seen before is named by its index; a new one is written out.
      const bool fresh = f.input == inputs;
      // 0 announces a new snapshot and n + 1 names snapshot n. Frames with inputs 0, 0, 1, 0 write
      // 0, nothing, 0 and then 1.
      w.Varint(fresh ? 0 : f.input + 1u);
      if (fresh) {
        WriteInput(w, replay.inputs[f.input], i == 0 ? engine::InputFrame{} : replay.inputs[previous.input]);
        ++inputs;
      }
    }
    if (flags & kScreenChanged) {
      w.Varint(static_cast<std::uint64_t>(f.screenWidth));
      w.Varint(static_cast<std::uint64_t>(f.screenHeight));
    }
    w.Byte(f.probe);
    previous = f;
  }
  w.Byte(kEnd);
  w.Bytes(replay.summary ? replay.summary->dump() : std::string());
  // Out() returns a reference to a member, so without the move the whole body would be copied.
  return std::move(w.Out());
}

// Fills `out` as it goes, so on false it may hold part of a replay; only a true result makes it
// usable.
bool DecodeBody(std::string_view body, Replay& out, std::string& error) {
  Reader r(body);
  std::string headerText;
  if (!r.Bytes(headerText, kMaxHeaderBytes)) {
    error = "its header is cut short";
    return false;
  }
  // With exceptions turned off, bad JSON yields a discarded value that is not an object, so the
  // check below catches it. Each contains() must precede its lookup, because operator[] on a const
  // object needs the key to exist.
  const nlohmann::json header = nlohmann::json::parse(headerText, nullptr, false);
  if (!header.is_object() || !header.contains("version") || !header["version"].is_string() ||
      !header.contains("flags") || !header["flags"].is_object() || !header.contains("wall_clock_start") ||
      !header["wall_clock_start"].is_number() || !header.contains("dpi") || !header["dpi"].is_number()) {
    error = "its header is not a replay header";
    return false;
  }
  out.version = header["version"].get<std::string>();
  out.flags = header["flags"];
  out.wallClockStart = header["wall_clock_start"].get<double>();
  out.dpi = header["dpi"].get<float>();
  if (!ReadOptionalFile(r, out.save) || !ReadOptionalFile(r, out.preferences)) {
    error = "its starting files are cut short or too large";
    return false;
  }
  // Lives across the loop: what a frame does not mention keeps the previous frame's value. The
  // pause and the probe are set anew for each frame.
  ReplayFrame frame;
  for (;;) {
    std::uint8_t flags = 0;
    if (!r.Byte(flags)) {
      error = "it ends in the middle of its frames";
      return false;
    }
    if (flags == kEnd) break;
    const bool first = out.frames.empty();
    // Demanding all three changes on the first frame means that step, input index and screen size
    // are set before a later frame can inherit them.
    if ((flags & ~kKnownFlags) || out.frames.size() >= kMaxReplayFrames ||
        (first && (flags & (kDtChanged | kInputChanged | kScreenChanged)) != (kDtChanged | kInputChanged | kScreenChanged)) ||
        ((flags & kPaused) && (flags & kResumed))) {
      error = "frame " + std::to_string(out.frames.size() + 1) + " is malformed";
      return false;
    }
    frame.pause = (flags & kPaused) ? 1 : (flags & kResumed) ? 0 : -1;
    bool ok = true;
    if ((flags & kDtMicros) && !(flags & kDtChanged)) ok = false;
    std::uint64_t micros = 0;
    if (ok && (flags & kDtMicros)) {
      ok = r.Varint(micros) && micros <= 1'000'000;
      frame.dt = StepOfMicros(static_cast<std::uint32_t>(micros));
    } else if (ok && (flags & kDtChanged)) {
      ok = r.Float(frame.dt) && frame.dt >= 0 && frame.dt <= 1;
    }
    if (ok && (flags & kInputChanged)) {
      std::uint64_t ref = 0;
      // With two snapshots read so far, 0 reads a third and 1 or 2 reuse the first or second. On
      // the first frame only 0 passes, so frame.input always points at a stored snapshot.
      ok = r.Varint(ref) && ref <= out.inputs.size();
      if (ok && ref == 0) {
        engine::InputFrame input;
        // frame.input still names the previous frame's snapshot here, the one the writer compared
        // against, so it is replaced only after the read.
        ok = ReadInput(r, input, out.frames.empty() ? engine::InputFrame{} : out.inputs[frame.input]);
        frame.input = static_cast<std::uint32_t>(out.inputs.size());
        out.inputs.push_back(std::move(input));
      } else if (ok) {
        frame.input = static_cast<std::uint32_t>(ref - 1);
      }
    }
    if (ok && (flags & kScreenChanged)) {
      std::uint64_t w = 0, h = 0;
      ok = r.Varint(w) && r.Varint(h) && w >= 1 && h >= 1 && w <= 1 << 15 && h <= 1 << 15;
      frame.screenWidth = static_cast<int>(w);
      frame.screenHeight = static_cast<int>(h);
    }
    if (!ok || !r.Byte(frame.probe)) {
      error = "frame " + std::to_string(out.frames.size() + 1) + " is malformed or cut short";
      return false;
    }
    out.frames.push_back(frame);
  }
  std::string summaryText;
  // Bytes left over after the summary make the whole file invalid.
  if (!r.Bytes(summaryText, kMaxHeaderBytes) || !r.AtEnd()) {
    error = "its closing summary is malformed";
    return false;
  }
  // An empty text is how the writer marks a replay without a summary, so `out.summary` stays
  // unset.
  if (!summaryText.empty()) {
    nlohmann::json summary = nlohmann::json::parse(summaryText, nullptr, false);
    if (!summary.is_object()) {
      error = "its closing summary is not a summary line";
      return false;
    }
    out.summary = std::move(summary);
  }
  return true;
}

}  // namespace

std::string EncodeReplay(const Replay& replay) {
  const std::string body = EncodeBody(replay);
  std::string packed;
  // When this build does not compress, the plain body is stored and the preamble says 0, which any
  // build can read.
  const bool compressed = Compress(body, packed);
  std::string out(kMagic, sizeof kMagic);
  out.push_back(static_cast<char>(kFormatVersion));
  out.push_back(compressed ? 1 : 0);
  out += compressed ? packed : body;
  return out;
}

bool DecodeReplay(std::string_view bytes, Replay& out, std::string& error) {
  // Starts from an empty replay, because DecodeBody appends frames and snapshots to what is there.
  out = Replay{};
  // The length test comes first: it keeps the comparison, and the reads of bytes 4 and 5 below,
  // within the data.
  if (bytes.size() < kPreambleBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    error = "it is not a replay file";
    return false;
  }
  if (static_cast<std::uint8_t>(bytes[4]) != kFormatVersion) {
    error = "it is a replay of format " + std::to_string(static_cast<unsigned char>(bytes[4])) + ", this build reads format " +
            std::to_string(kFormatVersion);
    return false;
  }
  const auto compression = static_cast<std::uint8_t>(bytes[5]);
  std::string_view body = bytes.substr(kPreambleBytes);
  // Declared out here because `body` becomes a view into it and must stay valid until DecodeBody
  // returns.
  std::string unpacked;
  if (compression == 1) {
    if (!Decompress(body, kMaxReplayBodyBytes, unpacked)) {
      error = "its compressed frames are damaged";
      return false;
    }
    body = unpacked;
  } else if (compression != 0) {
    error = "it uses an unknown compression";
    return false;
  }
  return DecodeBody(body, out, error);
}

}  // namespace app
