// Which screen the window shows, told from the presented picture alone: each
// screen has probes of what it always draws, made from the game's pictures.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "soak/probes.h"

namespace tarvel {

enum class ScreenId : int {
  Unknown,
  Splash,
  MainMenu,
  ModeMenu,
  Options,
  Help1,
  Help2,
  Help3,
  Play,
  Pause,
  Message,
  Results,
  NameEntry,
  HighScores,
};
constexpr int kScreenIds = 14;
const char* ScreenName(ScreenId screen);

enum class MessageKind { Unknown, LevelUp, TimeOver, Failed };

class Recogniser {
 public:
  // Whether the pictures and fonts the probes are made from have been loaded.
  static bool PicturesLoaded();
  // Makes the probes, once the pictures are loaded; the pause message follows
  // the pointer, which play keeps at `park`.
  void Build(Point park);
  bool Built() const { return built_; }
  ScreenId Recognise(const uint32_t* pixels) const;
  MessageKind Message(const uint32_t* pixels) const;

 private:
  ScreenId RecogniseMenu(const uint32_t* pixels) const;
  ScreenId RecogniseHelp(const uint32_t* pixels) const;

  bool built_ = false;
  Probe splash_, nameEntry_, highScores_, results_, message_, pause_, play_, options_;
  Probe title_, helpFooter_;
  std::vector<Probe> mainRows_, modeRows_;
  std::array<Probe, 3> helpPages_;
  std::array<Probe, 3> messages_;  // LEVEL UP!, TIME OVER!, YOU FAILED!
};

}  // namespace tarvel
