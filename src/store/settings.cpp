#include "store/settings.h"

#include "core/number_text.h"
#include "store/text_file.h"

namespace tarvel {

GameSettings Settings;

namespace {

const char* const kSettingsFile = "data\\options.ini";

}  // namespace

void LoadSettings() {
  TextSource file = OpenTextFile(kSettingsFile);
  Settings.Background = ReadIntegerItem(file);
  Settings.Music = ReadIntegerItem(file);
  Settings.FallSpeed = ReadDoubleItem(file);
  Settings.Alpha = ReadIntegerItem(file);
  Settings.Reverse = ReadIntegerItem(file);
}

SaveResult SaveSettings() {
  return WriteTextFile(kSettingsFile, IntText(Settings.Background) + "," + IntText(Settings.Music) +
                                          "," + DoubleText(Settings.FallSpeed) + "," +
                                          IntText(Settings.Alpha) + "," +
                                          IntText(Settings.Reverse) + "\n");
}

}  // namespace tarvel
