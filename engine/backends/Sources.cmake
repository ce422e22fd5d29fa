# Sources of the backends module.
