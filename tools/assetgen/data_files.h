// The default data files: the settings and the mascot's remarks.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarvel {

// The longest remark that fits beside the field: 280 px from x = 360 to the edge,
// at about 8 px a character of the small font.
constexpr size_t kMaxRemarkLength = 34;

// data/options.ini with the default settings: one line, values comma-separated.
std::string DefaultSettingsText();
// The mascot's remarks, in file order.
const std::vector<std::string>& MascotRemarks();
// data/rants.txt: one remark a line, quoted when it holds a comma.
std::string RemarksText();

// Writes both under dir/data; on failure returns false with a reason.
bool WriteDataFiles(const std::filesystem::path& dir, std::string& why);

}  // namespace tarvel
