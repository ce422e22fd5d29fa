# Sources of the actions module.
