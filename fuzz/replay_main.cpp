// A plain main for the replay builds of the fuzz targets: each file named on
// the command line runs once through the target, under the same sanitizers
// and without libFuzzer, so a crasher replays alone or under a debugger.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE...\n", argv[0]);
    return 2;
  }
  // Every file is read before the target starts: some targets change the
  // working directory.
  std::vector<std::vector<uint8_t>> inputs;
  for (int i = 1; i < argc; ++i) {
    std::ifstream file(argv[i], std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[i]);
      return 2;
    }
    inputs.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  // The set-up may rewrite the arguments it is given, which are libFuzzer's.
  int setUpArgc = argc;
  char** setUpArgv = argv;
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&setUpArgc, &setUpArgv);
  for (int i = 1; i < argc; ++i) {
    const std::vector<uint8_t>& bytes = inputs[i - 1];
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    std::printf("%s: ran\n", argv[i]);
    std::fflush(stdout);
  }
  return 0;
}
