# Sources of the events module.
list(APPEND ENGINE_SOURCES)
