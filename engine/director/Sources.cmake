# Sources of the director module.
