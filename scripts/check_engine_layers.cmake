cmake_minimum_required(VERSION 3.25)
# Rejects an engine include that goes against the libraries' links (scripts/engine_libraries.cmake):
# a file may include its own library and those its library links, so nothing lower includes
# anything higher. cmake -DROOT=<source dir> [-DSTAMP=<file written on success>] -P this.
include(${CMAKE_CURRENT_LIST_DIR}/engine_libraries.cmake)

foreach(library ${ENGINE_LIBRARIES})
  engine_library_closure(${library} ${library}_REACH)
endforeach()

file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/engine/*.h ${ROOT}/engine/*.cpp)
set(failures "")
foreach(file ${files})
  engine_library_of(${file} from)
  file(STRINGS ${ROOT}/${file} includes REGEX "^#include \"engine/")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" target "${line}")
    engine_library_of(${target} to)
    if(NOT to IN_LIST ${from}_REACH)
      string(APPEND failures "  ${file} (${from}) includes ${target} (${to}), which ${from} does not link\n")
    endif()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "An engine file includes a library that its own does not link:\n${failures}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
