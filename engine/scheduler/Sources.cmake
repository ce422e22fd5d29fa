# Sources of the scheduler module.
list(APPEND ENGINE_SOURCES)
