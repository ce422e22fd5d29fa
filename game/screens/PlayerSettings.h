#pragma once

// The player's choices of the settings panel: music and effects volume, colour symbols on the
// balls, fullscreen and vsync. Each is kept in the settings store (fullscreen where the host
// remembers its window) and applied the moment it changes. Main thread only.
class PlayerSettings {
public:
    static constexpr const char* kMusicVolumeKey = "music-volume";
    static constexpr const char* kEffectsVolumeKey = "effects-volume";
    static constexpr const char* kColourSymbolsKey = "colour-symbols";
    static constexpr const char* kVsyncKey = "vsync";

    // Reads the stored choices and applies them, at every launch; a request of the last run
    // to show the symbols ends here.
    static void load();

    // 0 .. 1; the mute switches stay as they are.
    static float musicVolume();
    static void setMusicVolume(float volume);
    static float effectsVolume();
    static void setEffectsVolume(float volume);

    // Whether the balls wear their colour symbols now; the stored choice unless this run asked
    // for them.
    static bool colourSymbols();
    static void setColourSymbols(bool on);
    // On for this run only (the command line), whatever is stored.
    static void showColourSymbolsForThisRun();

    // The host's window: false and ignored without one.
    static bool fullscreen();
    static void setFullscreen(bool on);
    static bool vsync();
    static void setVsync(bool on);
};
