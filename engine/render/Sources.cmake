# Sources of the render module.
