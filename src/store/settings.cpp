#include "store/settings.h"

namespace tarvel {

GameSettings Settings;

}  // namespace tarvel
