#include "app/startup.h"

int main(int argc, char** argv) {
  tarvel::StartUp(argc, argv);
  tarvel::RunProgram();
}
