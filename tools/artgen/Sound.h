#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace artgen {

constexpr int kSampleRate = 22050;

// Mono samples for one manifest sound, by its "synth" kind (blip, sweep, chime, fanfare, hit,
// steps, noise_sweep, beep, voice, click, loop). Deterministic: the noise is a fixed sequence.
std::vector<int16_t> Synthesize(const nlohmann::json& entry);

// A PCM16 mono WAV file, written beside the target and renamed over it.
bool SaveWav(const std::string& path, const std::vector<int16_t>& samples, int rate = kSampleRate);

}  // namespace artgen
