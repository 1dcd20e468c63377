#include "server/gameserver/ReplayRecording.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "engine/Log.h"
#include "match/net/WireWriter.h"
#include "server/gameserver/ReplayWriter.h"

namespace gameserver {

namespace {

// The document up to the text of replayData, which the events make (an array in a JSON string).
constexpr std::string_view kHead = R"({"replay":{"replayData":")";
// What a recording holds at most before it writes without waiting for the turn's end.
constexpr std::size_t kFlushAt = 16384;

// A byte of a message as it stands in the document: escaped in the event's text, then again in
// replayData's (a quote as \\\", a backslash as \\\\, anything else as it is).
constexpr auto kTwiceEscaped = [] {
    std::array<std::array<char, 4>, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const char b = static_cast<char>(c);
        table[static_cast<std::size_t>(c)] = c == '"' || c == '\\' ? std::array<char, 4>{'\\', '\\', '\\', b}
                                                                   : std::array<char, 4>{b, 0, 0, 0};
    }
    return table;
}();

}  // namespace

ReplayRecording::ReplayRecording(ReplayWriter& writer, std::string partPath)
    : writer_(writer), path_(std::move(partPath)) {
    pending_.append(kHead);
    pending_ += '[';
}

ReplayRecording::~ReplayRecording() {
    if (created_ && !done_ && !failed_) ::unlink(path_.c_str());
}

void ReplayRecording::Add(bool fromServer, int homeAway, int msgType, std::string_view payload,
                          std::int64_t timeMs) {
    if (failed_ || done_) return;
    if (!first_) pending_ += ',';
    first_ = false;
    // The event's text goes into the replayData string escaped once more, without its quotes. A
    // payload of printable ASCII (nearly all of them) is escaped twice in one step: its quote becomes
    // \\\" and its backslash \\\\, as the event's text and then the document would write them.
    std::size_t unusual = 0, specials = 0;
    for (unsigned char c : payload) {
        unusual += c < 0x20 || c >= 0x7F;
        specials += c == '"' || c == '\\';
    }
    if (unusual > 0) {
        const std::string text =
            match::net::WriteWire(ReplayEvent{fromServer, homeAway, msgType, std::string(payload), timeMs});
        const std::size_t at = pending_.size();
        match::net::wire::AppendString(pending_, text);
        pending_.erase(at, 1);
        pending_.pop_back();
    } else {
        AppendPlain(fromServer, homeAway, msgType, payload, specials, timeMs);
    }
    // Between turns only a player's own messages come (chats among them): a flood of them goes to the
    // file before it grows large.
    if (pending_.size() > kFlushAt) Flush();
}

void ReplayRecording::AppendPlain(bool fromServer, int homeAway, int msgType, std::string_view payload,
                                  std::size_t specials, std::int64_t timeMs) {
    auto number = [this](std::int64_t value) {
        char digits[24];
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
        pending_.append(digits, end);
    };
    pending_ += fromServer ? R"({\"IsServer\":true,\"HomeAway\":)" : R"({\"IsServer\":false,\"HomeAway\":)";
    number(homeAway);
    pending_ += R"(,\"MsgType\":)";
    number(msgType);
    pending_ += R"(,\"ReplayMsg\":\")";
    // Each byte is written as its four-byte form (only the first counts for a plain byte), without a
    // branch on which it is.
    const std::size_t at = pending_.size(), length = payload.size() + 3 * specials;
    pending_.resize(at + length + 3);
    char* out = pending_.data() + at;
    for (unsigned char c : payload) {
        std::memcpy(out, kTwiceEscaped[c].data(), 4);
        out += c == '"' || c == '\\' ? 4 : 1;
    }
    pending_.resize(at + length);
    pending_ += R"(\",\"Time\":)";
    number(timeMs);
    pending_ += '}';
}

void ReplayRecording::Flush() {
    if (failed_ || done_ || pending_.empty()) return;
    const int flags = created_ ? O_WRONLY | O_APPEND | O_CLOEXEC : O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    int fd = ::open(path_.c_str(), flags, 0644);
    if (fd < 0) return Fail("cannot open " + path_ + ": " + std::strerror(errno));
    created_ = true;
    std::size_t written = 0;
    while (written < pending_.size()) {
        ssize_t n = ::write(fd, pending_.data() + written, pending_.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            return Fail("cannot write " + path_ + ": " + std::strerror(err));
        }
        written += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) return Fail("cannot write " + path_ + ": " + std::strerror(errno));
    std::string().swap(pending_);
}

std::string ReplayRecording::Finish(ReplayTotalData data) {
    if (failed_ || done_) return "";
    const int id = writer_.NextId();
    data.replayData.clear();
    data.gameReplayId = id;
    data.crtDate = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    // The whole document with an empty replayData: what follows that string is the rest of the file.
    const std::string whole = match::net::WriteWire(ReplayDocument{std::move(data)});
    pending_ += ']';
    pending_.append(whole, kHead.size());
    Flush();
    if (failed_) return "";
    const std::string final = writer_.PathOf(id);
    if (::rename(path_.c_str(), final.c_str()) != 0) {
        Fail("cannot rename " + path_ + " to " + final + ": " + std::strerror(errno));
        return "";
    }
    done_ = true;
    return final;
}

void ReplayRecording::Fail(const std::string& why) {
    engine::Log::Error("replays: " + why + "; the match's replay is not kept");
    failed_ = true;
    std::string().swap(pending_);
    if (created_) ::unlink(path_.c_str());
}

}  // namespace gameserver
