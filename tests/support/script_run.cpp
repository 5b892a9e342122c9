#include "support/script_run.h"

#include <fstream>
#include <iterator>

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
  std::ofstream(dir / "script.tvs") << text;
  return RunScript(dir, (dir / "script.tvs").string(), env);
}

}  // namespace tarvel
