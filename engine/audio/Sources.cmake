# Sources of the audio module.
