// Synthesises Kestrel's eight sound effects and writes them as WAV files:
//   make_sounds <output folder>
// Standard library only. Fixed seeds, so every run writes identical files.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
using Buffer = std::vector<double>;

int samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
double seconds(int index) { return index / static_cast<double>(kRate); }
double from_db(double db) { return std::pow(10.0, db / 20.0); }

// splitmix64: the std:: distributions may differ between standard libraries,
// this gives the same numbers everywhere.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    double uniform() // [0, 1)
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double noise() { return range(-1.0, 1.0); }

private:
    std::uint64_t state_;
};

// Biquad filter, coefficients from the RBJ audio EQ cookbook.
class Biquad {
public:
    void bandpass(double freq, double q) // 0 dB at the centre
    {
        const double w = kTwoPi * freq / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
        set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
    }
    void lowpass(double freq, double q)
    {
        const double w = kTwoPi * freq / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
        set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    }
    void highpass(double freq, double q)
    {
        const double w = kTwoPi * freq / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
        set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    }
    double operator()(double x)
    {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2)
    {
        b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
    }
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// Struck envelope: short raised-cosine rise, then exponential decay.
double perc(double t, double attack, double tau)
{
    if (t < 0)
        return 0;
    if (t < attack)
        return 0.5 - 0.5 * std::cos(kPi * t / attack);
    return std::exp(-(t - attack) / tau);
}

// Held-note envelope: raised-cosine rise, flat until `length`, raised-cosine fall.
double note_env(double t, double attack, double length, double release)
{
    if (t < 0 || t > length + release)
        return 0;
    if (t < attack)
        return 0.5 - 0.5 * std::cos(kPi * t / attack);
    if (t < length)
        return 1;
    return 0.5 + 0.5 * std::cos(kPi * (t - length) / release);
}

// Band-limited oscillators (summed harmonics below max_freq), phase in cycles.
// Summing harmonics avoids the aliasing hiss of naive square/saw waves.
double saw(double phase, double freq, double max_freq)
{
    double s = 0;
    for (int k = 1; k * freq < max_freq; ++k)
        s += std::sin(kTwoPi * k * phase) / k;
    return s * (2 / kPi);
}
double square(double phase, double freq, double max_freq)
{
    double s = 0;
    for (int k = 1; k * freq < max_freq; k += 2)
        s += std::sin(kTwoPi * k * phase) / k;
    return s * (4 / kPi);
}

// A struck bar/bell: sine partials, each with its own level and decay.
struct Partial {
    double ratio, level, tau;
};
void add_bell(Buffer &buf, double start, double freq, double gain, std::initializer_list<Partial> partials,
              double attack = 0.002)
{
    for (int i = samples(start); i < static_cast<int>(buf.size()); ++i) {
        const double t = seconds(i) - start;
        double s = 0;
        for (const Partial &p : partials)
            s += p.level * perc(t, attack, p.tau) * std::sin(kTwoPi * freq * p.ratio * t);
        buf[i] += gain * s;
    }
}

// Removes DC, fades both ends to exactly zero, sets loudness, appends silence.
// Loudness: RMS over the active part to target_rms_db, but peaks never above peak_db.
Buffer finish(Buffer buf, double fade_in, double fade_out, double target_rms_db, double peak_db)
{
    // One-pole DC blocker (about 20 Hz).
    const double r = 1 - kTwoPi * 20 / kRate;
    double prev_x = 0, prev_y = 0;
    for (double &s : buf) {
        const double y = s - prev_x + r * prev_y;
        prev_x = s, prev_y = y, s = y;
    }
    const int n = static_cast<int>(buf.size()), in = samples(fade_in), out = samples(fade_out);
    for (int i = 0; i < in && i < n; ++i)
        buf[i] *= 0.5 - 0.5 * std::cos(kPi * i / in);
    for (int i = 0; i < out && i < n; ++i)
        buf[n - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * i / out);

    double peak = 0;
    for (double s : buf)
        peak = std::max(peak, std::abs(s));
    // Active part: first to last sample within 40 dB of the peak.
    int first = 0, last = n - 1;
    while (first < n && std::abs(buf[first]) < peak * 0.01)
        ++first;
    while (last > first && std::abs(buf[last]) < peak * 0.01)
        --last;
    double sum = 0;
    for (int i = first; i <= last; ++i)
        sum += buf[i] * buf[i];
    const double rms = std::sqrt(sum / std::max(1, last - first + 1));
    const double gain = (peak > 0) ? std::min(from_db(target_rms_db) / rms, from_db(peak_db) / peak) : 0;
    for (double &s : buf)
        s *= gain;

    buf.resize(buf.size() + samples(0.25), 0.0); // the player cuts the last ~170 ms
    return buf;
}

// --- the sounds ---------------------------------------------------------------

// Game starts: rising brass arpeggio G4 C5 E5, then a held C major chord on G5.
Buffer make_start()
{
    struct Note {
        double at, length, freq, level;
    };
    const Note notes[] = {{0.00, 0.09, 392.00, 1.0}, {0.12, 0.09, 523.25, 1.0}, {0.24, 0.09, 659.25, 1.0},
                          {0.36, 0.55, 783.99, 1.0}, {0.36, 0.55, 523.25, 0.45}, {0.36, 0.55, 659.25, 0.45}};
    Buffer buf(samples(1.05));
    for (const Note &note : notes) {
        double phase[2] = {0, 0};
        for (int i = samples(note.at); i < static_cast<int>(buf.size()); ++i) {
            const double t = seconds(i) - note.at;
            const double env = note_env(t, 0.03, note.length, 0.07) * (0.8 + 0.2 * std::exp(-t / 0.08));
            if (env <= 0)
                continue;
            // Vibrato only on the long note, eased in after it settles.
            const double vib = 1 + 0.004 * std::min(1.0, std::max(0.0, (t - 0.15) / 0.2)) * std::sin(kTwoPi * 5.5 * t);
            double s = 0;
            for (int v = 0; v < 2; ++v) { // two slightly detuned players
                const double f = note.freq * (v ? 1.003 : 0.998) * vib;
                phase[v] += f / kRate;
                // Brass: upper harmonics grow faster than the note itself.
                for (int k = 1; k <= 12 && k * f < 16000; ++k)
                    s += std::pow(env, 1 + 0.35 * (k - 1)) / k * std::sin(kTwoPi * k * phase[v]);
            }
            buf[i] += note.level * s;
        }
    }
    return finish(buf, 0.005, 0.02, -18, -1);
}

// Verse box chosen: a soft two-note chime (A5 then E6), bell partials, upper ones die first.
Buffer make_box()
{
    Buffer buf(samples(0.55));
    const auto chime = {Partial{1.0, 1.0, 0.16}, Partial{2.0, 0.35, 0.09}, Partial{3.0, 0.12, 0.05},
                        Partial{4.2, 0.08, 0.03}, Partial{5.4, 0.05, 0.02}};
    add_bell(buf, 0.000, 880.00, 0.8, chime, 0.003);
    add_bell(buf, 0.045, 1318.51, 1.0, chime, 0.003);
    return finish(buf, 0.003, 0.03, -19, -1);
}

// Arrow hits the word: a bright coin-like ding, a quick G6 leaping up to C7.
Buffer make_right()
{
    Buffer buf(samples(0.5));
    const auto ding = {Partial{1.0, 1.0, 0.14}, Partial{2.0, 0.45, 0.07}, Partial{3.0, 0.2, 0.04},
                       Partial{4.16, 0.12, 0.025}, Partial{5.43, 0.06, 0.015}};
    add_bell(buf, 0.000, 1567.98, 0.55, {Partial{1.0, 1.0, 0.03}, Partial{2.0, 0.4, 0.02}});
    add_bell(buf, 0.065, 2093.00, 1.0, ding);
    return finish(buf, 0.003, 0.03, -20, -1);
}

// Arrow misses: noise through a band that sweeps down (the arrow flying past),
// swelling in and fading away.
Buffer make_whik()
{
    Rng rng(11);
    const double length = 0.36, peak_at = 0.35 * length;
    Buffer buf(samples(length));
    Biquad band1, band2;
    for (int i = 0; i < static_cast<int>(buf.size()); ++i) {
        const double t = seconds(i);
        const double centre = 4000 * std::pow(600.0 / 4000, t / length);
        band1.bandpass(centre, 3.0);
        band2.bandpass(centre * 1.15, 3.0);
        const double env = (t < peak_at) ? std::pow(std::sin(0.5 * kPi * t / peak_at), 2)
                                         : std::pow(std::cos(0.5 * kPi * (t - peak_at) / (length - peak_at)), 2);
        buf[i] = env * band2(band1(rng.noise()));
    }
    return finish(buf, 0.005, 0.02, -19, -1);
}

// A woodblock-like tick: a few damped body modes plus a tiny noise click.
void add_tick(Buffer &buf, double at, double freq, double level, double brightness, Rng &rng)
{
    add_bell(buf, at, freq, level,
             {Partial{1.0, 1.0, 0.006}, Partial{2.2, 0.5 * brightness, 0.003}, Partial{3.6, 0.3 * brightness, 0.0015}},
             0.0015);
    Biquad hp;
    hp.highpass(2500 * brightness, 0.7);
    for (int i = samples(at); i < static_cast<int>(buf.size()); ++i)
        buf[i] += level * 0.3 * brightness * hp(perc(seconds(i) - at, 0.0008, 0.001) * rng.noise());
}

// One clock second passes: a soft, low woody tick.
Buffer make_timer()
{
    Rng rng(21);
    Buffer buf(samples(0.05));
    add_tick(buf, 0, 950, 1.0, 1.0, rng);
    // Plays every second, so it stays well below the other sounds.
    return finish(buf, 0.002, 0.01, -24, -10);
}

// One of the last ten seconds: higher, brighter "tick-tick" to sound urgent.
Buffer make_clock2()
{
    Rng rng(22);
    Buffer buf(samples(0.16));
    add_tick(buf, 0.000, 2000, 1.0, 1.6, rng);
    add_tick(buf, 0.085, 1800, 0.65, 1.6, rng);
    return finish(buf, 0.002, 0.015, -21, -5);
}

// Time is up: a harsh buzzer, two beating squares plus a saw, slightly overdriven.
Buffer make_timeout()
{
    const double length = 0.9, max_freq = 6000;
    Buffer buf(samples(length));
    Biquad tame;
    tame.lowpass(4000, 0.707); // keep it harsh but not piercing
    double p1 = 0, p2 = 0, p3 = 0;
    for (int i = 0; i < static_cast<int>(buf.size()); ++i) {
        p1 += 155.0 / kRate, p2 += 158.5 / kRate, p3 += 156.7 / kRate; // ~3.5 Hz beating
        const double raw = 0.45 * square(p1, 155.0, max_freq) + 0.45 * square(p2, 158.5, max_freq) +
                           0.3 * saw(p3, 156.7, max_freq);
        buf[i] = tame(std::tanh(1.5 * raw)) * note_env(seconds(i), 0.01, length - 0.08, 0.08);
    }
    return finish(buf, 0.005, 0.02, -20, -1);
}

// Every word hit: applause. Two dozen clappers, each clapping at an own steady
// rate with jitter; they join during the first half second and drop out over
// the last second, over a soft bed of distant clapping.
Buffer make_applause()
{
    Rng rng(31);
    const double length = 2.6;
    Buffer buf(samples(length));
    for (int c = 0; c < 24; ++c) {
        const double period = rng.range(0.2, 0.4), centre = rng.range(700, 2600), level = rng.range(0.3, 1.0);
        const double stop = rng.range(1.5, length - 0.1);
        for (double t = rng.range(0, 0.5); t < stop; t += period * rng.range(0.85, 1.15)) {
            Biquad hand; // the hand shape sets the pitch of the clap
            hand.bandpass(centre * rng.range(0.9, 1.1), 1.3);
            const double tau = rng.range(0.004, 0.011), gain = level * rng.range(0.6, 1.0);
            const int first = samples(t), count = samples(0.06);
            for (int i = 0; i < count && first + i < static_cast<int>(buf.size()); ++i)
                buf[first + i] += gain * hand(perc(seconds(i), 0.0008, tau) * rng.noise());
        }
    }
    Biquad bed;
    bed.bandpass(1500, 0.6);
    for (int i = 0; i < static_cast<int>(buf.size()); ++i) {
        const double t = seconds(i);
        // Swell in over 0.4 s, fade out over the last 1.1 s.
        const double swell = std::min({1.0, t / 0.4, (length - t) / 1.1});
        buf[i] = (buf[i] + 0.12 * bed(rng.noise())) * swell * swell;
    }
    return finish(buf, 0.01, 0.05, -19, -1);
}

// 16-bit PCM mono RIFF WAVE, every field written byte by byte in little-endian order.
bool write_wav(const std::filesystem::path &path, const Buffer &buf)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    auto put = [&out](std::uint32_t value, int bytes) {
        for (int b = 0; b < bytes; ++b)
            out.put(static_cast<char>((value >> (8 * b)) & 0xFF));
    };
    const std::uint32_t data_bytes = static_cast<std::uint32_t>(buf.size() * 2);
    out.write("RIFF", 4), put(36 + data_bytes, 4), out.write("WAVE", 4);
    out.write("fmt ", 4), put(16, 4), put(1, 2) /* PCM */, put(1, 2) /* mono */;
    put(kRate, 4), put(kRate * 2, 4) /* bytes per second */, put(2, 2) /* block align */, put(16, 2);
    out.write("data", 4), put(data_bytes, 4);
    for (double s : buf) {
        const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)), 2);
    }
    out.close();
    return !out.fail();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::cerr << "usage: make_sounds <output folder>\n";
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        std::cerr << "make_sounds: cannot create folder " << dir.string() << ": " << ec.message() << '\n';
        return 1;
    }
    const struct {
        const char *name;
        Buffer (*make)();
    } sounds[] = {{"start.wav", make_start},     {"box.wav", make_box},       {"right.wav", make_right},
                  {"whik.wav", make_whik},       {"timer.wav", make_timer},   {"clock2.wav", make_clock2},
                  {"timeout.wav", make_timeout}, {"applous.WAV", make_applause}};
    for (const auto &sound : sounds) {
        const std::filesystem::path path = dir / sound.name;
        if (!write_wav(path, sound.make())) {
            std::cerr << "make_sounds: cannot write " << path.string() << '\n';
            return 1;
        }
    }
    return 0;
}
