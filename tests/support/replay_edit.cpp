/*
 * Takes a recorded input stream apart into a list of steps, lets a callback change the list, and
 * encodes it again. The replay's other fields pass through the record untouched. The edits are
 * closures that capture their value and receive the index to start from.
 */
#include "support/replay_edit.h"

#include "store/replay_file.h"

namespace tarvel {

std::vector<SeamStep> StreamSteps(const std::vector<uint8_t>& stream) {
  std::vector<SeamStep> steps;
  SeamReader reader(stream);
  // A bad event ends the list just as the end does, so the steps read before it are kept.
  for (SeamEvent e = reader.Next(); e != SeamEvent::End && e != SeamEvent::Bad; e = reader.Next())
    steps.push_back({e, reader.State(), reader.Keys(), reader.Reading()});
  return steps;
}

std::vector<uint8_t> StreamOf(const std::vector<SeamStep>& steps) {
  SeamWriter writer;
  for (const SeamStep& s : steps) {
    if (s.kind == SeamEvent::Start) writer.Start(s.state, s.keys);
    if (s.kind == SeamEvent::Clock) writer.Clock(s.state, s.keys, s.reading);
    if (s.kind == SeamEvent::Pump) writer.Pump(s.state, s.keys);
  }
  return writer.Take();
}

std::string EditedReplay(const std::filesystem::path& file, double from, const StreamEdit& edit,
                         double kept) {
  ReplayRecord record;
  std::string why;
  if (!ReadReplayFile(file.string(), record, why)) return "";
  std::vector<SeamStep> steps = StreamSteps(record.stream);
  const auto share = [&](double part) {
    return static_cast<size_t>(static_cast<double>(steps.size()) * part);
  };
  // The cut comes first, and share() counts the steps left: of 1000 steps, kept 0.5 leaves 500,
  // and from 0.5 then starts at 250.
  steps.resize(share(kept));
  edit(steps, share(from));
  record.stream = StreamOf(steps);
  return EncodeReplay(record);
}

StreamEdit ClockMoved(double step) {
  return [step](std::vector<SeamStep>& steps, size_t from) {
    for (size_t i = from; i < steps.size(); ++i)
      steps[i].reading += step;
  };
}

StreamEdit ReadingForged(double value) {
  return [value](std::vector<SeamStep>& steps, size_t from) {
    // Only Clock steps have their reading written back, so others are passed over.
    while (from < steps.size() && steps[from].kind != SeamEvent::Clock)
      ++from;
    if (from < steps.size()) steps[from].reading = value;
  };
}

}  // namespace tarvel
