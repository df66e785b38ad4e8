# in_scratch_home.sh, which runs every test: the command runs with HOME, the XDG folders and the
# working folder in a new folder of its own, which is gone after it; the command's exit code is
# the wrapper's, so that a failing test still fails.
# The command writes one file, and only into a working folder that is its HOME, so that a broken
# wrapper leaves nothing behind where it runs.
# cmake -DSCRIPT=tests/in_scratch_home.sh -P check_scratch_home.cmake
cmake_minimum_required(VERSION 3.20)
execute_process(
  COMMAND ${SCRIPT} sh -c "printf '%s\\n' \"$HOME\" \"$(pwd -P)\" \"$XDG_CONFIG_HOME\" \"$XDG_DATA_HOME\" \"$KORVANTA_SCRATCH_HOME\"; [ -n \"$HOME\" ] && [ \"$(pwd -P)\" = \"$(cd \"$HOME\" && pwd -P)\" ] && touch planted"
  OUTPUT_VARIABLE seen RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the wrapper ended with ${status}")
endif()
string(STRIP "${seen}" seen)
string(REPLACE "\n" ";" seen "${seen}")
list(LENGTH seen count)
if(NOT count EQUAL 5)
  message(FATAL_ERROR "the command printed: ${seen}")
endif()
list(GET seen 0 home)
list(GET seen 1 work)
list(GET seen 2 config)
list(GET seen 3 data)
list(GET seen 4 named)
file(REAL_PATH "${home}" real_home)
if(NOT real_home STREQUAL work OR NOT named STREQUAL home)
  message(FATAL_ERROR "HOME ${home}, working folder ${work}, named ${named}: not one folder")
endif()
if(home STREQUAL "$ENV{HOME}" OR NOT home MATCHES "/korvanta-test\\.[^/]+$")
  message(FATAL_ERROR "HOME ${home} is not a folder made for the run")
endif()
if(NOT config STREQUAL "${home}/.config" OR NOT data STREQUAL "${home}/.local/share")
  message(FATAL_ERROR "XDG folders ${config} and ${data} lie outside ${home}")
endif()
if(EXISTS "${home}")
  message(FATAL_ERROR "${home} is still there after the run")
endif()

foreach(code 1 3)
  execute_process(COMMAND ${SCRIPT} sh -c "exit ${code}" RESULT_VARIABLE status)
  if(NOT status EQUAL code)
    message(FATAL_ERROR "a command that ended with ${code} made the wrapper end with ${status}")
  endif()
endforeach()
