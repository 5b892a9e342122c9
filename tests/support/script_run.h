// Runs the real program through tarvel-script, for the end-to-end tests.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace tarvel {

std::string Slurp(const std::filesystem::path& path);
// The path of this build's tarvel-script.
const char* ScriptProgram();
// Runs the script in dir (its working directory) with the NAME=value words
// in its environment; a run that hangs is killed after 120 s and reports
// status 137.
RunResult RunScript(const std::filesystem::path& dir, const std::string& scriptPath,
                    const std::vector<std::string>& env = {});
// Writes the text as dir/script.tvs and runs it.
RunResult RunScriptText(const std::filesystem::path& dir, const std::string& text,
                        const std::vector<std::string>& env = {});

// The name=value words of one state or digest line.
using OutputWords = std::map<std::string, std::string>;
// Those of every line of the output that starts with the prefix, in order.
std::vector<OutputWords> OutputLines(const std::string& out, const std::string& prefix);
// The digest's landing lines of the output, each with its line end.
std::string LandingText(const std::string& out);
// The cell at (column, row) of a board word: rows top to bottom, seven cells a row.
char BoardCell(const std::string& board, int column, int row);

}  // namespace tarvel
