# Track geometry and the level catalogue need no running engine: tools (the level designer,
# the asset generator) link them as gameplay_tracks without the rest of the game.
add_library(gameplay_tracks STATIC
  ${CMAKE_CURRENT_LIST_DIR}/track/Bezier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/track/DesignedLevels.generated.cpp
  ${CMAKE_CURRENT_LIST_DIR}/track/LevelCatalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/track/TrackBuilder.cpp
)
# Only the engine's header-only math: no engine library.
target_include_directories(gameplay_tracks PUBLIC ${GAMEPLAY_INCLUDE_ROOT} ${PROJECT_SOURCE_DIR})
glintrail_warnings(gameplay_tracks)
# The designer writes its control points as short decimals; their rounding to float is the track.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/track/DesignedLevels.generated.cpp PROPERTIES
                            COMPILE_OPTIONS -Wno-float-conversion)

# The board: balls, the launcher, the level manager, the game scene and its head-up display, the bots.
list(APPEND GAMEPLAY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/board/Ball.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board/BoardLevel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board/BoardRandom.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board/DLinkList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board/LevelManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board/LevelManagerInsertion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board/LevelManagerMotion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board/Shooter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/powerups/Aim.cpp
  ${CMAKE_CURRENT_LIST_DIR}/powerups/Arrow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/powerups/Backward.cpp
  ${CMAKE_CURRENT_LIST_DIR}/powerups/Bomb.cpp
  ${CMAKE_CURRENT_LIST_DIR}/powerups/Dye.cpp
  ${CMAKE_CURRENT_LIST_DIR}/powerups/Handlers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/powerups/LevelManagerFunctionBalls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/powerups/LevelManagerGiftBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/powerups/Lightning.cpp
  ${CMAKE_CURRENT_LIST_DIR}/powerups/MatchAll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/powerups/Pause.cpp
  ${CMAKE_CURRENT_LIST_DIR}/powerups/PowerUps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/powerups/SameColour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/powerups/SlowDown.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hud/LayerFunctionBallPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene/BoardScreens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene/EffectLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene/GameLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/players/AutoPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/players/CasualPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/players/ControllerPlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/players/KeyboardPlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/players/LauncherTurn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/replays/Replay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/replays/ReplayDeck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/replays/ReplayShelf.cpp
)
