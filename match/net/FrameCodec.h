#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace match::net {

// Every message is one frame: a 4-byte big-endian length, then exactly that many payload bytes.
// Accepted payload lengths are 1 to kMaxMessageSize, in both directions.
constexpr std::size_t kMaxMessageSize = 16384;
constexpr std::size_t kFrameHeaderSize = 4;

constexpr bool IsValidPayloadLength(std::uint64_t length) {
    return length >= 1 && length <= kMaxMessageSize;
}

// The header of a frame whose payload is `length` bytes long (a length IsValidPayloadLength accepts).
std::array<char, kFrameHeaderSize> FrameHeader(std::size_t length);

// Appends the frame of `payload` to `out`. False, and nothing appended, when the length is not accepted.
bool AppendFrame(std::string& out, std::string_view payload);

// The frame of `payload`, or "" when its length is not accepted.
std::string EncodeFrame(std::string_view payload);

// Cuts a byte stream into payloads. Bytes may arrive in any pieces: several frames in one read, or one
// frame over several. A header outside 1..kMaxMessageSize poisons the reader: the connection must end.
class FrameReader {
public:
    enum class Status { Frame, NeedMore, BadHeader };

    void Append(const char* data, std::size_t size);
    void Append(std::string_view bytes) { Append(bytes.data(), bytes.size()); }

    // Frame: `payload` holds the next payload. NeedMore: wait for bytes. BadHeader: stop reading.
    Status Next(std::string& payload);

    // The offending length after BadHeader.
    std::uint32_t BadHeaderLength() const { return badLength_; }
    bool IsBroken() const { return broken_; }
    std::size_t Buffered() const { return buffer_.size() - offset_; }

private:
    std::string buffer_;
    std::size_t offset_ = 0;
    bool broken_ = false;
    std::uint32_t badLength_ = 0;
};

}  // namespace match::net
