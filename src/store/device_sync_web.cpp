// The page's storage (web/store.js), waited for through ASYNCIFY.
#include <array>

#include "store/device_sync.h"

extern "C" {
// 1 once the browser holds the player's files; else 0 and the reason in `why`.
int tarvel_store_sync(char* why, int size);
}

namespace tarvel {

SaveResult SyncDevice() {
  std::array<char, 96> why{};
  if (tarvel_store_sync(why.data(), static_cast<int>(why.size())) == 1) return {true, ""};
  return {false, why.data()};
}

}  // namespace tarvel
