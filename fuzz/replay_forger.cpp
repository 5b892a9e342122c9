/*
 * Turns a replay body into steps, makes one random edit in place, and encodes the steps back over
 * the caller's buffer. The six edits share one signature, so a single draw picks among them, and
 * each starts from a step index that the entry function has already checked. All draws come from
 * one generator seeded by the caller, so the same body and seed repeat the same choices. A result
 * of 0 means no forged body was written.
 */
#include "replay_forger.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <random>

#include "platform/keys.h"
#include "store/replay_file.h"
#include "support/replay_edit.h"

namespace tarvel::fuzz {

namespace {

using Steps = std::vector<SeamStep>;
using Random = std::minstd_rand;

template <typename T, size_t N>
T OneOf(Random& random, const std::array<T, N>& choices) {
  return choices[random() % N];
}

// Searches from at itself onward and gives steps.size() when no such step is left, so callers must
// test for that before indexing.
size_t NextOf(const Steps& steps, size_t at, SeamEvent kind) {
  while (at < steps.size() && steps[at].kind != kind)
    ++at;
  return at;
}

void ForgeReading(Steps& steps, size_t at, Random& random) {
  at = NextOf(steps, at, SeamEvent::Clock);
  if (at == steps.size()) return;
  const double step = OneOf(random, std::array{-1e12, 1e12, -1.0, 0.25, 5.0});
  steps[at].reading = random() % 4 == 0 ? 0.0 : steps[at].reading + step;
}

void SetClock(Steps& steps, size_t at, Random& random) {
  ClockMoved(OneOf(random, std::array{-1e12, -3600.0, -0.5, 0.5, 3600.0, 1e12}))(steps, at);
}

void AddEntry(Steps& steps, size_t at, Random& random) {
  at = NextOf(steps, at, SeamEvent::Pump);
  if (at == steps.size()) return;
  // The range is 1 to 255, so a typed character is never 0.
  const auto typed = static_cast<uint8_t>(1 + random() % 255);
  steps[at].keys.push_back(
      OneOf(random, std::array{KeyEntry{KeyKind::Close, 0}, KeyEntry{KeyKind::Char, 27},
                               KeyEntry{KeyKind::Char, 13}, KeyEntry{KeyKind::Char, typed},
                               KeyEntry{KeyKind::Extended, static_cast<uint8_t>(kKeyRight)}}));
}

void HoldKey(Steps& steps, size_t at, Random& random) {
  const int32_t key = random() % 2 ? OneOf(random, std::array{kKeyEsc, kKeyP, kKeySpace, kKeyDown})
                                   : static_cast<int32_t>(random() % kKeyCount);
  // The run is clipped to the recording: from step 10 of 100, a draw of 500 ends at 100. A draw of
  // 0 leaves the key pressed on this step but held on none.
  const size_t end = std::min(steps.size(), at + random() % 4000);
  steps[at].state.pressed[key] = true;
  for (size_t i = at; i < end; ++i)
    steps[i].state.held[key] = true;
}

void MovePointer(Steps& steps, size_t at, Random& random) {
  const bool out = random() % 8 == 0;
  const auto x = static_cast<int32_t>(out ? INT32_MAX - 10 : random() % kScreenWidth);
  const auto y = static_cast<int32_t>(random() % kScreenHeight);
  const size_t end = std::min(steps.size(), at + random() % 4000);
  for (size_t i = at; i < end; ++i) {
    steps[i].state.mouseX = x;
    steps[i].state.mouseY = y;
    steps[i].state.mouseInside = true;
  }
}

void CutEvents(Steps& steps, size_t at, Random& random) {
  // The added 1 makes every cut remove at least one step.
  const size_t end = std::min(steps.size(), at + 1 + random() % 2000);
  steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(at),
              steps.begin() + static_cast<std::ptrdiff_t>(end));
}

}  // namespace

size_t ForgeReplayBody(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
  ReplayRecord record;
  std::string why;
  if (!DecodeReplayBody({data, data + size}, record, why)) return 0;
  Steps steps = StreamSteps(record.stream);
  if (steps.size() < 2) return 0;
  Random random(seed);
  // Needs two steps, or the modulo would be by zero. With 5 steps a draw of 7 gives 1 + 7 % 4 = 4,
  // the last one.
  const size_t at = 1 + random() % (steps.size() - 1);  // the start stays
  using Forgery = void (*)(Steps&, size_t, Random&);
  constexpr std::array<Forgery, 6> kForgeries = {ForgeReading, SetClock,    AddEntry,
                                                 HoldKey,      MovePointer, CutEvents};
  kForgeries[random() % kForgeries.size()](steps, at, random);
  record.stream = StreamOf(steps);
  const std::vector<uint8_t> body = EncodeReplayBody(record);
  // An edit can lengthen the body, so its size is tested before the copy; on failure data is
  // unchanged.
  if (body.size() > maxSize) return 0;
  std::memcpy(data, body.data(), body.size());
  return body.size();
}

}  // namespace tarvel::fuzz
