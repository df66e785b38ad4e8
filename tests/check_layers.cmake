# Checks that the sources keep to their layers:
#   cmake -DSOURCE_DIR=<project dir> -P tests/check_layers.cmake
#
# The sources are split into rooms, one folder under src/ each, from the bottom up:
#   toolkit  the home-made widgets, drawing surface, numbers and event loop; knows no other room
#   walk     the walks themselves: step tables, searches, tallies; built on the toolkit only
#   view     draws a walk; may use walk and toolkit
#   panel    the parameter panel (lengths, presets, step count) that edits what the view shows
#   hints    the hint bar and accessibility texts; they describe the view, never the panel
#   lesson   tasks, worksheets, help, pictures and the icon; uses everything above but app
#   app      the main window, menu and start-up that wire all rooms together
# A room includes only headers from rooms below it (panel and hints sit side by side and do
# not see each other), so each layer can be read, tested and changed without the ones above.
# Nothing outside src/app/ includes "app/...": packaging/*.cpp builds the window icon from
# lesson/icon.h and must stay free of the window. (tests/, bench/ and tools/ drive the real
# window through app/form1.h on purpose and are not checked.)
#
# Every .h, .cpp and .h.in under src/<room>/ and every packaging/*.cpp is read; each quoted
# `#include "room/..."` whose first path component names a room is checked against the table
# below. All broken includes are listed (file:line, the include and the rule) before failing.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: pass the project directory, -DSOURCE_DIR=<dir>")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

set(ROOMS toolkit walk view panel hints lesson app)

# Which rooms' headers a file in each room may include.
set(ALLOWED_toolkit toolkit)
set(ALLOWED_walk    toolkit walk)
set(ALLOWED_view    toolkit walk view)
set(ALLOWED_panel   toolkit walk view panel)
set(ALLOWED_hints   toolkit walk view hints)
set(ALLOWED_lesson  toolkit walk view panel hints lesson)
set(ALLOWED_app     ${ROOMS})
# packaging/*.cpp: anything but the window.
set(ALLOWED_packaging toolkit walk view panel hints lesson)

string(JOIN "|" ROOM_PATTERN ${ROOMS})
set(INCLUDE_REGEX "^[ \t]*#[ \t]*include[ \t]*\"((${ROOM_PATTERN})/[^\"]*)\"")

set(violations "")
set(violation_count 0)
set(file_count 0)
set(include_count 0)

# Checks one file whose includes fall under the rules of `owner` (a room, or "packaging").
function(check_file path owner)
  file(RELATIVE_PATH shown "${SOURCE_DIR}" "${path}")
  file(READ "${path}" text)
  # Split into lines by hand so line numbers stay right (file(STRINGS) would drop empty lines).
  # Characters that have a meaning inside a CMake list are made harmless first; an include
  # line never holds them.
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE "\\" "/" text "${text}")
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")

  set(line_number 0)
  set(includes ${include_count})
  set(found "${violations}")
  set(count ${violation_count})
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    if(NOT line MATCHES "${INCLUDE_REGEX}")
      continue()
    endif()
    set(target "${CMAKE_MATCH_1}")
    set(room "${CMAKE_MATCH_2}")
    math(EXPR includes "${includes} + 1")
    if(room IN_LIST ALLOWED_${owner})
      continue()
    endif()
    if(room STREQUAL "app")
      set(rule "nothing outside src/app/ includes app/")
    else()
      string(JOIN ", " allowed ${ALLOWED_${owner}})
      set(rule "${owner} may include only ${allowed}")
    endif()
    string(APPEND found "\n  ${shown}:${line_number}: #include \"${target}\" -- ${rule}")
    math(EXPR count "${count} + 1")
  endforeach()

  set(violations "${found}" PARENT_SCOPE)
  set(violation_count ${count} PARENT_SCOPE)
  set(include_count ${includes} PARENT_SCOPE)
endfunction()

if(NOT IS_DIRECTORY "${SOURCE_DIR}/src")
  message(FATAL_ERROR "check_layers: ${SOURCE_DIR}/src is not a directory")
endif()

# A folder under src/ that is not in the table would go unchecked; make it known instead.
file(GLOB room_dirs LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*")
list(SORT room_dirs)
foreach(dir IN LISTS room_dirs)
  if(IS_DIRECTORY "${SOURCE_DIR}/src/${dir}" AND NOT dir IN_LIST ROOMS)
    message(FATAL_ERROR "check_layers: src/${dir}/ is no known room; add it to ROOMS and its "
                        "ALLOWED_ list in tests/check_layers.cmake")
  endif()
endforeach()

foreach(room IN LISTS ROOMS)
  file(GLOB_RECURSE sources LIST_DIRECTORIES false
       "${SOURCE_DIR}/src/${room}/*.h" "${SOURCE_DIR}/src/${room}/*.cpp"
       "${SOURCE_DIR}/src/${room}/*.h.in")
  list(SORT sources)
  foreach(path IN LISTS sources)
    check_file("${path}" ${room})
    math(EXPR file_count "${file_count} + 1")
  endforeach()
endforeach()

file(GLOB packaging_sources LIST_DIRECTORIES false "${SOURCE_DIR}/packaging/*.cpp")
list(SORT packaging_sources)
foreach(path IN LISTS packaging_sources)
  check_file("${path}" packaging)
  math(EXPR file_count "${file_count} + 1")
endforeach()

if(file_count EQUAL 0)
  message(FATAL_ERROR "check_layers: no sources found under ${SOURCE_DIR}/src")
endif()

if(violation_count GREATER 0)
  message(FATAL_ERROR "check_layers: ${violation_count} include(s) cross the layers:"
                      "${violations}\n")
endif()

message(STATUS "check_layers: ${file_count} files, ${include_count} room includes, all within their layers")
