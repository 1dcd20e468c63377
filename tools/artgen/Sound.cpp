/*
 * Turns a JSON description of one sound into 16-bit samples and writes samples out as a WAV file.
 * Synthesize picks a generator by the "synth" string, fills a buffer of doubles sample by sample,
 * scales it to a fixed peak and converts it to integers. The "loop" kind takes its own path
 * through Loop, which does its own scaling and leaves the ends unfaded so that the clip can
 * repeat. Oscillator phase, filter and noise state are locals of a single call, so equal entries
 * give equal samples.
 */
#include "tools/artgen/Sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace artgen {

namespace {

constexpr double kTau = 6.283185307179586;

// A linear congruential generator: the wraparound of the 32-bit unsigned state is its modulus.
// Each user makes its own instance and so starts from the same seed.
struct Noise {
    uint32_t state = 0x12345678u;
    double Next() {  // -1 .. 1
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits, the least random ones, leaves 24 bits; dividing by 2^23 gives 0
        // to just under 2, shifted here to -1 up to just under 1.
        return (state >> 8) / 8388608.0 - 1.0;
    }
};

// A missing key or a value that is not a number gives the fallback instead of an exception.
double Num(const nlohmann::json& s, const char* key, double fallback) {
    auto it = s.find(key);
    return it != s.end() && it->is_number() ? it->get<double>() : fallback;
}

// Entries that are not numbers are skipped and the later notes move up a place, which also moves
// them earlier in time, since callers start note k at k * step.
std::vector<double> Notes(const nlohmann::json& s) {
    std::vector<double> out;
    if (auto it = s.find("notes"); it != s.end() && it->is_array())
        for (auto& n : *it)
            if (n.is_number()) out.push_back(n.get<double>());
    return out;
}

// A soft bell: a sine with two decaying partials.
double Bell(double f, double t) {
    if (t < 0) return 0;
    // The attack reaches full level after 1/200 s, which avoids a click at the start of the note.
    double env = std::exp(-t * 5.0) * std::min(1.0, t * 200);
    return env * (std::sin(kTau * f * t) + 0.35 * std::sin(kTau * 2 * f * t) * std::exp(-t * 6) +
                  0.15 * std::sin(kTau * 3.01 * f * t) * std::exp(-t * 9));
}

// A brassy tone with a gentle attack, for fanfares.
double Brass(double f, double t, double len) {
    if (t < 0 || t > len) return 0;
    // Rises over the first 25 ms and falls over the last 50 ms, so the note is at zero at both t =
    // 0 and t = len.
    double env = std::min(1.0, t * 40) * std::min(1.0, (len - t) * 20);
    double v = 0;
    for (int h = 1; h <= 5; ++h) v += std::sin(kTau * f * h * t) / (h * h * 0.8);
    return env * v * 0.6;
}

// The tiny starting maximum keeps a silent buffer from dividing by zero.
void Normalise(std::vector<double>& v, double peak) {
    double m = 1e-9;
    for (double x : v) m = std::max(m, std::fabs(x));
    for (double& x : v) x = x / m * peak;
    // Short fades at both ends so no clip starts or stops with a click.
    size_t fade = std::min<size_t>(v.size() / 4, 64);
    // At most 64 samples, about 3 ms, and never over a quarter of the clip, so the two fades
    // cannot overlap. The first and last samples become exactly zero.
    for (size_t i = 0; i < fade; ++i) {
        double k = static_cast<double>(i) / fade;
        v[i] *= k;
        v[v.size() - 1 - i] *= k;
    }
}

std::vector<double> Loop(const nlohmann::json& s) {
    double tempo = Num(s, "tempo", 110);
    double beat = 60.0 / tempo;
    std::vector<std::vector<double>> chords;
    if (auto it = s.find("chords"); it != s.end() && it->is_array())
        for (auto& ch : *it) {
            std::vector<double> notes;
            for (auto& n : ch)
                if (n.is_number()) notes.push_back(n.get<double>());
            // Empty chords are dropped because the code below reads ch[0] and takes a remainder by
            // ch.size().
            if (!notes.empty()) chords.push_back(notes);
        }
    if (chords.empty()) chords.push_back({261.6, 329.6, 392.0});
    const int beatsPerBar = 4;
    double total = chords.size() * beatsPerBar * beat;
    // One bar per chord: the single default chord at tempo 110 lasts 4 * 60 / 110 = 2.18 s, or
    // 48109 samples.
    size_t n = static_cast<size_t>(total * kSampleRate);
    std::vector<double> v(n, 0.0);
    Noise noise;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // The remainder keeps the index valid should rounding put the last sample on the bar after
        // the end.
        size_t bar = static_cast<size_t>(t / (beatsPerBar * beat)) % chords.size();
        const auto& ch = chords[bar];
        double inBar = std::fmod(t, beatsPerBar * beat);
        // Pad: the chord, softly.
        double pad = 0;
        for (double f : ch) pad += std::sin(kTau * f * t) * 0.12 + std::sin(kTau * f * 2.003 * t) * 0.03;
        // Arpeggio in eighth notes over the chord, an octave up.
        double eighth = beat / 2;
        // Runs 0 to 7 within a bar; a three-note chord is played as notes 0, 1, 2, 0, 1, 2, 0, 1.
        int step = static_cast<int>(inBar / eighth);
        double et = std::fmod(inBar, eighth);
        double af = ch[step % ch.size()] * 2;
        double arp = std::sin(kTau * af * t) * std::exp(-et * 8) * 0.22;
        // Bass on each beat, kick on one and three, a light hat on the off-beats.
        double bt = std::fmod(inBar, beat);
        double bass = std::sin(kTau * ch[0] / 2 * t) * std::exp(-bt * 3) * 0.3;
        int beatNo = static_cast<int>(inBar / beat);
        double kick = beatNo % 2 == 0
                          ? std::sin(kTau * (50 + 90 * std::exp(-bt * 30)) * bt) * std::exp(-bt * 12) * 0.45
                          : 0;
        // Shifting by an eighth makes ht zero halfway through each beat, where the 30 ms hat
        // begins.
        double ht = std::fmod(inBar + eighth, beat);
        double hat = ht < 0.03 ? noise.Next() * (1 - ht / 0.03) * 0.08 : 0;
        v[i] = pad + arp + bass + kick + hat;
    }
    // The loop point is seamless: the tail is cross-faded into the head.
    size_t xf = std::min<size_t>(n / 8, kSampleRate / 10);
    for (size_t i = 0; i < xf; ++i) {
        double k = static_cast<double>(i) / xf;
        // Sample 0 becomes exactly v[n - xf], the natural successor of v[n - xf - 1], which is the
        // last sample once the tail is cut off below. Wrapping round therefore continues the same
        // waveform.
        v[i] = v[i] * k + v[n - xf + i] * (1 - k);
    }
    v.resize(n - xf);
    // Scaled here and not through Normalise, whose end fades would put a dip at the loop point.
    double m = 1e-9;
    for (double x : v) m = std::max(m, std::fabs(x));
    for (double& x : v) x = x / m * 0.6;
    return v;
}

}  // namespace

std::vector<int16_t> Synthesize(const nlohmann::json& s) {
    std::string kind = s.value("synth", "blip");
    std::vector<double> v;
    if (kind == "loop") {
        v = Loop(s);
    } else {
        // The lower limit leaves at least 220 samples and keeps the divisions by dur valid.
        double dur = std::clamp(Num(s, "dur", 0.2), 0.01, 10.0);
        size_t n = static_cast<size_t>(dur * kSampleRate);
        v.assign(n, 0.0);
        double f0 = Num(s, "f0", 440), f1 = Num(s, "f1", f0);
        double step = Num(s, "step", 0.1);
        int count = static_cast<int>(Num(s, "count", 1));
        std::vector<double> notes = Notes(s);
        Noise noise;
        double phase = 0, low = 0;
        for (size_t i = 0; i < n; ++i) {
            double t = static_cast<double>(i) / kSampleRate, u = t / dur;
            double x = 0;
            if (kind == "blip" || kind == "sweep") {
                // A geometric glide, even in musical pitch: from 440 to 880 Hz the midpoint is 622
                // Hz, not 660.
                double f = f0 * std::pow(f1 / f0, u);
                // Phase is summed step by step because the frequency changes; sin(f * t) with a
                // moving f would give the wrong pitch.
                phase += kTau * f / kSampleRate;
                double env = kind == "blip" ? std::exp(-u * 5) : std::sin(3.14159 * u);
                x = env * (std::sin(phase) + 0.2 * std::sin(2 * phase));
            } else if (kind == "chime") {
                for (size_t k = 0; k < notes.size(); ++k) x += Bell(notes[k], t - k * step);
            } else if (kind == "fanfare") {
                for (size_t k = 0; k < notes.size(); ++k) {
                    // The last note rings until the clip ends, the others leave a small gap. With
                    // dur 0.6, step 0.1 and three notes the lengths are 0.095, 0.095 and 0.4 s.
                    double len = k + 1 == notes.size() ? dur - k * step : step * 0.95;
                    x += Brass(notes[k], t - k * step, len);
                }
            } else if (kind == "hit") {
                // A thump whose pitch falls fast, under a burst of filtered noise.
                double nz = noise.Next();
                // One-pole low-pass: low moves 35% of the way to each new noise value, and must
                // persist between samples.
                low += (nz - low) * 0.35;
                double body = std::sin(kTau * f0 * t * (1 + 2 * std::exp(-t * 40))) * std::exp(-t * 18);
                double mix = Num(s, "noise", 0.5);
                x = (1 - mix) * body + mix * low * std::exp(-t * (12 / dur));
            } else if (kind == "steps") {
                double k = std::fmod(t, step);
                double nz = noise.Next();
                low += (nz - low) * 0.2;
                int idx = static_cast<int>(t / step);
                x = idx < count ? (low * 0.8 + std::sin(kTau * f0 * k) * 0.6) * std::exp(-k * 40) : 0;
            } else if (kind == "noise_sweep") {
                double nz = noise.Next();
                double cut = (f0 + (f1 - f0) * u) / kSampleRate;
                // The cap at 1 means no filtering; a larger factor would overshoot the input.
                low += (nz - low) * std::min(1.0, cut * 6);
                x = low * std::sin(3.14159 * u);
            } else if (kind == "beep") {
                double k = std::fmod(t, step);
                int idx = static_cast<int>(t / step);
                // Sounds for 60% of each step and ramps down over the last 5 ms: with step 0.1 the
                // ramp runs from 0.055 to 0.06 s.
                x = idx < count && k < step * 0.6
                        ? std::sin(kTau * f0 * t) * std::min(1.0, (step * 0.6 - k) * 200)
                        : 0;
            } else if (kind == "voice") {
                // A buzz through two moving formants, one bump per syllable: a call without words.
                int syll = std::max(1, static_cast<int>(Num(s, "syllables", 1)));
                double sl = dur / syll;
                double k = std::fmod(t, sl) / sl;
                double pitch = f0 * (1.15 - 0.3 * u);
                phase += kTau * pitch / kSampleRate;
                double saw = std::fmod(phase / kTau, 1.0) * 2 - 1;
                // Within a syllable the first formant goes 600, 1000, 600 Hz while the second
                // falls from 2000 to 800 Hz.
                double fa = 600 + 400 * std::sin(3.14159 * k), fb = 1400 + 600 * std::cos(3.14159 * k);
                x = saw * (0.6 * std::sin(kTau * fa * t) + 0.4 * std::sin(kTau * fb * t)) *
                    std::sin(3.14159 * k);
            } else {  // click
                // Unknown kinds end up here as well.
                x = std::sin(kTau * f0 * t) * std::exp(-t * 300) + noise.Next() * std::exp(-t * 500) * 0.3;
            }
            v[i] = x;
        }
        Normalise(v, 0.7);
    }
    std::vector<int16_t> out(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(v[i], -1.0, 1.0) * 32767));
    return out;
}

bool SaveWav(const std::string& path, const std::vector<int16_t>& samples, int rate) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string tmp = path + ".tmp";
    {
        // The inner block closes the stream before the rename. A directory that could not be
        // created shows up here as a failed open.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        // Bytes are put out one at a time, lowest first, so the file is little-endian on every
        // host.
        auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        auto u16 = [&](uint16_t v) {
            f.put(static_cast<char>(v & 0xff));
            f.put(static_cast<char>(v >> 8));
        };
        uint32_t data = static_cast<uint32_t>(samples.size() * 2);
        f.write("RIFF", 4);
        // The RIFF size leaves out its own first 8 bytes: one second at 22050 Hz has 44100 data
        // bytes and gives 44136.
        u32(36 + data);
        f.write("WAVEfmt ", 8);
        u32(16);
        u16(1);  // PCM
        u16(1);  // mono
        u32(static_cast<uint32_t>(rate));
        u32(static_cast<uint32_t>(rate * 2));
        u16(2);
        u16(16);
        f.write("data", 4);
        u32(data);
        for (int16_t s : samples) u16(static_cast<uint16_t>(s));
        if (!f) {
            std::fprintf(stderr, "artgen: cannot write %s\n", tmp.c_str());
            return false;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) std::fprintf(stderr, "artgen: cannot write %s: %s\n", path.c_str(), ec.message().c_str());
    return !ec;
}

}  // namespace artgen
