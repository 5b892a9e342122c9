/*
 * Ending keeps a fixed order: the replay hook runs first, then the optional release of pictures
 * and music, then EndProgram, which exits.
 */
#include "game/shutdown.h"

#include "game/replay_session.h"
#include "gfx/assets.h"
#include "gfx/screen.h"
#include "sound/sound.h"

namespace tarvel {

void ReleaseAll() {
  ReleaseImages();
  CloseMusic();
}

bool IsCloseRequest(const std::string& key) {
  return key == WindowCloseKey;
}

void Quit(Release release, int status) {
  EndOfProgramDuringReplay();
  if (release == Release::All) ReleaseAll();
  EndProgram(status);
}

}  // namespace tarvel
