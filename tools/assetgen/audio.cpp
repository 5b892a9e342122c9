/*
 * Renders the songs and effects, encodes them as MP3 files and then writes the data files. A table
 * of jobs pairs each output name with a function that makes its sound, and Run takes one job from
 * rendering to disk on its own thread. Failures come back as strings through futures, with an
 * empty string meaning success.
 */
#include "assetgen/audio.h"

#include <functional>
#include <future>
#include <vector>

#include "assetgen/data_files.h"
#include "assetgen/effects.h"
#include "assetgen/songs.h"
#include "common/mp3_writer.h"

namespace tarvel {

namespace {

constexpr double kMusicPeak = 0.89;   // about -1 dBFS, headroom for the encoder
constexpr double kEffectPeak = 0.84;  // effects play over the music
constexpr int kMusicKbps = 160;
constexpr int kEffectKbps = 128;

// What one output file needs: a name and a way to make its sound.
struct Job {
  std::string name;
  // Fills the sound, or returns false with the reason in the string.
  std::function<bool(Stereo&, std::string&)> make;
  double peak;
  int kbps;
};

bool MakeSong(Song (*song)(), Stereo& out, std::string& why) {
  return RenderLoop(song(), out, why);
}

std::string Run(const Job& job, const std::filesystem::path& sfx) {
  Stereo sound;
  std::string why;
  if (!job.make(sound, why)) return job.name + ": " + why;
  if (!WriteMp3((sfx / job.name).string(), ToPcm(sound, job.peak), job.kbps)) {
    return "cannot write " + (sfx / job.name).string();
  }
  return "";
}

}  // namespace

bool WriteSoundsAndData(const std::filesystem::path& dir, std::string& why) {
  const std::filesystem::path sfx = dir / "sfx";
  std::error_code ec;
  std::filesystem::create_directories(sfx, ec);
  if (ec) {
    why = "cannot create " + sfx.string() + ": " + ec.message();
    return false;
  }
  const std::vector<Job> jobs = {
      {"1.mp3", [](Stereo& s, std::string& w) { return MakeSong(MenuSong, s, w); }, kMusicPeak,
       kMusicKbps},
      {"2.mp3", [](Stereo& s, std::string& w) { return MakeSong(GameSong, s, w); }, kMusicPeak,
       kMusicKbps},
      {"synth bleep 2.mp3", [](Stereo& s, std::string&) { return (s = LandingBlip(), true); },
       kEffectPeak, kEffectKbps},
      {"explode.mp3", [](Stereo& s, std::string&) { return (s = Explosion(), true); }, kEffectPeak,
       kEffectKbps},
  };
  // Each file on its own thread: the build runs this every time.
  std::vector<std::future<std::string>> results;
  results.reserve(std::size(jobs));
  for (const Job& job : jobs) {
    // The threads hold references to jobs and sfx, so both must outlive them; results is declared
    // later, and its futures wait for their threads when destroyed.
    results.push_back(std::async(std::launch::async, Run, std::cref(job), std::cref(sfx)));
  }
  for (auto& result : results) {
    std::string failure = result.get();
    // Results are taken in table order, so the failure reported is the first in the table, not the
    // first to happen.
    if (!failure.empty() && why.empty()) why = failure;
  }
  // An empty why is the sign of success here, so callers must pass it in empty.
  return why.empty() && WriteDataFiles(dir, why);
}

}  // namespace tarvel
