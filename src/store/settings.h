// The five settings, their table and their file. A switch is on at -1 and off
// at 0.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "store/stored_file.h"

namespace tarvel {

struct GameSettings {
  int32_t Background = -1;  // the scrolling background is drawn during play
  int32_t Music = -1;       // all sound
  double FallSpeed = 0.15;  // rows per frame given to each new falling piece
  int32_t Alpha = -1;       // background and panel are blended during play
  int32_t Reverse = 0;      // direction of rotation
  bool operator==(const GameSettings&) const = default;
};

enum class SettingKind { Switch, Number };

// What else the options screen does when the row is clicked.
enum class SettingEffect { None, AlphaFollows, RestartsSound };

// One setting, for the file, the options screen, the game's field list and the
// tools. Its default is its initialiser in GameSettings.
struct SettingRow {
  const char* label;  // the options screen's row text, before the value
  const char* name;   // its word on the runner's state line
  SettingKind kind;
  int32_t GameSettings::*onOff;  // a switch's value
  double GameSettings::*number;  // a number's value
  int32_t x;                     // where the options screen's row text starts
  SettingEffect effect;
  bool changesOnRelease;  // changed once the button is let go, not at the press
};

// In the order of the file's line, which is the options screen's order.
inline constexpr auto kSettingRows = std::to_array<SettingRow>({
    {"BACKGROUND:", "background", SettingKind::Switch, &GameSettings::Background, nullptr, 128,
     SettingEffect::AlphaFollows, false},
    {"MUSIC:", "music", SettingKind::Switch, &GameSettings::Music, nullptr, 192,
     SettingEffect::RestartsSound, false},
    {"FALLSPEED:", "fallspeed", SettingKind::Number, nullptr, &GameSettings::FallSpeed, 160,
     SettingEffect::None, false},
    {"ALPHA:", "alpha", SettingKind::Switch, &GameSettings::Alpha, nullptr, 224,
     SettingEffect::None, true},
    {"REVERSE:", "reverse", SettingKind::Switch, &GameSettings::Reverse, nullptr, 160,
     SettingEffect::None, true},
});
constexpr int kSettingCount = static_cast<int>(kSettingRows.size());

// The line data/options.ini holds for these settings: every value in the
// table's order, comma-separated, numbers in their shortest exact form.
std::string SettingsText(const GameSettings& settings);
// One line of comma-separated values in data/options.ini. A missing file
// reads as empty items: every field 0.
GameSettings LoadSettings();
// Writes the line, or leaves the file as it was and says why.
SaveResult SaveSettings(const GameSettings& settings);

}  // namespace tarvel
