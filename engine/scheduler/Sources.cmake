# Sources of the scheduler module.
