/*
 * Packs a run of input states, clock readings and polls into bytes, and unpacks and checks them
 * again. The writer's Start comes first and records the whole input; each Clock or Pump then
 * writes what changed since the last record, followed by the reading or the poll. The reader's
 * Next undoes one such step per call, applying changes to its own copy of the state. Input and
 * time are mostly stored as differences, so both sides must advance their state in step, and the
 * order of fields in the two Change methods must stay the same.
 */
#include "platform/seam_codec.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "platform/leb128.h"

namespace tarvel {

namespace {

// One byte per reading for the common case: a reading a few microseconds after
// the last one. Readings a sleep slice apart take two bytes.
constexpr uint8_t kSmallDeltaEnd = 0xC0;
constexpr uint8_t kMidDeltaEnd = 0xF0;
// The first byte past the two-byte steps: 192 + (48 << 8) = 12480, so steps of 192 to 12479
// microseconds take two bytes. Bytes below 0xF0 are steps themselves, which is why the tags begin
// there.
constexpr int64_t kMidDeltaLimit = kSmallDeltaEnd + (int64_t{kMidDeltaEnd - kSmallDeltaEnd} << 8);
constexpr uint8_t kTagDelta = 0xF0;  // any other step, as a signed count
constexpr uint8_t kTagExact = 0xF1;  // a reading that is no whole number of microseconds
constexpr uint8_t kTagPump = 0xF2;
constexpr uint8_t kTagChange = 0xF3;  // a change of state, then a reading or a poll
constexpr uint8_t kTagStart = 0xF4;

constexpr uint8_t kKeysChanged = 1;
constexpr uint8_t kEntriesAdded = 2;
constexpr uint8_t kMouseMoved = 4;
constexpr uint8_t kButtonsChanged = 8;
constexpr uint8_t kWheelTurned = 16;
constexpr uint8_t kFocusChanged = 32;
constexpr uint8_t kAllChanges = 63;

// Far beyond any clock: a reading past it is kept exactly instead.
constexpr int64_t kMicrosLimit = 9'000'000'000'000'000;
// The same limit in seconds. At 9e15 microseconds a count still lies below 2^53, so a double holds
// it exactly.
constexpr double kReadingLimit = 9e9;

// Both platforms' readings have this form: whole seconds plus a fraction of
// whole microseconds.
double FromMicros(int64_t micros) {
  // The sum must be built just as the platforms build it: dividing the whole count by 1e6 could
  // round differently in the last bit, and a replayed reading has to match bit for bit.
  const int64_t seconds = micros / 1000000;
  return static_cast<double>(seconds) + static_cast<double>(micros % 1000000) / 1e6;
}

bool ToMicros(double reading, int64_t& micros) {
  // Written as a negation so that NaN fails as well.
  if (!(std::fabs(reading) < kReadingLimit)) return false;
  micros = std::llround(reading * 1e6);
  // Comparing bits rather than values also tells -0.0 from 0.0, so a negative zero is kept
  // exactly.
  return std::bit_cast<uint64_t>(FromMicros(micros)) == std::bit_cast<uint64_t>(reading);
}

void PutSigned(std::vector<uint8_t>& out, int64_t v) {
  // Folds the sign into the lowest bit, so that small steps either way stay short: 0, -1, 1, -2
  // become 0, 1, 2, 3.
  PutLeb128(out, (static_cast<uint64_t>(v) << 1) ^ (v < 0 ? ~uint64_t{0} : uint64_t{0}));
}

uint8_t KeyBits(const InputScalars& s, int k) {
  return static_cast<uint8_t>((s.held[k] ? 1 : 0) | (s.pressed[k] ? 2 : 0));
}

uint8_t FocusBits(const InputScalars& s) {
  return static_cast<uint8_t>((s.mouseInside ? 1 : 0) | (s.focused ? 2 : 0));
}

uint8_t ChangeFlags(const InputScalars& a, const InputScalars& b, bool entries) {
  uint8_t flags = entries ? kEntriesAdded : 0;
  if (a.held != b.held || a.pressed != b.pressed) flags |= kKeysChanged;
  if (a.mouseX != b.mouseX || a.mouseY != b.mouseY) flags |= kMouseMoved;
  if (a.buttons != b.buttons || a.buttonPresses != b.buttonPresses) flags |= kButtonsChanged;
  if (a.wheel != b.wheel) flags |= kWheelTurned;
  if (FocusBits(a) != FocusBits(b)) flags |= kFocusChanged;
  return flags;
}

}  // namespace

InputScalars ScalarsOf(const InputState& input) {
  // The values go by position, so their order must follow the fields of InputScalars.
  return {input.held,          input.pressed, input.mouseX,      input.mouseY, input.buttons,
          input.buttonPresses, input.wheel,   input.mouseInside, input.focused};
}

void PutScalars(const InputScalars& s, InputState& input) {
  input.held = s.held;
  input.pressed = s.pressed;
  input.mouseX = s.mouseX;
  input.mouseY = s.mouseY;
  input.buttons = s.buttons;
  input.buttonPresses = s.buttonPresses;
  input.wheel = s.wheel;
  input.mouseInside = s.mouseInside;
  input.focused = s.focused;
}

// The state is compared with a default one and time counts from zero, so the first reading usually
// goes out as one long step. The start record is written even if nothing differs.
void SeamWriter::Start(const InputScalars& now, const std::vector<KeyEntry>& keys) {
  out_.clear();
  last_ = {};
  micros_ = 0;
  Change(now, keys, kTagStart);
}

void SeamWriter::Change(const InputScalars& now, const std::vector<KeyEntry>& keys, uint8_t tag) {
  uint8_t flags = ChangeFlags(last_, now, !keys.empty());
  if (flags == 0 && tag == kTagChange) return;
  out_.push_back(tag);
  out_.push_back(flags);
  if (flags & kKeysChanged) {
    // Gathered first because the count precedes the keys. A key goes out as one byte, so kKeyCount
    // must not pass 256.
    std::vector<uint8_t> changed;
    for (int k = 0; k < kKeyCount; ++k) {
      if (KeyBits(last_, k) != KeyBits(now, k)) changed.push_back(static_cast<uint8_t>(k));
    }
    PutLeb128(out_, changed.size());
    for (uint8_t k : changed) {
      out_.push_back(k);
      out_.push_back(KeyBits(now, k));
    }
  }
  if (flags & kEntriesAdded) {
    PutLeb128(out_, keys.size());
    for (const KeyEntry& entry : keys) {
      out_.push_back(static_cast<uint8_t>(entry.kind));
      out_.push_back(entry.code);
    }
  }
  if (flags & kMouseMoved) {
    // Widened before subtracting, since two 32-bit values can lie further apart than 32 bits hold.
    PutSigned(out_, int64_t{now.mouseX} - last_.mouseX);
    PutSigned(out_, int64_t{now.mouseY} - last_.mouseY);
  }
  if (flags & kButtonsChanged) {
    // Button masks are small already and go out as they are, not as differences.
    PutSigned(out_, now.buttons);
    PutSigned(out_, now.buttonPresses);
  }
  if (flags & kWheelTurned) PutSigned(out_, int64_t{now.wheel} - last_.wheel);
  if (flags & kFocusChanged) out_.push_back(FocusBits(now));
  last_ = now;
}

void SeamWriter::Clock(const InputScalars& now, const std::vector<KeyEntry>& keys, double reading) {
  Change(now, keys, kTagChange);
  int64_t micros = 0;
  if (!ToMicros(reading, micros)) {
    out_.push_back(kTagExact);
    auto bits = std::bit_cast<uint64_t>(reading);
    for (int i = 0; i < 8; ++i)
      out_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    // micros_ stays put, so the next step counts from the last reading that was whole
    // microseconds; the reader does the same.
    return;
  }
  int64_t step = micros - micros_;
  micros_ = micros;
  if (step >= 0 && step < kSmallDeltaEnd) {
    out_.push_back(static_cast<uint8_t>(step));
  } else if (step >= kSmallDeltaEnd && step < kMidDeltaLimit) {
    // A step of 1000 leaves 808 = 3 * 256 + 40 and goes out as 0xC3 0x28.
    int64_t rest = step - kSmallDeltaEnd;
    out_.push_back(static_cast<uint8_t>(kSmallDeltaEnd + (rest >> 8)));
    out_.push_back(static_cast<uint8_t>(rest & 0xFF));
  } else {
    // Also taken when the clock has gone back, as the step is then negative.
    out_.push_back(kTagDelta);
    PutSigned(out_, step);
  }
}

void SeamWriter::Pump(const InputScalars& now, const std::vector<KeyEntry>& keys) {
  Change(now, keys, kTagChange);
  out_.push_back(kTagPump);
}

std::vector<uint8_t> SeamWriter::Take() {
  // last_ and micros_ are left alone, so records written after this continue the same stream until
  // Start begins a new one.
  return std::move(out_);
}

bool SeamReader::Byte(uint8_t& b) {
  if (at_ >= in_.size()) return false;
  b = in_[at_++];
  return true;
}

bool SeamReader::Varint(uint64_t& v) {
  return GetLeb128(in_, at_, v);
}

bool SeamReader::Signed(int64_t& v) {
  uint64_t u = 0;
  if (!Varint(u)) return false;
  // The lowest bit becomes a mask of all zeros or all ones: 3 gives 1 ^ -1 = -2.
  v = static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
  return true;
}

namespace {

// A 32-bit field moved by a signed step; false when it leaves 32 bits.
bool Step(int32_t& field, int64_t step) {
  // Two 32-bit values differ by less than 2^32, so no genuine step is refused, while the addition
  // below cannot overflow 64 bits.
  constexpr int64_t kLongest = int64_t{1} << 33;
  if (step < -kLongest || step > kLongest) return false;
  int64_t moved = field + step;
  if (moved < INT32_MIN || moved > INT32_MAX) return false;
  field = static_cast<int32_t>(moved);
  return true;
}

// An entry a key press or typed text makes: a character from 1 to 255, an
// extended key of those KeyPressEntry gives, or the close request.
bool Reportable(const KeyEntry& entry) {
  KeyEntry made{};
  switch (entry.kind) {
    case KeyKind::Char:
      return entry.code != 0;
    case KeyKind::Extended:
      return KeyPressEntry(entry.code, made) && made.kind == KeyKind::Extended;
    case KeyKind::Close:
      return entry.code == 0;
  }
  return false;
}

// The pointer on the frame, or at -1 just off its left or top.
bool Reportable(const InputScalars& s) {
  return s.mouseX >= -1 && s.mouseX < kScreenWidth && s.mouseY >= -1 && s.mouseY < kScreenHeight;
}

}  // namespace

// Returns null when the change is sound, else the reason. Fields go straight into state_, so after
// a failure it may hold part of a change.
const char* SeamReader::Change() {
  constexpr const char* kDamaged = "a damaged change of input";
  constexpr const char* kUnreportable = "an input no platform reports";
  uint8_t flags = 0;
  if (!Byte(flags) || (flags & ~kAllChanges)) return kDamaged;
  uint64_t count = 0;
  if (flags & kKeysChanged) {
    // The writer sets the flag only when some key differs, so a count of zero is damage too.
    if (!Varint(count) || count == 0 || count > kKeyCount) return kDamaged;
    for (uint64_t i = 0; i < count; ++i) {
      uint8_t k = 0, bits = 0;
      if (!Byte(k) || !Byte(bits) || k >= kKeyCount || bits > 3) return kDamaged;
      state_.held[k] = bits & 1;
      state_.pressed[k] = bits & 2;
    }
  }
  // No more entries than the key buffer holds come in between two records.
  if (flags & kEntriesAdded) {
    if (!Varint(count) || count == 0 || count > kKeyBufferLimit) return kDamaged;
    for (uint64_t i = 0; i < count; ++i) {
      uint8_t kind = 0, code = 0;
      // Checked before the cast; this relies on Close having the highest value of the kinds.
      if (!Byte(kind) || !Byte(code) || kind > static_cast<uint8_t>(KeyKind::Close))
        return kDamaged;
      keys_.push_back({static_cast<KeyKind>(kind), code});
      if (!Reportable(keys_.back())) return kUnreportable;
    }
  }
  int64_t a = 0, b = 0;
  if ((flags & kMouseMoved) &&
      !(Signed(a) && Signed(b) && Step(state_.mouseX, a) && Step(state_.mouseY, b)))
    return kDamaged;
  if (flags & kButtonsChanged) {
    // Three buttons at bits 1, 2 and 4 make at most 7.
    if (!Signed(a) || !Signed(b) || a < 0 || a > 7 || b < 0 || b > 7) return kDamaged;
    state_.buttons = static_cast<int32_t>(a);
    state_.buttonPresses = static_cast<int32_t>(b);
  }
  if ((flags & kWheelTurned) && !(Signed(a) && Step(state_.wheel, a))) return kDamaged;
  if (flags & kFocusChanged) {
    uint8_t bits = 0;
    if (!Byte(bits) || bits > 3) return kDamaged;
    state_.mouseInside = bits & 1;
    state_.focused = bits & 2;
  }
  return Reportable(state_) ? nullptr : kUnreportable;
}

// Next has already turned away the other tags, so what is neither exact nor a short step here is
// kTagDelta.
bool SeamReader::ClockTag(uint8_t tag) {
  int64_t step = 0;
  if (tag == kTagExact) {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
      uint8_t b = 0;
      if (!Byte(b)) return false;
      bits |= uint64_t{b} << (8 * i);
    }
    reading_ = std::bit_cast<double>(bits);
    return std::isfinite(reading_);
  }
  if (tag < kSmallDeltaEnd) {
    step = tag;
  } else if (tag < kMidDeltaEnd) {
    uint8_t low = 0;
    if (!Byte(low)) return false;
    // 0xC3 0x28 gives 192 + (3 << 8) + 40 = 1000.
    step = kSmallDeltaEnd + (int64_t{tag - kSmallDeltaEnd} << 8) + low;
  } else if (!Signed(step)) {
    return false;
  }
  // Both the step and micros_ are held within the limit, so their sum cannot overflow.
  if (step > kMicrosLimit || step < -kMicrosLimit) return false;
  int64_t micros = micros_ + step;
  if (micros > kMicrosLimit || micros < -kMicrosLimit) return false;
  micros_ = micros;
  reading_ = FromMicros(micros);
  return true;
}

SeamEvent SeamReader::Fail(const char* why) {
  why_ = why;
  return SeamEvent::Bad;
}

SeamEvent SeamReader::Next() {
  // Entries belong to one event only, while state_ carries over from event to event.
  keys_.clear();
  uint8_t tag = 0;
  // Running out of bytes is a proper end only here, between events; anywhere later it is damage.
  if (!Byte(tag)) return SeamEvent::End;
  if (!started_) {
    if (tag != kTagStart) return Fail("the recording does not start with the input");
    started_ = true;
    const char* damage = Change();
    return damage ? Fail(damage) : SeamEvent::Start;
  }
  if (tag == kTagChange) {
    if (const char* damage = Change()) return Fail(damage);
    // The change and what follows it make one event, so the caller finds the new state in place
    // when the reading or poll is returned.
    if (!Byte(tag)) return Fail("a change of input with nothing after it");
  }
  if (tag == kTagPump) return SeamEvent::Pump;
  if (tag == kTagStart || tag == kTagChange || tag > kTagExact) return Fail("an unknown event");
  if (!ClockTag(tag)) return Fail("a damaged clock reading");
  return SeamEvent::Clock;
}

bool CheckSeamStream(std::span<const uint8_t> bytes, std::string& why) {
  SeamReader reader(bytes);
  for (SeamEvent event = reader.Next(); event != SeamEvent::End; event = reader.Next()) {
    if (event == SeamEvent::Bad) {
      why = reader.Why();
      return false;
    }
  }
  // An empty stream ends at once without a bad event, so it needs its own refusal.
  if (bytes.empty()) why = "the recording is empty";
  return !bytes.empty();
}

}  // namespace tarvel
