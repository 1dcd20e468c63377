/*
 * Turns payloads into length-prefixed frames and cuts a received byte stream back into payloads.
 * Writer and reader share one length check, so neither passes an empty or oversized payload.
 * FrameReader::Append stores bytes and Next takes out one frame per call, with offset_ marking how
 * much of buffer_ is already consumed.
 */
#include "match/net/FrameCodec.h"

namespace match::net {

std::array<char, kFrameHeaderSize> FrameHeader(std::size_t length) {
    const auto n = static_cast<std::uint32_t>(length);
    return {static_cast<char>((n >> 24) & 0xFF), static_cast<char>((n >> 16) & 0xFF),
            static_cast<char>((n >> 8) & 0xFF), static_cast<char>(n & 0xFF)};
}

bool AppendFrame(std::string& out, std::string_view payload) {
    if (!IsValidPayloadLength(payload.size())) return false;
    const auto header = FrameHeader(payload.size());
    out.append(header.data(), header.size());
    out.append(payload);
    return true;
}

std::string EncodeFrame(std::string_view payload) {
    std::string out;
    AppendFrame(out, payload);
    return out;
}

void FrameReader::Append(const char* data, std::size_t size) {
    if (broken_) return;
    // Drop what has been consumed before growing, so a long-lived connection keeps a small buffer.
    if (offset_ > 0 && offset_ == buffer_.size()) {
        buffer_.clear();
        offset_ = 0;
    } else if (offset_ > kMaxMessageSize) {
        // Erasing moves the unread tail to the front, so it is put off until more than 16384 bytes
        // are consumed.
        buffer_.erase(0, offset_);
        offset_ = 0;
    }
    buffer_.append(data, size);
}

FrameReader::Status FrameReader::Next(std::string& payload) {
    if (broken_) return Status::BadHeader;
    std::size_t available = buffer_.size() - offset_;
    if (available < kFrameHeaderSize) return Status::NeedMore;
    // Unsigned bytes keep a value of 0x80 or more from being sign-extended into the length; 00 00
    // 01 02 reads as 258.
    const auto* p = reinterpret_cast<const unsigned char*>(buffer_.data() + offset_);
    std::uint32_t length = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                           (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
    if (!IsValidPayloadLength(length)) {
        broken_ = true;
        badLength_ = length;
        buffer_.clear();
        offset_ = 0;
        return Status::BadHeader;
    }
    // offset_ still points at the header here, so the next call reads the same length again once
    // more bytes are in.
    if (available < kFrameHeaderSize + length) return Status::NeedMore;
    payload.assign(buffer_, offset_ + kFrameHeaderSize, length);
    offset_ += kFrameHeaderSize + length;
    if (offset_ == buffer_.size()) {
        // All read: a connection waiting for its next message keeps no buffer.
        std::string().swap(buffer_);
        offset_ = 0;
    }
    return Status::Frame;
}

}  // namespace match::net
