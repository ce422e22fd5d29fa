# Sources of the audio module.
list(APPEND ENGINE_SOURCES)
