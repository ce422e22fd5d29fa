# Sources of the events module.
