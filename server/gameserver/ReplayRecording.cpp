#include "server/gameserver/ReplayRecording.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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
    ReplayEvent event;
    event.IsServer = fromServer;
    event.HomeAway = homeAway;
    event.MsgType = msgType;
    event.ReplayMsg.assign(payload);
    event.Time = timeMs;
    const std::string text = match::net::WriteWire(event);
    if (!first_) pending_ += ',';
    first_ = false;
    // The event's text goes into the replayData string escaped once more, without its quotes.
    const std::size_t at = pending_.size();
    match::net::wire::AppendString(pending_, text);
    pending_.erase(at, 1);
    pending_.pop_back();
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
