#include "store/settings.h"

#include "core/number_text.h"
#include "store/text_file.h"

namespace tarvel {

namespace {

const char* const kSettingsFile = "data\\options.ini";

}  // namespace

GameSettings LoadSettings() {
  TextSource file = OpenTextFile(kSettingsFile);
  GameSettings settings;
  settings.Background = ReadIntegerItem(file);
  settings.Music = ReadIntegerItem(file);
  settings.FallSpeed = ReadDoubleItem(file);
  settings.Alpha = ReadIntegerItem(file);
  settings.Reverse = ReadIntegerItem(file);
  return settings;
}

void SaveSettings(const GameSettings& settings) {
  WriteTextFile(kSettingsFile, IntText(settings.Background) + "," + IntText(settings.Music) + "," +
                                   DoubleText(settings.FallSpeed) + "," + IntText(settings.Alpha) +
                                   "," + IntText(settings.Reverse) + "\n");
}

}  // namespace tarvel
