// tarvel-soak: the whole program for a long stretch of virtual time, driven by
// random but legal input that follows the screen it shows.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "app/startup.h"
#include "soak/driver.h"

namespace {

bool ParseArgs(int argc, char** argv, tarvel::SoakOptions& options, std::string& dir) {
  // Options come in name and value pairs after the program's name, so a valid argc is odd: "--seed
  // 5" gives 3.
  if (argc % 2 == 0) return false;
  // Drawn first so that --seed can replace it; PrepareSoak prints the seed, so a random run can be
  // repeated.
  options.seed = std::random_device{}();
  for (int i = 1; i + 1 < argc; i += 2) {
    const char* name = argv[i];
    const char* value = argv[i + 1];
    char* end = nullptr;
    if (std::strcmp(name, "--seed") == 0) {
      options.seed = std::strtoull(value, &end, 10);
      // strtoull would accept "-1" and wrap it to a huge number, hence the test for a leading
      // minus.
      if (end == value || *end != '\0' || value[0] == '-') return false;
    } else if (std::strcmp(name, "--virtual-minutes") == 0) {
      options.virtualMinutes = std::strtod(value, &end);
      // Written as a negation so that NaN is refused too.
      if (end == value || *end != '\0' || !(options.virtualMinutes > 0)) return false;
    } else if (std::strcmp(name, "--dir") == 0) {
      dir = value;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  tarvel::SoakOptions options;
  std::string dir;
  if (!ParseArgs(argc, argv, options, dir)) {
    std::fprintf(stderr, "usage: tarvel-soak [--seed N] [--virtual-minutes M] [--dir WORKDIR]\n");
    return 2;
  }
  // Done before start-up, so relative paths such as the failure screenshot's resolve inside this
  // directory.
  if (!dir.empty() && chdir(dir.c_str()) != 0) {
    std::fprintf(stderr, "tarvel-soak: cannot enter %s\n", dir.c_str());
    return 2;
  }
  tarvel::PrepareSoak(options);
  // The count of 1 presents only the program's name, keeping the soak options out of start-up.
  tarvel::StartUp(tarvel::SoakGame(), 1, argv);
  tarvel::RunProgram(tarvel::SoakGame());
}
