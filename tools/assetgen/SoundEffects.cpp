/*
 * Synthesises short sound effects from tones, noise and bell notes and adds them to the pack as
 * encoded audio. Each builder makes its layers, shapes them with filters and envelopes, and sums
 * them with mixAt, which lengthens the target when a layer runs past its end. The table at the end
 * pairs pack paths with builders, and every result is then faded, brought to one loudness and
 * encoded. Levels inside a builder therefore only set the balance between its layers. Noise comes
 * from fixed seeds, so changing a seed, or the order of draws from one Rng, changes the sound.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/AudioFile.h"
#include "tools/assetgen/Jobs.h"
#include "tools/assetgen/Synth.h"

namespace assetgen {
namespace {

// Every effect is brought to this loudness (about -16 dB full scale, RMS of the audible part).
constexpr double kEffectLoudness = 0.16;
constexpr int kEffectBitRate = 96;

// `note` is a MIDI number, 69 being 440 Hz. The bell brings its own attack and decay, so callers
// mix the result in without an envelope.
Sound chime(int note, double seconds, double level = 1.0)
{
    Sound s = bell(noteFrequency(note), seconds);
    gain(s, level);
    return s;
}

Sound click()
{
    // The 35 ms length leaves room for the 1 ms attack and 30 ms decay below, after which the
    // level is near a thousandth and the cut at the end goes unheard.
    Sound s = tone(2200, 900, 0.035, Wave::Sine);
    envelope(s, 0.001, 0.03);
    Rng rng(1);
    Sound tick = noise(0.01, rng);
    highpass(tick, 3000);
    envelope(tick, 0.0005, 0.008);
    mixAt(s, tick, 0.0, 0.5);
    return s;
}

Sound clickDead()
{
    Sound s = tone(240, 150, 0.22, Wave::Square);
    lowpass(s, 900);
    envelope(s, 0.003, 0.16);
    Sound second = tone(180, 110, 0.25, Wave::Square);
    lowpass(second, 700);
    envelope(second, 0.003, 0.18);
    // The second tone starts while the first still sounds, and mixAt extends the result from 0.22
    // to 0.1 + 0.25 = 0.35 s.
    mixAt(s, second, 0.1, 0.9);
    return s;
}

Sound pathHint()
{
    // Starts empty and grows with each mixAt: the last chime begins at 4 * 0.09 = 0.36 s and ends
    // at 1.06 s, so the 0.9 s shimmer fits inside.
    Sound s;
    const int notes[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i)
        mixAt(s, chime(notes[i], 0.7, 0.7), i * 0.09);
    Sound shimmer = tone(3000, 6000, 0.9, Wave::Sine, 9.0, 0.02);
    envelope(shimmer, 0.2, 0.6);
    mixAt(s, shimmer, 0.0, 0.08);
    return s;
}

Sound rollingIn()
{
    Rng rng(2);
    Sound s = noise(1.6, rng);
    lowpass(s, 380);
    // The clatter of many balls: quick bumps on a rising rumble.
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The level swings between 0.2 and 1.0. The bump rate is the derivative of (9 + 5t)t,
        // which is 9 + 10t: 9 a second at the start, 25 a second at 1.6 s.
        const double clatter = 0.6 + 0.4 * std::sin(2 * M_PI * (9 + 5 * t) * t);
        s[i] = static_cast<float>(s[i] * clatter);
    }
    for (int i = 0; i < 18; ++i) {
        Sound knock = tone(rng.range(500, 900), 300, 0.05, Wave::Sine);
        envelope(knock, 0.001, 0.04);
        // The latest knock starts at 0.05 + 17 * 0.085 + 0.03 = 1.525 s and lasts 0.05 s, so the
        // sound stays 1.6 s long and the closing fade covers knocks and rumble together.
        mixAt(s, knock, 0.05 + i * 0.085 + rng.range(0, 0.03), 0.25);
    }
    fadeInOut(s, 0.5, 0.4);
    return s;
}

Sound shoot()
{
    Sound s = tone(950, 260, 0.16, Wave::Triangle);
    envelope(s, 0.002, 0.14);
    Rng rng(3);
    Sound air = noise(0.14, rng);
    bandpass(air, 2500, 1.2);
    envelope(air, 0.002, 0.1);
    mixAt(s, air, 0.0, 0.8);
    return s;
}

Sound swapBall()
{
    Sound s;
    for (int i = 0; i < 2; ++i) {
        // The blips glide from 600 to 700 Hz and then from 900 to 1100 Hz, the second starting
        // just as the first ends.
        Sound blip = tone(600 + 300 * i, 700 + 400 * i, 0.07, Wave::Triangle);
        envelope(blip, 0.002, 0.06);
        mixAt(s, blip, i * 0.07);
    }
    return s;
}

Sound collision()
{
    // Three layers start together: a filtered noise tick for the contact, a knock near 1 kHz and a
    // lower body. Their envelopes differ in length, so the tick dies first.
    Rng rng(4);
    Sound s = noise(0.08, rng);
    bandpass(s, 2600, 2.0);
    envelope(s, 0.0005, 0.04);
    Sound knock = tone(1250, 1000, 0.09, Wave::Sine);
    envelope(knock, 0.0005, 0.07);
    mixAt(s, knock, 0.0, 0.8);
    Sound body = tone(420, 300, 0.09, Wave::Sine);
    envelope(body, 0.001, 0.06);
    mixAt(s, body, 0.0, 0.5);
    return s;
}

// The clear chime and its combo steps: a major chord that climbs two semitones per step and
// grows brighter.
Sound clearChime(int step)
{
    Sound s;
    // Seven steps are used, 0 to 6, so the root runs from MIDI note 79 to 91. The gap between
    // chord notes shrinks from 35 ms to 17 ms over them; from step 12 on it would be negative and
    // mixAt would start all the notes at once.
    const int root = 79 + 2 * step;
    const int chord[] = {0, 4, 7, 12};
    for (int i = 0; i < 4; ++i)
        mixAt(s, chime(root + chord[i], 0.6 + 0.05 * step, 0.8), i * (0.035 - 0.003 * step));
    Rng rng(10 + static_cast<std::uint64_t>(step));
    Sound sparkle = noise(0.3, rng);
    highpass(sparkle, 6000);
    envelope(sparkle, 0.01, 0.25);
    mixAt(s, sparkle, 0.0, 0.12 + 0.03 * step);
    // Later steps add a bell two octaves above the root, at level 0.40 for step 1 and rising to
    // 0.65 for step 6.
    if (step > 0)
        mixAt(s, chime(root + 24, 0.5, 0.35 + 0.05 * step), 0.14);
    return s;
}

Sound freeze()
{
    Sound s = tone(2400, 1200, 0.9, Wave::Sine, 14.0, 0.03);
    envelope(s, 0.01, 0.8);
    Sound glass = chime(96, 0.8, 0.6);
    mixAt(s, glass, 0.0);
    mixAt(s, chime(91, 0.8, 0.5), 0.12);
    return s;
}

Sound explosion()
{
    Rng rng(5);
    Sound s = noise(1.4, rng);
    lowpass(s, 900);
    envelope(s, 0.004, 1.1);
    Sound boom = tone(90, 35, 1.0, Wave::Sine);
    envelope(boom, 0.004, 0.9);
    mixAt(s, boom, 0.0, 1.2);
    // Drawn from the same generator after the rumble, so the crack is different noise; changing
    // the rumble's length changes the crack too.
    Sound crack = noise(0.08, rng);
    highpass(crack, 2000);
    envelope(crack, 0.001, 0.06);
    mixAt(s, crack, 0.0, 0.6);
    return s;
}

Sound rewind()
{
    Rng rng(6);
    Sound s = noise(0.7, rng);
    bandpass(s, 1500, 1.5);
    // A rising whoosh that cuts off, like a tape run backwards.
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Here t is the fraction of the sound, not seconds. Squared, it gives a quarter of the
        // level at the halfway point and almost full level at the end, where the common fade
        // softens the stop.
        const double t = static_cast<double>(i) / static_cast<double>(s.size());
        s[i] = static_cast<float>(s[i] * t * t);
    }
    Sound chirp = tone(300, 1400, 0.7, Wave::Triangle);
    fadeInOut(chirp, 0.4, 0.05);
    mixAt(s, chirp, 0.0, 0.4);
    return s;
}

Sound rainbow()
{
    Sound s;
    const int scale[] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96};
    // The bound repeats the length of `scale`, so the two must change together.
    for (int i = 0; i < 11; ++i)
        mixAt(s, chime(scale[i], 0.45, 0.6), i * 0.05);
    return s;
}

Sound splash()
{
    Rng rng(7);
    Sound s = noise(0.5, rng);
    lowpass(s, 1800);
    envelope(s, 0.005, 0.35);
    for (int i = 0; i < 7; ++i) {
        const double f = rng.range(500, 1400);
        Sound bubble = tone(f, f * 1.8, 0.06, Wave::Sine);
        envelope(bubble, 0.002, 0.05);
        mixAt(s, bubble, 0.05 + i * 0.06, 0.5);
    }
    return s;
}

Sound slowDown()
{
    Sound s = tone(700, 170, 0.9, Wave::Triangle, 6.0, 0.04);
    lowpass(s, 2000);
    envelope(s, 0.02, 0.85);
    return s;
}

Sound zap()
{
    Rng rng(8);
    Sound s = noise(0.35, rng);
    highpass(s, 1500);
    // Crackle: the noise switched on and off in short random bursts.
    double level = 1.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A new level is drawn every 300 samples and held until the next draw: full when the draw
        // is below 0.6, otherwise 0.15.
        if (i % 300 == 0)
            level = rng.uniform() < 0.6 ? 1.0 : 0.15;
        s[i] = static_cast<float>(s[i] * level);
    }
    envelope(s, 0.002, 0.3);
    Sound buzz = tone(120, 60, 0.3, Wave::Saw);
    envelope(buzz, 0.002, 0.25);
    mixAt(s, buzz, 0.0, 0.5);
    return s;
}

Sound prop()
{
    Sound s = chime(88, 0.5, 0.8);
    mixAt(s, chime(95, 0.6, 0.8), 0.1);
    return s;
}

Sound dropBox()
{
    Sound s = tone(1600, 400, 0.45, Wave::Sine);
    fadeInOut(s, 0.01, 0.05);
    gain(s, 0.5);
    Sound thud = tone(160, 60, 0.2, Wave::Sine);
    envelope(thud, 0.002, 0.15);
    // The thud begins exactly where the 0.45 s falling tone ends, and at more than twice its
    // level.
    mixAt(s, thud, 0.45, 1.2);
    return s;
}

Sound collectBox()
{
    Sound s;
    const int notes[] = {79, 83, 86, 91, 95, 98};
    for (int i = 0; i < 6; ++i)
        mixAt(s, chime(notes[i], 0.5, 0.7), i * 0.055);
    Rng rng(9);
    Sound sparkle = noise(0.6, rng);
    highpass(sparkle, 7000);
    envelope(sparkle, 0.05, 0.5);
    mixAt(s, sparkle, 0.0, 0.15);
    return s;
}

Sound coin()
{
    Sound first = tone(noteFrequency(83), noteFrequency(83), 0.08, Wave::Square);
    lowpass(first, 5000);
    Sound second = tone(noteFrequency(88), noteFrequency(88), 0.35, Wave::Square);
    lowpass(second, 5000);
    envelope(second, 0.001, 0.3);
    Sound s = first;
    // Starting 5 ms before the 80 ms first note ends leaves no gap between the two.
    mixAt(s, second, 0.075);
    return s;
}

Sound addCoin()
{
    Sound s = coin();
    mixAt(s, coin(), 0.11, 0.7);
    Rng rng(11);
    Sound ching = noise(0.3, rng);
    bandpass(ching, 6500, 3.0);
    envelope(ching, 0.002, 0.25);
    mixAt(s, ching, 0.0, 0.6);
    return s;
}

Sound brass(int note, double seconds)
{
    Sound s = tone(noteFrequency(note), noteFrequency(note), seconds, Wave::Saw, 5.0, 0.004);
    // Two saws 0.4% apart beat slowly against each other and sound fuller than one: at 440 Hz the
    // other is at 441.76 Hz, about 1.8 beats a second. Only the first has vibrato.
    Sound detuned = tone(noteFrequency(note) * 1.004, noteFrequency(note) * 1.004, seconds, Wave::Saw);
    mixAt(s, detuned, 0.0, 0.7);
    lowpass(s, 2200);
    // The release is capped at 40% of the note so that short notes keep a body: 0.08 s for a 0.2 s
    // note, 0.3 s for a 1.3 s one.
    fadeInOut(s, 0.02, std::min(0.3, seconds * 0.4));
    return s;
}

Sound win()
{
    Sound s;
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        mixAt(s, brass(notes[i], 0.2), i * 0.14, 0.6);
    // The held chord comes in at 0.6 s, just before the last single note ends at 0.62 s, and the
    // bells start with it.
    for (int note : {72, 76, 79, 84})
        mixAt(s, brass(note, 1.3), 0.6, 0.35);
    for (int i = 0; i < 5; ++i)
        mixAt(s, chime(96 + (i % 2) * 4, 0.6, 0.4), 0.6 + i * 0.12);
    return s;
}

Sound lose()
{
    Sound s;
    const int notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i)
        mixAt(s, brass(notes[i], 0.42), i * 0.45, 0.6);
    Sound last = tone(noteFrequency(64), noteFrequency(62), 1.1, Wave::Saw, 5.5, 0.02);
    lowpass(last, 1500);
    fadeInOut(last, 0.03, 0.5);
    // 1.35 s is the fourth slot of the 0.45 s spacing above, so the long sliding note continues
    // the rhythm.
    mixAt(s, last, 1.35, 0.6);
    return s;
}

// `name` is the path inside the pack. `make` is a std::function so that plain builders and the
// lambdas that bind a chime step fit one table.
struct Effect {
    const char* name;
    std::function<Sound()> make;
};

}  // namespace

void buildSoundEffects(Pack& pack)
{
    // The clear chime's steps run one ahead of the file numbers: clear is step 0, combo is step 1,
    // combo1 is step 2, and so on up to combo5 at step 6.
    const std::vector<Effect> effects = {
        {"sound/click.mp3", click},
        {"sound/clickdead.mp3", clickDead},
        {"sound/pathhint.mp3", pathHint},
        {"sound/rollingin.mp3", rollingIn},
        {"sound/shoot.mp3", shoot},
        {"sound/swapball.mp3", swapBall},
        {"sound/collision.mp3", collision},
        {"sound/clear.mp3", [] { return clearChime(0); }},
        {"sound/combo.mp3", [] { return clearChime(1); }},
        {"sound/combo1.mp3", [] { return clearChime(2); }},
        {"sound/combo2.mp3", [] { return clearChime(3); }},
        {"sound/combo3.mp3", [] { return clearChime(4); }},
        {"sound/combo4.mp3", [] { return clearChime(5); }},
        {"sound/combo5.mp3", [] { return clearChime(6); }},
        {"sound/fbpause.mp3", freeze},
        {"sound/fbback.mp3", rewind},
        {"sound/fbmatchall.mp3", rainbow},
        {"sound/fbdye.mp3", splash},
        {"sound/fbslowdown.mp3", slowDown},
        {"sound/lightning.mp3", zap},
        {"sound/prop.mp3", prop},
        {"sound/dropbox.mp3", dropBox},
        {"sound/collectdropbox.mp3", collectBox},
        {"sound/getcoin.mp3", coin},
        {"sound/addcoin.mp3", addCoin},
        {"sound/win.mp3", win},
        {"sound/lose.mp3", lose},
    };
    for (const Effect& effect : effects) {
        Sound sound = effect.make();
        // A few milliseconds of fade at each end, so no effect starts or stops with a click.
        fadeInOut(sound, 0.001, 0.008);
        // Comes after the fades so that the loudness is measured on the final shape. Scaling
        // leaves the first sample at the zero the fade gave it.
        normaliseLoudness(sound, kEffectLoudness);
        pack.addFile(effect.name, encodeMp3(sound, {}, kEffectBitRate));
    }
    // The one effect the game names as a WAV file is written as one.
    Sound boom = explosion();
    // The same fade and loudness as in the loop above; keep the two in step or this effect will
    // stand out from the others.
    fadeInOut(boom, 0.001, 0.008);
    normaliseLoudness(boom, kEffectLoudness);
    pack.addFile("sound/explosion.wav", encodeWav(boom));
}

}  // namespace assetgen
