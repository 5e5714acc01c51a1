# The game's libraries, lowest first, the folders of each and the libraries below each that it
# links: the one table from which CMakeLists.txt makes the targets and check_layers.cmake checks
# the includes. Every folder of game/ belongs to one library.
set(GAME_LIBRARIES game game_feedback game_scene game_demo)

# The game's rules and components, whose folders still use one another.
set(game_FOLDERS game/finish game/flow game/level game/player game/props game/tools game/wall)
set(game_LINKS framework)
# What a run sounds and looks like besides its rules: cues, marks, warnings.
set(game_feedback_FOLDERS game/feedback)
set(game_feedback_LINKS game)
# The authored scene: the objects, templates and values the game is played with.
set(game_scene_FOLDERS game/scene)
set(game_scene_LINKS game_feedback)
# The demo scenes of --demo.
set(game_demo_FOLDERS game/demo)
set(game_demo_LINKS game_scene)

# The game library that `path` (from the source root) belongs to, or "" when none.
function(game_library_of path out)
  foreach(library ${GAME_LIBRARIES})
    foreach(folder ${${library}_FOLDERS})
      string(FIND "${path}" "${folder}/" at)
      if(at EQUAL 0)
        set(${out} ${library} PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()
