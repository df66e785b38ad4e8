# Shows that check_layers.cmake catches includes that cross the layers, and only those:
#   cmake -DWORK_DIR=<scratch dir> -P tests/check_layers_planted.cmake
#
# tests/layers_fixture/ is a tiny source tree with one file per room. Four of its includes,
# each marked "// planted", break a different rule: toolkit reaching up (in a .h.in, written
# with spaces inside the directive), walk reaching up to the view, hints reaching sideways to
# the panel, and packaging reaching the window. The check must fail on the tree as it is and
# name each of those lines; with the planted lines cut out, the same tree must pass.

cmake_minimum_required(VERSION 3.25)

if(NOT WORK_DIR)
  message(FATAL_ERROR "check_layers_planted: pass a scratch directory, -DWORK_DIR=<dir>")
endif()

set(CHECK "${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake")
set(FIXTURE "${CMAKE_CURRENT_LIST_DIR}/layers_fixture")

# What the check must report for the planted tree: file:line and the include.
set(EXPECTED
    "src/toolkit/c.h.in:4: #include \"walk/a.h\""
    "src/walk/a.h:5: #include \"view/b.h\""
    "src/hints/e.h:4: #include \"panel/f.h\""
    "packaging/p.cpp:3: #include \"app/d.h\"")

function(run_check tree result_var output_var)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${tree}" -P "${CHECK}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result_var} "${result}" PARENT_SCOPE)
  set(${output_var} "${out}${err}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(COPY "${FIXTURE}/" DESTINATION "${WORK_DIR}/planted")
file(COPY "${FIXTURE}/" DESTINATION "${WORK_DIR}/clean")

# The planted tree: the check fails and names every planted line.
run_check("${WORK_DIR}/planted" result output)
if(result EQUAL 0)
  message(FATAL_ERROR "check_layers passed a tree with planted includes:\n${output}")
endif()
set(missing "")
foreach(line IN LISTS EXPECTED)
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    string(APPEND missing "\n  ${line}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "check_layers failed but did not name:${missing}\nIts output:\n${output}")
endif()
list(LENGTH EXPECTED expected_count)
if(NOT output MATCHES "check_layers: ${expected_count} include\\(s\\) cross the layers")
  message(FATAL_ERROR "check_layers reported other than the ${expected_count} planted includes:\n${output}")
endif()

# The clean tree: the same files without the planted lines pass, allowed includes and all.
file(GLOB_RECURSE clean_files LIST_DIRECTORIES false "${WORK_DIR}/clean/*")
set(cut 0)
foreach(path IN LISTS clean_files)
  file(READ "${path}" text)
  string(REGEX REPLACE "[^\n]*// planted[^\n]*\n" "" stripped "${text}")
  if(NOT stripped STREQUAL text)
    file(WRITE "${path}" "${stripped}")
    math(EXPR cut "${cut} + 1")
  endif()
endforeach()
if(NOT cut EQUAL expected_count)
  message(FATAL_ERROR "expected ${expected_count} files with planted lines in the fixture, cut ${cut}")
endif()
run_check("${WORK_DIR}/clean" result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "check_layers failed on the fixture without its planted lines:\n${output}")
endif()
# Every fixture file is read, and only the 13 quoted includes of a room count: not
# <view/not_quoted.h>, not the include in a comment in walk/a.h.
list(LENGTH clean_files file_count)
if(NOT output MATCHES "check_layers: ${file_count} files, 13 room includes, all within their layers")
  message(FATAL_ERROR "check_layers did not read the clean fixture as expected:\n${output}")
endif()

message(STATUS "check_layers_planted: all ${expected_count} planted includes caught; the clean tree passes")
