# Sources of the platform module.
