# Shows the layer check failing: each case adds one wrong include to a copy of
# src/ and expects the check to name the file and the include.
# Usage: cmake -DSRC=DIR -DWORK=DIR -P check_layers_catches.cmake
set(cases
  "store/settings.cpp|#include \"game/board.h\"|store/settings.cpp: includes \"game/board.h\""
  "store/spiral.cpp|#include \"gfx/screen.h\"|store/spiral.cpp: includes \"gfx/screen.h\": store may include only"
  "gfx/blit.cpp|#include <SDL.h>|gfx/blit.cpp: includes SDL.h"
  "core/clock.cpp|#include \"clock.h\"|core/clock.cpp: includes \"clock.h\", which names no layer")
get_filename_component(SRC "${SRC}" ABSOLUTE)
get_filename_component(WORK "${WORK}" ABSOLUTE)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 include)
  list(GET parts 2 expected)
  file(REMOVE_RECURSE "${WORK}")
  file(COPY "${SRC}/" DESTINATION "${WORK}")
  file(APPEND "${WORK}/${file}" "${include}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${WORK} -P ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(FIND "${out}" "${expected}" at)
  if(status EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "adding ${include} to ${file} was not caught:\n${out}")
  endif()
  message("caught: ${expected}")
endforeach()
file(REMOVE_RECURSE "${WORK}")
