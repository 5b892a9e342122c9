/*
 * Builds the text of the default settings and of the remarks, and writes both below a given
 * directory. WriteDataFiles makes the folder first, then passes each text to WriteFile; a failure
 * comes back as false with the reason in why. The text functions touch no disk, so their results
 * can be had without writing anything.
 */
#include "assetgen/data_files.h"

#include <fstream>

#include "store/settings.h"

namespace tarvel {

namespace {

bool WriteFile(const std::filesystem::path& path, const std::string& bytes, std::string& why) {
  // Binary mode keeps each '\n' a single byte on every platform.
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  // A failed open also ends up here, since the stream then stays in its failed state. Flushing
  // first matters because buffered bytes may fail only when they reach the disk.
  if (out.flush()) return true;
  why = "cannot write " + path.string();
  return false;
}

}  // namespace

std::string DefaultSettingsText() {
  // A default-constructed GameSettings supplies the values, so the file follows the defaults of
  // that struct.
  return SettingsText(GameSettings{});
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. A new remark must stay within kMaxRemarkLength and hold no double quote, as
// RemarksText adds no escapes.
const std::vector<std::string>& MascotRemarks() {
  static const std::vector<std::string> kRemarks = {
      "Tick, tock. Just kidding!",
      "Stack it up, I dare you.",
      "That piece had your name on it.",
      "Nice run! My fuse is tingling.",
      "Numbers in a row go boom.",
      "Don't look at me, I'm just a bomb.",
      "It's getting tall up there...",
      "Three in a row? I'm so proud.",
      "Breathe. The pieces smell fear.",
      "Ooh, a streak! Do it again!",
      "I was born to explode. You?",
      "Left, right, down. Easy, no?",
      "The top is closer than you think.",
      "Who taught you to count like that?",
      "Boom! Did I scare you?",
      "Spin it. No, the other way.",
      "Carry the one, keep the nerve.",
      "I can't watch. Tell me when.",
      "Sevens are lucky. Probably.",
      "That gap is begging for a piece.",
      "Faster! No, slower! No, faster!",
      "My fuse is longer than your run.",
      "A streak like that? Show-off.",
      "You call that a stack? Cute.",
      "Hey, mind the ceiling!",
      "Every number deserves a friend.",
      "Run, run, run! Numbers, I mean.",
      "Hold your nerve, captain.",
      "That was close. I felt it.",
      "I've seen worse. Not much worse.",
      "Drop it where it counts.",
      "Math was never this explosive.",
      "Are you counting? I'm counting.",
      "Eyes on the next piece!",
      "Psst. Line them up.",
      "One more and I pop. Promise.",
      "Round and round the numbers go.",
      "Steady hands, steady hands...",
      "You're on fire. Not literally.",
      "Fancy moves! Do it twice.",
      "I'd sweat, but I'm a bomb.",
      "Big stack, big boom. Your call.",
      "Just one little piece more...",
      "Streaky! I like streaky.",
      "Slow down, you'll rattle my fuse.",
      "Is it hot in here, or is it me?",
      "Easy does it. Easy. EASY!",
      "Nice! Nobody saw that coming.",
      "Numbers never lie. Pieces do.",
      "Your score is looking spicy.",
  };
  return kRemarks;
}

std::string RemarksText() {
  std::string text;
  for (const std::string& remark : MascotRemarks()) {
    bool quoted = remark.find(',') != std::string::npos;
    text += quoted ? '"' + remark + "\"\n" : remark + '\n';
  }
  return text;
}

bool WriteDataFiles(const std::filesystem::path& dir, std::string& why) {
  std::error_code ec;
  std::filesystem::create_directories(dir / "data", ec);
  // The error code is tested, not the return value, which is also false when the folder already
  // exists.
  if (ec) {
    why = "cannot create " + (dir / "data").string() + ": " + ec.message();
    return false;
  }
  // If the settings fail, the remarks are not tried and why keeps the first reason.
  return WriteFile(dir / "data/options.ini", DefaultSettingsText(), why) &&
         WriteFile(dir / "data/rants.txt", RemarksText(), why);
}

}  // namespace tarvel
