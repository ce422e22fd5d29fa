# The SDL2 desktop backend: window, renderer, input and audio.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MixerLibrary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlAudioBackend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlGameControllers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlInput.cpp
)
