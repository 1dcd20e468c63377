#include "engine/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>

#include "engine/Engine.h"
#include "engine/Resources.h"

namespace engine {

namespace {
std::mutex& DeviceMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<AudioDevice>& CurrentDevice() {
    static std::shared_ptr<AudioDevice> device = std::make_shared<HeadlessAudio>();
    return device;
}

std::uint32_t Le32(std::string_view b, size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
}  // namespace

AudioDevice& Audio::Device() {
    std::lock_guard lock(DeviceMutex());
    return *CurrentDevice();
}

void Audio::SetDevice(std::shared_ptr<AudioDevice> device) {
    std::lock_guard lock(DeviceMutex());
    CurrentDevice() = device ? std::move(device) : std::make_shared<HeadlessAudio>();
}

std::optional<double> Audio::WavLength(std::string_view b) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
    std::uint32_t byteRate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        std::uint32_t size = Le32(b, at + 4);
        size_t body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= b.size()) {
            byteRate = Le32(b, body + 8);
        } else if (id == "data") {
            if (byteRate == 0) return std::nullopt;
            size_t available = b.size() - body;
            return static_cast<double>(std::min<size_t>(size, available)) / byteRate;
        }
        if (size > b.size() - body) break;
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

double HeadlessAudio::Now() {
    return Engine::Current() ? Engine::Current()->GetClock().Now() : 0.0;
}

void HeadlessAudio::SetClip(std::string name, double lengthSeconds) {
    if (lengthSeconds < 0)
        clips_.erase(name);
    else
        clips_[std::move(name)] = lengthSeconds;
}

std::optional<double> HeadlessAudio::LoadClip(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    if (name.empty()) return std::nullopt;
    if (auto it = fileLengths_.find(name); it != fileLengths_.end()) return it->second;
    std::optional<double> length;
    std::string file = "sounds/" + std::string(name) + ".wav";
    if (Resources::Exists(file))
        if (auto bytes = Resources::LoadText(file)) length = Audio::WavLength(*bytes);
    fileLengths_.emplace(std::string(name), length);
    return length;
}

int HeadlessAudio::OpenVoice() {
    int id = next_++;
    voices_[id] = Voice{};
    return id;
}

void HeadlessAudio::CloseVoice(int voice) {
    voices_.erase(voice);
}

void HeadlessAudio::Play(int voice, const std::string& clip, float volume, float pitch, double delay,
                         bool loop) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    v.clip = clip;
    v.volume = volume;
    v.pitch = pitch;
    v.loop = loop;
    v.length = LoadClip(clip).value_or(0);
    v.startAt = Now() + (delay > 0 ? delay : 0);
    v.playing = true;
}

void HeadlessAudio::Stop(int voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.playing = false;
}

void HeadlessAudio::SetVolume(int voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

bool HeadlessAudio::IsPlaying(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.playing) return false;
    const Voice& v = it->second;
    if (v.loop) return true;
    double pitch = v.pitch > 0 ? v.pitch : 1.0;
    return (Now() - v.startAt) * pitch < v.length;
}

double HeadlessAudio::Position(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.playing) return 0;
    const Voice& v = it->second;
    double pitch = v.pitch > 0 ? v.pitch : 1.0;
    double t = (Now() - v.startAt) * pitch;
    if (t <= 0) return 0;
    if (v.loop && v.length > 0) return std::fmod(t, v.length);
    return t < v.length ? t : v.length;
}

const HeadlessAudio::Voice* HeadlessAudio::VoiceState(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace engine

namespace engine {

void RecordingAudio::Play(int voice, const std::string& clip, float volume, float pitch, double delay,
                          bool loop) {
    played.push_back({voice, clip, volume, pitch, delay, loop});
    HeadlessAudio::Play(voice, clip, volume, pitch, delay, loop);
}

void RecordingAudio::Stop(int voice) {
    stopped.push_back(voice);
    HeadlessAudio::Stop(voice);
}

}  // namespace engine
