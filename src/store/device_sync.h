// Where the player's files live apart from the files the program sees (the
// page keeps them in the browser's IndexedDB), what the program has written
// reaches that storage here, before a save says it is saved. On a disk the
// save's own flushes have put it there already.
#pragma once

#include "store/stored_file.h"

namespace tarvel {

SaveResult SyncDevice();

}  // namespace tarvel
