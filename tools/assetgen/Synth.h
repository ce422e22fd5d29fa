#pragma once

#include <vector>

#include "tools/assetgen/Rng.h"

namespace assetgen {

// Mono sound as floats in [-1, 1] at kSampleRate.
using Sound = std::vector<float>;
inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw };

int samplesFor(double seconds);

// A tone gliding exponentially from `from` to `to` Hz over `seconds`, at full level.
Sound tone(double from, double to, double seconds, Wave wave = Wave::Sine, double vibratoHz = 0.0,
           double vibratoDepth = 0.0);
Sound noise(double seconds, Rng& rng);
// A struck bell or chime: inharmonic partials that die away over `seconds`.
Sound bell(double frequency, double seconds);

// Shapes: linear attack, then an exponential fall to -60 dB over `decay` seconds.
void envelope(Sound& sound, double attack, double decay);
// Linear attack, flat sustain, linear release at the end.
void fadeInOut(Sound& sound, double attack, double release);
void gain(Sound& sound, double factor);

// Filters (second-order, from the usual biquad formulas).
void lowpass(Sound& sound, double cutoff, double q = 0.707);
void highpass(Sound& sound, double cutoff, double q = 0.707);
void bandpass(Sound& sound, double centre, double q);

// Adds `source` into `target` from `at` seconds on, growing the target as needed.
void mixAt(Sound& target, const Sound& source, double at, double level = 1.0);
// The same, wrapping past the end back to the start: the target is a loop of fixed length.
void mixLooped(Sound& target, const Sound& source, double at, double level = 1.0);

// Scales to a common loudness (RMS of the audible part) and keeps peaks under full scale, so
// every effect plays at about the same level.
void normaliseLoudness(Sound& sound, double targetRms);
double audibleRms(const Sound& sound);

double noteFrequency(int midiNote);

}  // namespace assetgen
