# Shows the checks over src/ failing: each case adds one wrong line to a copy
# of src/ (an include, or a write of the frame past the one path) and expects
# the check it names to name the file and the fault.
# Usage: cmake -DSRC=DIR -DWORK=DIR -P check_layers_catches.cmake
set(cases
  "layers|store/settings.cpp|#include \"game/board.h\"|store/settings.cpp: includes \"game/board.h\""
  "layers|store/spiral.cpp|#include \"gfx/screen.h\"|store/spiral.cpp: includes \"gfx/screen.h\": store may include only"
  "layers|gfx/blit.cpp|#include <SDL.h>|gfx/blit.cpp: includes SDL.h"
  "layers|core/clock.cpp|#include \"clock.h\"|core/clock.cpp: includes \"clock.h\", which names no layer"
  "frame_access|gfx/primitives.cpp|#define PAINT_CORNER Screen[0] = 0xFFFFFFFF|gfx/primitives.cpp: names Screen")
get_filename_component(SRC "${SRC}" ABSOLUTE)
get_filename_component(WORK "${WORK}" ABSOLUTE)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 check)
  list(GET parts 1 file)
  list(GET parts 2 line)
  list(GET parts 3 expected)
  file(REMOVE_RECURSE "${WORK}")
  file(COPY "${SRC}/" DESTINATION "${WORK}")
  file(APPEND "${WORK}/${file}" "${line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${WORK} -P ${CMAKE_CURRENT_LIST_DIR}/check_${check}.cmake
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(FIND "${out}" "${expected}" at)
  if(status EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "adding ${line} to ${file} was not caught:\n${out}")
  endif()
  message("caught: ${expected}")
endforeach()
file(REMOVE_RECURSE "${WORK}")
