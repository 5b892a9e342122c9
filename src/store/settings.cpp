/*
 * Stores the settings as one line of unnamed values; saving and loading both walk kSettingRows, so
 * its order is the file format.
 */
#include "store/settings.h"

#include "core/number_text.h"
#include "store/text_file.h"

namespace tarvel {

namespace {

const char* const kSettingsFile = "data\\options.ini";

}  // namespace

std::string SettingsText(const GameSettings& settings) {
  std::string line;
  for (const SettingRow& row : kSettingRows) {
    if (!line.empty()) line += ",";
    // The default settings give -1,-1,0.15,-1,0 and a line end.
    line += row.kind == SettingKind::Switch ? IntText(settings.*row.onOff)
                                            : DoubleText(settings.*row.number);
  }
  return line + "\n";
}

GameSettings LoadSettings() {
  TextSource file = OpenTextFile(kSettingsFile);
  GameSettings settings;
  for (const SettingRow& row : kSettingRows) {
    if (row.kind == SettingKind::Switch) {
      // Each row must consume exactly one item, or the later settings take their neighbours'
      // values.
      settings.*row.onOff = ReadIntegerItem(file);
    } else {
      settings.*row.number = ReadDoubleItem(file);
    }
  }
  return settings;
}

SaveResult SaveSettings(const GameSettings& settings) {
  return WriteTextFile(kSettingsFile, SettingsText(settings));
}

}  // namespace tarvel
