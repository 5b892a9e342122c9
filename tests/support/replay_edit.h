// Replay files edited event by event, for the tests that make forged ones:
// a stream read into its events and written back, and a stored replay with
// its stream edited.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/seam_codec.h"

namespace tarvel {

struct SeamStep {
  SeamEvent kind;
  InputScalars state;
  std::vector<KeyEntry> keys;
  double reading = 0;
};
std::vector<SeamStep> StreamSteps(const std::vector<uint8_t>& stream);
std::vector<uint8_t> StreamOf(const std::vector<SeamStep>& steps);

// Edits the steps from the index on.
using StreamEdit = std::function<void(std::vector<SeamStep>& steps, size_t from)>;
// The replay file with its stream's steps edited from the given share of them
// on, and cut off after the share kept (the game's first seconds, so that
// watching it takes no longer); an empty string if it does not read.
std::string EditedReplay(const std::filesystem::path& file, double from, const StreamEdit& edit,
                         double kept = 1);
// Every reading from the index on moved by the step: the wall clock set.
StreamEdit ClockMoved(double step);
// The first reading from the index on forged to the value.
StreamEdit ReadingForged(double value);

}  // namespace tarvel
