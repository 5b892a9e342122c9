/*
 * Always succeeds with an empty reason, touching no file itself.
 */
#include "store/device_sync.h"

namespace tarvel {

SaveResult SyncDevice() {
  return {true, ""};
}

}  // namespace tarvel
