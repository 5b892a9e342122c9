/*
 * Runs the script program for the tests and picks its printed output apart. RunScriptText saves
 * its text as a file and passes that to RunScript, which fills a Launch for RunToEnd. The line
 * helpers then work on the captured output string alone.
 */
#include "support/script_run.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace tarvel {

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

const char* ScriptProgram() {
  return TARVEL_SCRIPT;
}

RunResult RunScript(const std::filesystem::path& dir, const std::string& scriptPath,
                    const std::vector<std::string>& env) {
  Launch launch;
  launch.argv = {ScriptProgram(), scriptPath};
  launch.dir = dir;
  launch.setEnv = env;
  return RunToEnd(launch);
}

RunResult RunScriptText(const std::filesystem::path& dir, const std::string& text,
                        const std::vector<std::string>& env) {
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the program opens it.
  std::ofstream(dir / "script.tvs") << text;
  return RunScript(dir, (dir / "script.tvs").string(), env);
}

std::string LandingText(const std::string& out) {
  std::istringstream lines(out);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("landing ", 0) == 0) kept += line + "\n";
  }
  return kept;
}

std::vector<OutputWords> OutputLines(const std::string& out, const std::string& prefix) {
  std::istringstream lines(out);
  std::vector<OutputWords> found;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(prefix, 0) != 0) continue;
    OutputWords& words = found.emplace_back();
    std::istringstream in(line);
    for (std::string w; in >> w;) {
      size_t eq = w.find('=');
      // Splits at the first '=', so "a=b=c" gives a the value "b=c". Words without one are
      // dropped.
      if (eq != std::string::npos) words[w.substr(0, eq)] = w.substr(eq + 1);
    }
  }
  return found;
}

char BoardCell(const std::string& board, int column, int row) {
  // Both coordinates count from 1: column 3 of row 2 is index 7 + 2 = 9.
  return board.at(static_cast<size_t>((row - 1) * 7 + column - 1));
}

}  // namespace tarvel
