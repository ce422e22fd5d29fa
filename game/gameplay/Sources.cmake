# Track geometry and the level catalogue need no running engine: tools (the level designer,
# the asset generator) link them as gameplay_tracks without the rest of the game.
add_library(gameplay_tracks STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Bezier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesignedLevels.generated.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelCatalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackBuilder.cpp
)
# Only the engine's header-only math: no engine library.
target_include_directories(gameplay_tracks PUBLIC ${GAMEPLAY_INCLUDE_ROOT} ${PROJECT_SOURCE_DIR})
glintrail_warnings(gameplay_tracks)
# The designer writes its control points as short decimals; their rounding to float is the track.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/DesignedLevels.generated.cpp PROPERTIES
                            COMPILE_OPTIONS -Wno-float-conversion)

# The board: balls, the launcher, the level manager, the game scene and its head-up display, the bots.
list(APPEND GAMEPLAY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AutoPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Ball.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControllerPlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BallInvariants.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardScreens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CasualPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DLinkList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EffectLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayerFunctionBallPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelManagerFunctionBalls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelManagerGiftBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelManagerInsertion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelManagerMotion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Shooter.cpp
)
