# The engine's libraries, one per layer, and the libraries below each that it links: the one table
# from which CMakeLists.txt makes the targets and check_layers.cmake checks the includes.
# Each folder of engine/ is one library: a file belongs to the library whose FILES (a regex on its
# path from the source root) it matches; it may include files of its own library and of those its
# library links, directly or through them, and nothing else of the engine (nor anything above it).
set(ENGINE_LIBRARIES
  engine engine_window engine_ui engine_mesh engine_render engine_physics engine_audio engine_input
  engine_routines engine_tween engine_platform engine_nrbf engine_core)

# The engine object and the frame, over every subsystem they drive; what framework and game link.
set(engine_FILES "^engine/engine/")
set(engine_LINKS engine_window engine_physics engine_audio engine_routines engine_nrbf)
# The SDL window: pumps the events, asks the renderer to draw the scene and the UI's overlay.
# Its GL context differs between the desktop and a browser (gl_context); its size fits the screen.
set(engine_window_FILES "^engine/window/")
set(engine_window_LINKS engine_ui)
# Canvases, texts, images and buttons; hands the renderer plain quads.
set(engine_ui_FILES "^engine/ui/")
set(engine_ui_LINKS engine_render engine_input)
set(engine_mesh_FILES "^engine/mesh/")
set(engine_mesh_LINKS engine_core)
# Materials, textures, cameras, animators and the GL renderer (and the camera devices' textures).
set(engine_render_FILES "^engine/render/")
set(engine_render_LINKS engine_mesh engine_platform)
set(engine_physics_FILES "^engine/physics/")
set(engine_physics_LINKS engine_mesh)
set(engine_audio_FILES "^engine/audio/")
set(engine_audio_LINKS engine_core)
set(engine_input_FILES "^engine/input/")
set(engine_input_LINKS engine_platform)
set(engine_routines_FILES "^engine/routines/")
set(engine_routines_LINKS engine_tween)
set(engine_tween_FILES "^engine/tween/")
set(engine_tween_LINKS engine_core)
# Files, preferences, analytics, screen, system information.
set(engine_platform_FILES "^engine/platform/")
set(engine_platform_LINKS engine_core)
set(engine_nrbf_FILES "^engine/nrbf/")
set(engine_nrbf_LINKS "")
# Scene objects, components, the scene and its builder, the runtime, time, math, log.
set(engine_core_FILES "^engine/core/")
set(engine_core_LINKS "")

# The library that `path` (from the source root) belongs to, or "" outside the engine.
function(engine_library_of path out)
  foreach(library ${ENGINE_LIBRARIES})
    if(path MATCHES "${${library}_FILES}")
      set(${out} ${library} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# `library` and every engine library it links, directly or through others.
function(engine_library_closure library out)
  set(closure ${library})
  set(queue ${library})
  while(queue)
    list(POP_FRONT queue current)
    foreach(below ${${current}_LINKS})
      if(NOT below IN_LIST closure)
        list(APPEND closure ${below})
        list(APPEND queue ${below})
      endif()
    endforeach()
  endwhile()
  set(${out} ${closure} PARENT_SCOPE)
endfunction()
