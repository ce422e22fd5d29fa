# Sources of the backends module.
list(APPEND ENGINE_SOURCES)
