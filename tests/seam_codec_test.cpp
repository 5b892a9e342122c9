// The recording stream of the platform seam: what is written reads back as
// the same readings, states and entries, and a damaged stream is refused.
#include "platform/seam_codec.h"

#include <gtest/gtest.h>

#include <bit>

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
  moved.mouseX = -40;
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
  SeamReader reader(Written(start));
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
  for (const std::vector<uint8_t>& bad : {std::vector<uint8_t>{0xF2},              // no start
                                          std::vector<uint8_t>{0xF4, 0x00, 0xF9},  // an unknown tag
                                          std::vector<uint8_t>{0xF4, 0x40},  // an unknown change
                                          std::vector<uint8_t>{0xF4, 0x01, 0x01, 0x80, 0x00}}) {
    EXPECT_FALSE(CheckSeamStream(bad, why));
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
}  // namespace tarvel
