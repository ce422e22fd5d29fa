# Sources of the nodes module.
