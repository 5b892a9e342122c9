# Holds the screen layer to its one path from a draw to the window: under
# src/, only gfx/screen_access, whose guards keep the blit list, the settled
# rows and the presentation told, names the frame Screen (gfx/screen.h
# declares it, for the tests and tools that look at it from outside).
# Usage: cmake -DSRC=DIR -P check_frame_access.cmake
set(allowed gfx/screen.h gfx/screen_access.h gfx/screen_access.cpp)
if(NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "usage: cmake -DSRC=DIR -P check_frame_access.cmake")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)

file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.cpp" "${SRC}/*.h")
list(SORT files)
set(breaches 0)
foreach(file IN LISTS files)
  list(FIND allowed "${file}" at)
  if(NOT at EQUAL -1)
    continue()
  endif()
  file(READ "${SRC}/${file}" text)
  # Comments may speak of it; code may not name it.
  string(REGEX REPLACE "//[^\n]*" "" code "${text}")
  if(code MATCHES "(^|[^A-Za-z0-9_])Screen([^A-Za-z0-9_]|$)")
    message("${file}: names Screen; the layer writes the frame only through a ScreenDraw "
      "and reads it through a ScreenAccess (gfx/screen_access.h)")
    math(EXPR breaches "${breaches} + 1")
  endif()
endforeach()
if(breaches GREATER 0)
  message(FATAL_ERROR "${breaches} file(s) reach the frame past the one path")
endif()
list(LENGTH files count)
message("${count} files reach the frame only through gfx/screen_access")
