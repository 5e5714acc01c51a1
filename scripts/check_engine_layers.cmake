cmake_minimum_required(VERSION 3.25)
# Rejects an include from a lower engine layer into a higher one: cmake -DROOT=<source dir> -P this.
# Layers, lowest first (a file may include its own layer and those below):
#   0 core (objects, scene, components, math), nrbf   1 platform services
#   2 tweens, routines   3 meshes   4 physics, audio, input   5 render (and the camera texture)
#   6 ui   7 the window   8 the engine object and the frame (core/engine.*, core/frame.cpp)
# DEBTS lists the includes that still point upward; the list may only shrink.
set(LAYERS
  "engine/core/engine\\.|engine/core/frame\\.cpp=8"
  "engine/platform/window\\.=7"
  "engine/ui/=6"
  "engine/platform/camera_texture\\.=5"
  "engine/render/mesh\\.=3"
  "engine/render/=5"
  "engine/physics/|engine/audio/|engine/input/=4"
  "engine/routines/|engine/tween/=2"
  "engine/platform/=1"
  "engine/core/|engine/nrbf/=0")
set(DEBTS
  # The renderer still draws the UI's classes itself.
  "engine/render/gl/gl_renderer.cpp>engine/ui/font.h"
  "engine/render/gl/gl_renderer.cpp>engine/ui/image.h"
  "engine/render/gl/gl_renderer.cpp>engine/ui/raw_image.h"
  "engine/render/gl/gl_renderer.cpp>engine/ui/text.h"
  "engine/render/gl/gl_renderer.cpp>engine/ui/text_3d.h"
  "engine/render/gl/gl_renderer.cpp>engine/ui/ui_draw_list.h"
  "engine/render/gl/gl_renderer.cpp>engine/ui/ui_rect.h"
  "engine/render/gl/gl_resources.cpp>engine/ui/font.h")

function(layer_of path out)
  foreach(entry ${LAYERS})
    string(REGEX MATCH "^(.*)=([0-9]+)$" _ "${entry}")
    set(pattern "${CMAKE_MATCH_1}")
    set(layer "${CMAKE_MATCH_2}")
    if(path MATCHES "^(${pattern})")
      set(${out} ${layer} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/engine/*.h ${ROOT}/engine/*.cpp)
set(failures "")
foreach(file ${files})
  layer_of(${file} from)
  file(STRINGS ${ROOT}/${file} includes REGEX "^#include \"engine/")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" target "${line}")
    layer_of(${target} to)
    if(to GREATER from AND NOT "${file}>${target}" IN_LIST DEBTS)
      string(APPEND failures "  ${file} (layer ${from}) includes ${target} (layer ${to})\n")
    endif()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "An engine file includes a higher engine layer:\n${failures}")
endif()
