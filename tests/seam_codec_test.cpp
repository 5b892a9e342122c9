// The recording stream of the platform seam: what is written reads back as
// the same readings, states and entries, and a damaged stream is refused.
#include "platform/seam_codec.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "platform/leb128.h"

namespace tarvel {
namespace {

struct Step {
  bool clock;
  double reading;
  InputScalars state;
  std::vector<KeyEntry> keys;
};

InputScalars With(void (*change)(InputScalars&)) {
  InputScalars s;
  change(s);
  return s;
}

std::vector<Step> Steps() {
  InputScalars held = With([](InputScalars& s) {
    s.held[75] = true;
    s.pressed[75] = true;
    s.focused = true;
  });
  InputScalars moved = held;
  moved.mouseX = -1;  // just off the frame's left, as far as a platform reports
  moved.mouseY = 479;
  moved.buttons = 5;
  moved.buttonPresses = 4;
  moved.wheel = -3;
  moved.mouseInside = true;
  return {
      {true, 1766275200.000001, held, {}},
      {false, 0, held, {{KeyKind::Extended, 75}}},
      {true, 1766275200.000004, held, {}},   // a few microseconds on: one byte
      {true, 1766275200.001062, moved, {}},  // a sleep slice on: two bytes
      {true, 1766275199.5, moved, {}},       // the clock set back
      {true, 0.1 + 0.2, moved, {}},          // no whole number of microseconds
      {false, 0, {}, {{KeyKind::Char, 27}, {KeyKind::Close, 0}}},
      {true, 1e300, {}, {}},
  };
}

std::vector<uint8_t> Written(const InputScalars& start) {
  SeamWriter writer;
  writer.Start(start, {{KeyKind::Char, 'a'}});
  for (const Step& step : Steps()) {
    if (step.clock) {
      writer.Clock(step.state, step.keys, step.reading);
    } else {
      writer.Pump(step.state, step.keys);
    }
  }
  return writer.Take();
}

bool Same(const InputScalars& a, const InputScalars& b) {
  return a.held == b.held && a.pressed == b.pressed && a.mouseX == b.mouseX &&
         a.mouseY == b.mouseY && a.buttons == b.buttons && a.buttonPresses == b.buttonPresses &&
         a.wheel == b.wheel && a.mouseInside == b.mouseInside && a.focused == b.focused;
}

bool SameEntries(const std::vector<KeyEntry>& a, const std::vector<KeyEntry>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](KeyEntry x, KeyEntry y) { return x.kind == y.kind && x.code == y.code; });
}

TEST(SeamCodecTest, EveryReadingStateAndEntryReadsBackExactly) {
  InputScalars start = With([](InputScalars& s) { s.mouseX = 320; });
  const std::vector<uint8_t> stream = Written(start);
  SeamReader reader(stream);
  ASSERT_EQ(reader.Next(), SeamEvent::Start);
  EXPECT_TRUE(Same(reader.State(), start));
  EXPECT_TRUE(SameEntries(reader.Keys(), {{KeyKind::Char, 'a'}}));
  for (const Step& step : Steps()) {
    ASSERT_EQ(reader.Next(), step.clock ? SeamEvent::Clock : SeamEvent::Pump) << reader.Why();
    EXPECT_TRUE(Same(reader.State(), step.state));
    EXPECT_TRUE(SameEntries(reader.Keys(), step.keys));
    if (step.clock) {
      EXPECT_EQ(std::bit_cast<uint64_t>(reader.Reading()), std::bit_cast<uint64_t>(step.reading))
          << step.reading;
    }
  }
  EXPECT_EQ(reader.Next(), SeamEvent::End);
  EXPECT_TRUE(reader.AtEnd());
}

// The bytes a recording that starts at 100 s takes for the readings that follow.
size_t SizeAfter(const std::vector<double>& readings, int pumps) {
  SeamWriter writer;
  writer.Start({}, {});
  writer.Clock({}, {}, 100.0);
  for (double reading : readings)
    writer.Clock({}, {}, reading);
  for (int i = 0; i < pumps; ++i)
    writer.Pump({}, {});
  return writer.Take().size();
}

TEST(SeamCodecTest, CommonReadingsAndUnchangedPollsTakeAByteOrTwo) {
  const size_t base = SizeAfter({}, 0);
  EXPECT_EQ(SizeAfter({100.000007}, 0), base + 1);
  EXPECT_EQ(SizeAfter({100.001062}, 0), base + 2);
  EXPECT_EQ(SizeAfter({}, 3), base + 3);
}

TEST(SeamCodecTest, ADamagedStreamIsRefusedAtEveryCut) {
  const std::vector<uint8_t> good = Written({});
  std::string why;
  ASSERT_TRUE(CheckSeamStream(good, why)) << why;
  // Cut short anywhere but at an event's end, the stream does not read; where
  // it does read it is a shorter recording, which the replay finds out.
  int refused = 0;
  for (size_t size = 0; size < good.size(); ++size) {
    refused += !CheckSeamStream({good.begin(), good.begin() + size}, why);
  }
  EXPECT_GT(refused, static_cast<int>(good.size() / 2));
}

// A start event of one change: the flags, then the parts they name.
std::vector<uint8_t> Start(std::vector<uint8_t> change) {
  change.insert(change.begin(), 0xF4);
  return change;
}

std::vector<uint8_t> Entries(size_t count) {
  std::vector<uint8_t> change = {0x02};
  PutLeb128(change, count);
  for (size_t i = 0; i < count; ++i) {
    change.push_back(0);
    change.push_back('a');
  }
  return Start(change);
}

std::vector<uint8_t> Reading(double reading) {
  std::vector<uint8_t> stream = Start({0x00});
  stream.push_back(0xF1);
  const auto bits = std::bit_cast<uint64_t>(reading);
  for (int i = 0; i < 8; ++i)
    stream.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  return stream;
}

// Zigzag steps of the pointer from (0, 0).
std::vector<uint8_t> PointerAt(int64_t x, int64_t y) {
  std::vector<uint8_t> change = {0x04};
  for (int64_t v : {x, y})
    PutLeb128(change, (static_cast<uint64_t>(v) << 1) ^ (v < 0 ? ~uint64_t{0} : uint64_t{0}));
  return Start(change);
}

// Only what a recording writes reads: every number in its shortest form, no
// more key entries at once than the key buffer holds, and only the input a
// platform reports.
TEST(SeamCodecTest, StreamsNoRecordingMakesAreRefusedWithTheirReason) {
  const char* kDamaged = "a damaged change of input";
  const char* kUnreportable = "an input no platform reports";
  const struct {
    const char* name;
    std::vector<uint8_t> stream;
    const char* why;  // null: the stream reads
  } cases[] = {
      {"no start", {0xF2}, "the recording does not start with the input"},
      {"an unknown tag", {0xF4, 0x00, 0xF9}, "an unknown event"},
      {"an unknown change", {0xF4, 0x40}, kDamaged},
      {"key 128", Start({0x01, 0x01, 0x80, 0x01}), kDamaged},
      {"key 127 held", Start({0x01, 0x01, 0x7F, 0x01}), nullptr},
      {"a key count of two bytes", Start({0x01, 0x81, 0x00, 0x01, 0x01}), kDamaged},
      {"a pointer step of eleven bytes",
       Start({0x04, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00, 0x00}),
       kDamaged},
      {"256 entries", Entries(kKeyBufferLimit), nullptr},
      {"257 entries", Entries(kKeyBufferLimit + 1), kDamaged},
      {"120 million entries", Start({0x02, 0x80, 0x9C, 0x9C, 0x39}), kDamaged},
      {"the character 0", Start({0x02, 0x01, 0x00, 0x00}), kUnreportable},
      {"the extended key Right", Start({0x02, 0x01, 0x01, 77}), nullptr},
      {"the extended key 5", Start({0x02, 0x01, 0x01, 5}), kUnreportable},
      {"a close request with a code", Start({0x02, 0x01, 0x02, 0x01}), kUnreportable},
      {"the pointer at 639, 479", PointerAt(639, 479), nullptr},
      {"the pointer at -1, -1", PointerAt(-1, -1), nullptr},
      {"the pointer at 640", PointerAt(640, 0), kUnreportable},
      {"the pointer at -2", PointerAt(0, -2), kUnreportable},
      {"the pointer at 2^31 - 1", PointerAt(INT32_MAX, 0), kUnreportable},
      {"a reading of -10^12", Reading(-1e12), nullptr},
      {"a reading that is no number", Reading(std::nan("")), "a damaged clock reading"},
      {"an infinite reading", Reading(-HUGE_VAL), "a damaged clock reading"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_EQ(CheckSeamStream(c.stream, why), c.why == nullptr) << c.name << ": " << why;
    EXPECT_EQ(why, c.why ? c.why : "") << c.name;
  }
}

}  // namespace
}  // namespace tarvel
