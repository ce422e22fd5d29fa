# Screens: loading, the menus, the result screen, the pause overlay and the shop.
list(APPEND SCREENS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Backdrop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Decorations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControlsLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyChallenge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControlsList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSceneLink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HighScoreLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayerLoading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayerThemeSelect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayerWelcome.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelSelectLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainMenuBackground.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NextLevelLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PauseLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuitBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenKit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShakeAction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreNotice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VolumeSlider.cpp
)
