/*
 * With arguments, RunWithOptions goes first; then one Game starts and runs.
 */
#include "app/replay_viewer.h"
#include "app/startup.h"

int main(int argc, char** argv) {
  if (argc > 1) tarvel::RunWithOptions(argc, argv);
  tarvel::Game game;
  tarvel::StartUp(game, argc, argv);
  tarvel::RunProgram(game);
}
