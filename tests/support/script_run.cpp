#include "support/script_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace tarvel {

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

RunResult RunScript(const std::filesystem::path& dir, const std::string& scriptPath,
                    const std::string& env) {
  std::string command = "cd '" + dir.string() + "' && " + env + " timeout -s KILL 120 '" +
                        TARVEL_SCRIPT "' '" + scriptPath + "' >out.txt 2>err.txt";
  int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(dir / "out.txt"), Slurp(dir / "err.txt")};
}

RunResult RunScriptText(const std::filesystem::path& dir, const std::string& text,
                        const std::string& env) {
  std::ofstream(dir / "script.tvs") << text;
  return RunScript(dir, (dir / "script.tvs").string(), env);
}

}  // namespace tarvel
