# Sources of the render module.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AlphaRegions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AssetFailures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BlendFunc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CoverMask.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MotionStreak.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleEmitter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Plist.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Scale9Sprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneDrawer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoftwareCanvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteFrameCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteSheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Texture2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TtfLibrary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextureCache.cpp
)
