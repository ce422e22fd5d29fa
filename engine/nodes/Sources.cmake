# Sources of the nodes module.
list(APPEND ENGINE_SOURCES)
