# Sources of the platform module.
list(APPEND ENGINE_SOURCES)
