# Sources of the director module.
list(APPEND ENGINE_SOURCES)
