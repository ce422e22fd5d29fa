/*
 * Creates sounds as float samples at kSampleRate and reshapes them in place. tone, noise and bell
 * make new buffers; filters, envelopes and gain rewrite an existing one, and the mixing functions
 * add one sound into another. Nothing limits the level along the way, so sums may pass 1.0 until
 * normaliseLoudness, which belongs at the end, scales and limits them. Times are in seconds
 * throughout.
 */
#include "tools/assetgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// A second-order filter whose coefficients are already divided by a0.
struct Biquad {
    double b0, b1, b2, a1, a2;

    void run(Sound& sound) const
    {
        // The history starts at silence on each run, so a sound has to be filtered whole;
        // filtering it in pieces would leave a jump at each seam.
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (float& s : sound) {
            const double x = s;
            const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            s = static_cast<float>(y);
        }
    }
};

Biquad design(double frequency, double q, int kind)
{
    // The frequency is capped at 0.45 of the sample rate, short of the half where sin(w) reaches
    // zero and the filter degenerates. `q` must be above zero.
    const double w = 2 * M_PI * std::min(frequency, kSampleRate * 0.45) / kSampleRate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    double b0, b1, b2;
    switch (kind) {
        case 0:  // low pass
            b0 = (1 - c) / 2;
            b1 = 1 - c;
            b2 = (1 - c) / 2;
            break;
        case 1:  // high pass
            b0 = (1 + c) / 2;
            b1 = -(1 + c);
            b2 = (1 + c) / 2;
            break;
        default:  // band pass, 0 dB peak
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            break;
    }
    const double a0 = 1 + alpha;
    // With this scaling the low pass leaves a constant signal unchanged: its numerator sums to 2(1
    // - c), and so does its denominator.
    return {b0 / a0, b1 / a0, b2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

double waveAt(Wave wave, double phase)
{
    // Phase counts cycles, and only its fraction matters. The triangle starts at its peak of 1 and
    // the saw at -1, so both need a fade-in to begin without a step.
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2 * M_PI * p);
        case Wave::Triangle:
            return 4 * std::fabs(p - 0.5) - 1;
        case Wave::Square:
            return p < 0.5 ? 0.8 : -0.8;
        case Wave::Saw:
            return 2 * p - 1;
    }
    return 0;
}

}  // namespace

int samplesFor(double seconds)
{
    // At least one sample, so buffers are never empty and the fades below never divide by zero.
    return std::max(1, static_cast<int>(std::lround(seconds * kSampleRate)));
}

Sound tone(double from, double to, double seconds, Wave wave, double vibratoHz, double vibratoDepth)
{
    Sound out(static_cast<std::size_t>(samplesFor(seconds)));
    double phase = 0.0;
    const double ratio = to / from;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The pitch glides by equal ratios in equal times: from 3000 to 6000 Hz it passes about
        // 4243 Hz halfway, not 4500. `from` and `to` must be above zero.
        double f = from * std::pow(ratio, t / seconds);
        if (vibratoHz > 0)
            f *= 1.0 + vibratoDepth * std::sin(2 * M_PI * vibratoHz * t);
        out[i] = static_cast<float>(waveAt(wave, phase));
        // Adding up the phase, instead of computing it from t, keeps the wave continuous while the
        // frequency changes.
        phase += f / kSampleRate;
    }
    return out;
}

Sound noise(double seconds, Rng& rng)
{
    Sound out(static_cast<std::size_t>(samplesFor(seconds)));
    for (float& s : out)
        s = static_cast<float>(rng.range(-1, 1));
    return out;
}

Sound bell(double frequency, double seconds)
{
    Sound out(static_cast<std::size_t>(samplesFor(seconds)));
    // Each row holds a frequency ratio, a level and a share of the decay time. The ratios from
    // 2.76 up are not whole multiples, which gives the metallic colour, and higher partials die
    // sooner.
    const double partials[][3] = {
        {1.0, 1.0, 1.0}, {2.0, 0.5, 0.6}, {2.76, 0.3, 0.45}, {5.4, 0.15, 0.25}, {8.93, 0.06, 0.15}};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double v = 0;
        for (const auto& p : partials) {
            // exp(-6.9) is about 0.001, so the fundamental is down 60 dB at `seconds` and the 5.4
            // partial already at a quarter of that.
            v += p[1] * std::sin(2 * M_PI * frequency * p[0] * t) * std::exp(-t * 6.9 / (seconds * p[2]));
        }
        const double attack = std::min(1.0, t / 0.003);
        // The partial levels sum to 2.01, so halving keeps the peak near 1.
        out[i] = static_cast<float>(v * attack * 0.5);
    }
    return out;
}

void envelope(Sound& sound, double attack, double decay)
{
    const int attackSamples = samplesFor(attack);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // `decay` is the time after the attack in which the level falls to about a thousandth.
        // With attack 0.002 and decay 0.1 that point is 0.102 s, so a sound cut well before it
        // ends abruptly.
        double level = std::exp(-6.9 * std::max(0.0, t - attack) / decay);
        if (static_cast<int>(i) < attackSamples)
            level *= static_cast<double>(i) / attackSamples;
        sound[i] = static_cast<float>(sound[i] * level);
    }
}

void fadeInOut(Sound& sound, double attack, double release)
{
    const std::size_t a = static_cast<std::size_t>(samplesFor(attack));
    const std::size_t r = static_cast<std::size_t>(samplesFor(release));
    for (std::size_t i = 0; i < sound.size(); ++i) {
        double level = 1.0;
        if (i < a)
            level = static_cast<double>(i) / static_cast<double>(a);
        // Written as a sum because the sizes are unsigned: `sound.size() - r` would wrap when the
        // release is longer than the sound. Where the fades overlap, the lower level wins.
        if (i + r > sound.size())
            level = std::min(level, static_cast<double>(sound.size() - i) / static_cast<double>(r));
        sound[i] = static_cast<float>(sound[i] * level);
    }
}

void gain(Sound& sound, double factor)
{
    for (float& s : sound)
        s = static_cast<float>(s * factor);
}

void lowpass(Sound& sound, double cutoff, double q)
{
    design(cutoff, q, 0).run(sound);
}
void highpass(Sound& sound, double cutoff, double q)
{
    design(cutoff, q, 1).run(sound);
}
void bandpass(Sound& sound, double centre, double q)
{
    design(centre, q, 2).run(sound);
}

void mixAt(Sound& target, const Sound& source, double at, double level)
{
    // Times before zero are moved to the start. The target grows with silence as needed, and
    // `source` must be a different Sound because that growth would change it too.
    const std::size_t start = static_cast<std::size_t>(std::max(0, static_cast<int>(std::lround(at * kSampleRate))));
    if (target.size() < start + source.size())
        target.resize(start + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i)
        target[start + i] += static_cast<float>(source[i] * level);
}

void mixLooped(Sound& target, const Sound& source, double at, double level)
{
    const std::size_t start = static_cast<std::size_t>(std::lround(at * kSampleRate));
    for (std::size_t i = 0; i < source.size(); ++i) {
        // The target keeps its length and the tail wraps to its start: with 1000 samples, a
        // 300-sample source placed at 900 puts its last 200 at 0 to 199. The target must not be
        // empty.
        target[(start + i) % target.size()] += static_cast<float>(source[i] * level);
    }
}

double audibleRms(const Sound& sound)
{
    // Only the part within 30 dB of the peak counts, so long quiet tails do not pull it down.
    float peak = 0.0f;
    for (float s : sound)
        peak = std::max(peak, std::fabs(s));
    // 0.0316 is 10^(-30/20), the factor for 30 dB below the peak.
    const double gate = peak * 0.0316;
    double sum = 0.0;
    std::size_t count = 0;
    constexpr std::size_t kWindow = 1024;
    for (std::size_t start = 0; start < sound.size(); start += kWindow) {
        const std::size_t end = std::min(sound.size(), start + kWindow);
        double window = 0.0;
        for (std::size_t i = start; i < end; ++i)
            window += static_cast<double>(sound[i]) * sound[i];
        // Divides by the real window length because the last window may be shorter than 1024.
        if (std::sqrt(window / static_cast<double>(end - start)) >= gate) {
            sum += window;
            count += end - start;
        }
    }
    return count ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

void normaliseLoudness(Sound& sound, double targetRms)
{
    const double rms = audibleRms(sound);
    // Silent or empty sounds stay as they are, since there is no level to scale from.
    if (rms <= 0.0)
        return;
    gain(sound, targetRms / rms);
    // A soft limiter above 0.7 keeps the peaks, and the encoder's overshoot, below full scale.
    for (float& s : sound) {
        // Up to 0.7 samples pass unchanged; above, they bend smoothly towards 0.9 and never exceed
        // it: 0.9 becomes 0.7 + 0.2 * tanh(1), about 0.852. Loud peaks thus end lower, and the
        // final loudness may fall slightly short of the target.
        const double x = s;
        const double a = std::fabs(x);
        if (a > 0.7)
            s = static_cast<float>((x > 0 ? 1 : -1) * (0.7 + 0.2 * std::tanh((a - 0.7) / 0.2)));
    }
}

double noteFrequency(int midiNote)
{
    // Twelve semitones double the frequency: note 69 gives 440 Hz and note 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

}  // namespace assetgen
