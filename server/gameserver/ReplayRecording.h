#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gameserver {

class ReplayWriter;
struct ReplayTotalData;

// One match's replay document, written to a file of its own while the match plays, so that a long
// match keeps none of its messages in memory. The file holds the document as far as it goes; Finish
// adds the rest and gives it its final name, the same bytes as the whole document written at once.
// A recording that is dropped unfinished takes its file with it. The file is opened for each flush,
// so thousands of matches hold no descriptors between their turns.
class ReplayRecording {
public:
    ReplayRecording(ReplayWriter& writer, std::string partPath);
    ~ReplayRecording();
    ReplayRecording(const ReplayRecording&) = delete;
    ReplayRecording& operator=(const ReplayRecording&) = delete;

    // One message that crossed a player's connection (or a bot's seat); kept until the next Flush.
    void Add(bool fromServer, int homeAway, int msgType, std::string_view payload, std::int64_t timeMs);
    // Appends what was added since the last flush to the file and lets go of its memory.
    void Flush();
    // Writes the rest of the document (everything but replayData, which the events make) and renames the
    // file to its final name; returns that path, or "" after logging why not.
    std::string Finish(ReplayTotalData data);

    bool Failed() const { return failed_; }

private:
    // The event of a payload of printable ASCII, escaped twice in one step.
    void AppendPlain(bool fromServer, int homeAway, int msgType, std::string_view payload,
                     std::size_t specials, std::int64_t timeMs);
    void Fail(const std::string& why);

    ReplayWriter& writer_;
    std::string path_;
    std::string pending_;  // escaped event text not yet in the file
    bool first_ = true;
    bool created_ = false;
    bool failed_ = false;
    bool done_ = false;
};

}  // namespace gameserver
