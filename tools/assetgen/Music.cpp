/*
 * Composes three songs from short pattern tables, renders them as stereo loops and stores them in
 * the pack as MP3 files. Each song goes through writeSong, which has render mix drums, bass, pads
 * and the lead from compose bar by bar into a Loop, then levels, limits and encodes the two
 * channels. Chance enters through generators seeded from the song, so the order of random draws is
 * part of the result.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/AudioFile.h"
#include "tools/assetgen/Jobs.h"
#include "tools/assetgen/Synth.h"

namespace assetgen {
namespace {

// Music sits a little under the effects so that they carry over it.
constexpr double kMusicLoudness = 0.12;
constexpr int kMusicBitRate = 128;

struct Chord {
    int root;  // MIDI note of the bass
    bool minor;
};

// The pattern strings are indexed without a length check, so drums needs 16 characters, and bass
// and rhythm need 8 each. The same patterns are played in each bar, while the chord changes.
struct Song {
    double bpm;
    std::vector<Chord> bars;  // one chord per bar
    int melodyOctave;         // added to the chord root for the lead
    const char* drums;        // 16 steps per bar: k kick, s snare, h hat, x kick and hat, o snare and hat
    const char* bass;         // 8 steps per bar: r root, f fifth, o octave, - rest
    // An x starts a note and each dash after it holds that note one step longer.
    const char* rhythm;       // 8 steps per bar: where the lead plays
    bool bellLead;
    double swing;
    std::uint64_t seed;
};

// A stereo loop; every note is mixed in with wrap-around, so tails that run past the end
// sound at the start and the loop joins without a click.
struct Loop {
    Sound left;
    Sound right;

    // The right channel takes its length from the left, which works because members are
    // initialised in the order they are declared; left has to stay first.
    explicit Loop(double seconds) : left(static_cast<std::size_t>(samplesFor(seconds))), right(left.size()) {}

    // Equal power panning: the squares of the two gains add up to the square of the level, so a
    // sound stays about as loud wherever it sits. Pan runs from -1 for left to 1 for right and
    // must stay in that range for the square roots. A pan of 0.6 gives factors of about 0.45 and
    // 0.89.
    void add(const Sound& sound, double at, double level, double pan)
    {
        const double l = level * std::sqrt(0.5 * (1.0 - pan));
        const double r = level * std::sqrt(0.5 * (1.0 + pan));
        mixLooped(left, sound, at, l);
        mixLooped(right, sound, at, r);
    }
};

Sound kick()
{
    Sound s = tone(140, 42, 0.32, Wave::Sine);
    envelope(s, 0.001, 0.3);
    return s;
}

// Filtered noise makes the rattle and a short falling sine adds the body of the drum. The
// generator is passed by reference and moves on, so successive hits differ.
Sound snare(Rng& rng)
{
    Sound s = noise(0.2, rng);
    bandpass(s, 1900, 0.7);
    envelope(s, 0.001, 0.15);
    Sound body = tone(210, 160, 0.1, Wave::Sine);
    envelope(body, 0.001, 0.08);
    mixAt(s, body, 0.0, 0.8);
    return s;
}

Sound hat(Rng& rng)
{
    Sound s = noise(0.05, rng);
    highpass(s, 8000);
    envelope(s, 0.0005, 0.035);
    return s;
}

Sound bassNote(int note, double seconds)
{
    const double f = noteFrequency(note);
    Sound s = tone(f, f, seconds, Wave::Saw);
    Sound sub = tone(f, f, seconds, Wave::Sine);
    mixAt(s, sub, 0.0, 0.8);
    lowpass(s, 650, 0.9);
    // The fade is shortened for notes under about 0.17 seconds, so that it takes up no more than
    // three tenths of them.
    fadeInOut(s, 0.005, std::min(0.05, seconds * 0.3));
    return s;
}

// Two voices 0.3 percent apart beat slowly against each other, which keeps the held chord moving.
// The detune factor lets the caller make slightly different copies for the two sides.
Sound padNote(int note, double seconds, double detune)
{
    const double f = noteFrequency(note) * detune;
    Sound s = tone(f, f, seconds, Wave::Saw);
    Sound second = tone(f * 1.003, f * 1.003, seconds, Wave::Triangle);
    mixAt(s, second, 0.0, 0.8);
    lowpass(s, 1400);
    fadeInOut(s, 0.12, 0.25);
    return s;
}

Sound leadNote(int note, double seconds, bool bellLike)
{
    if (bellLike)
        return bell(noteFrequency(note), std::max(0.4, seconds * 2.0));
    const double f = noteFrequency(note);
    Sound s = tone(f, f, seconds, Wave::Square, 5.5, 0.006);
    lowpass(s, 3200);
    envelope(s, 0.01, std::max(0.15, seconds * 1.4));
    fadeInOut(s, 0.005, 0.03);
    return s;
}

// Gives root, third, fifth and upper octave in semitones. The minor chord on 45 with an octave of
// 24 gives 69, 72, 76 and 81.
std::vector<int> chordTones(const Chord& chord, int octave)
{
    const int third = chord.minor ? 3 : 4;
    return {chord.root + octave, chord.root + octave + third, chord.root + octave + 7, chord.root + octave + 12};
}

// Lead line: chord tones that move by small steps, the first half of the song's phrase repeated
// in the second half with a new ending.
std::vector<std::vector<int>> compose(const Song& song)
{
    Rng rng(song.seed);
    // A value of -1 marks a step where no note starts, and render skips negative notes.
    std::vector<std::vector<int>> melody(song.bars.size(), std::vector<int>(8, -1));
    int previous = chordTones(song.bars[0], song.melodyOctave)[0];
    const std::size_t half = song.bars.size() / 2;
    for (std::size_t bar = 0; bar < song.bars.size(); ++bar) {
        // A bar is copied when its root matches the bar half a song earlier, except for the last
        // bar, which gets a new ending. In the menu song bars 4 to 6 copy bars 0 to 2 and bar 7 is
        // composed anew; in the gameplay song, counting from 0, bar 14 is the one that matches,
        // with bar 6.
        const bool repeat =
            bar >= half && bar + 1 < song.bars.size() && song.bars[bar].root == song.bars[bar - half].root;
        for (int step = 0; step < 8; ++step) {
            if (song.rhythm[step] != 'x')
                continue;
            if (repeat) {
                melody[bar][static_cast<std::size_t>(step)] = melody[bar - half][static_cast<std::size_t>(step)];
                // Copied notes leave the previous note untouched, so the next new bar moves on
                // from the last note that was composed.
                continue;
            }
            const std::vector<int> tones = chordTones(song.bars[bar], song.melodyOctave);
            int best = tones[0];
            double bestScore = 1e9;
            for (int t : tones) {
                for (int shift : {-12, 0}) {
                    const int candidate = t + shift;
                    // The score is the distance in semitones plus a random 0 to 6, so near notes
                    // are favoured without the line becoming predictable. From 72 on a C major
                    // chord, 76 scores from 4 and 67 from 5, so either may win. The previous note
                    // itself is ruled out, which keeps newly composed notes from repeating at
                    // once.
                    const double score = std::abs(candidate - previous) + rng.range(0, 6);
                    if (score < bestScore && candidate != previous) {
                        bestScore = score;
                        best = candidate;
                    }
                }
            }
            melody[bar][static_cast<std::size_t>(step)] = best;
            previous = best;
        }
    }
    return melody;
}

// The tempo fixes all times: at 150 beats a minute a beat lasts 0.4 seconds, a bar 1.6, and the
// eight bars of the urgent song 12.8.
Loop render(const Song& song)
{
    const double beat = 60.0 / song.bpm;
    const double barLength = beat * 4;
    Loop loop(barLength * static_cast<double>(song.bars.size()));
    // The drum noise has a generator separate from the melody's, so a change to the drums leaves
    // the tune as it was.
    Rng rng(song.seed * 31 + 7);
    // The kick has no random part, so one rendering serves all its hits, while snares and hats are
    // made anew for each.
    const Sound kickSound = kick();
    const std::vector<std::vector<int>> melody = compose(song);

    for (std::size_t bar = 0; bar < song.bars.size(); ++bar) {
        const double barStart = barLength * static_cast<double>(bar);
        const Chord& chord = song.bars[bar];
        for (int step = 0; step < 16; ++step) {
            // Odd sixteenths are delayed by a share of a step. At 112 beats a minute a step is
            // about 0.134 seconds, so a swing of 0.15 makes them 0.02 seconds late.
            const double swing = (step % 2) ? song.swing * beat / 4 : 0.0;
            const double at = barStart + step * beat / 4 + swing;
            const char d = song.drums[step];
            if (d == 'k' || d == 'x')
                loop.add(kickSound, at, 0.9, 0.0);
            if (d == 's' || d == 'o')
                loop.add(snare(rng), at, 0.5, 0.1);
            if (d == 'h' || d == 'x' || d == 'o')
                loop.add(hat(rng), at, 0.22, 0.35);
        }
        for (int step = 0; step < 8; ++step) {
            const char b = song.bass[step];
            if (b == '-')
                continue;
            // The bass sits an octave below the chord root: for a root of 45, r plays 33, f plays
            // 40 and o plays 45.
            const int note = chord.root - 12 + (b == 'f' ? 7 : b == 'o' ? 12 : 0);
            loop.add(bassNote(note, beat / 2 * 0.9), barStart + step * beat / 2, 0.5, 0.0);
        }
        for (int tone : chordTones(chord, 12)) {
            // Each chord tone is played twice, slightly flat on the left and slightly sharp on the
            // right, which makes the pad sound wide.
            loop.add(padNote(tone, barLength, 0.998), barStart, 0.09, -0.6);
            loop.add(padNote(tone, barLength, 1.002), barStart, 0.09, 0.6);
        }
        for (int step = 0; step < 8; ++step) {
            const int note = melody[bar][static_cast<std::size_t>(step)];
            if (note < 0)
                continue;
            // Counts the dashes after the note but stops at the end of the bar, so held notes do
            // not cross into the next. The pattern x--x-x-- gives lengths of 3, 2 and 3 steps.
            int length = 1;
            while (step + length < 8 && song.rhythm[step + length] == '-')
                ++length;
            loop.add(leadNote(note, beat / 2 * length, song.bellLead), barStart + step * beat / 2, 0.3, -0.15);
        }
    }
    return loop;
}

void writeSong(Pack& pack, const char* name, const Song& song)
{
    Loop loop = render(song);
    // Loudness from both channels together, the same gain on each.
    Sound both = loop.left;
    both.insert(both.end(), loop.right.begin(), loop.right.end());
    const double rms = audibleRms(both);
    // A silent song is left as it is, since its zero loudness cannot be divided by.
    if (rms > 0) {
        gain(loop.left, kMusicLoudness / rms);
        gain(loop.right, kMusicLoudness / rms);
    }
    // Soft limiting: quiet samples pass almost unchanged, a sample of 1.0 comes out near 0.73, and
    // nothing exceeds 1 / 1.1, about 0.91. It bends the signal according to its level, so it has
    // to come after the gain.
    for (Sound* channel : {&loop.left, &loop.right}) {
        for (float& s : *channel)
            s = static_cast<float>(std::tanh(s * 1.1) / 1.1);
    }
    pack.addFile(name, encodeMp3(loop.left, loop.right, kMusicBitRate));
}

}  // namespace

// The braces fill Song by position, so adding or reordering its fields means changing all three
// lists here.
void buildMusic(Pack& pack)
{
    // C major, bright and bouncy: the main menu.
    writeSong(pack, "sound/bg_welcome.mp3",
              {112,
               {{48, false}, {45, true}, {41, false}, {43, false}, {48, false}, {45, true}, {41, false}, {43, false}},
               24,
               "k-h-s-h-k-hks-h-",
               "r-f-o-f-",
               "x-xxx-x-",
               true,
               0.15,
               21});
    // B minor to D, steady and unobtrusive under play.
    writeSong(pack, "sound/bg_gameplay.mp3",
              {100,
               {{47, true},
                {43, false},
                {50, false},
                {45, false},
                {47, true},
                {43, false},
                {50, false},
                {45, false},
                {43, false},
                {45, false},
                {47, true},
                {42, true},
                {43, false},
                {45, false},
                {50, false},
                {45, false}},
               24,
               "k-h-o-h-k-hko-h-",
               "r-r-f-o-",
               "x--x-x--",
               false,
               0.1,
               34});
    // A minor, fast and pressing: the chain is near the hole.
    writeSong(pack, "sound/bgurgent.mp3",
              {150,
               {{45, true}, {41, false}, {43, false}, {40, false}, {45, true}, {41, false}, {43, false}, {40, false}},
               24,
               "xhhhohhhxhxhohho",
               "rrorrfro",
               "xxx-xx-x",
               false,
               0.0,
               55});
}

}  // namespace assetgen
