// The game-server wire as a peer's bytes reach a reader: a stream cut into frames, whatever pieces
// it arrives in, and each payload through the message decoder. Beyond what the sanitizers catch:
// - the frame reader gives the same payloads and ends the same way whether the stream comes at once
//   or in pieces;
// - where the plain reader takes a payload, the document reader takes it too and reads the same
//   record;
// - the decoder takes an object exactly when the document reader does, with the same record or the
//   same error text, and takes nothing that is not an object;
// - the type read from a plain payload's head is the type the header read gives.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "fuzz/WireRecords.h"
#include "match/net/NetMessages.h"

namespace {

using namespace match::net;
namespace json = engine::json;

struct Cut {
    std::vector<std::string> payloads;
    FrameReader::Status end = FrameReader::Status::NeedMore;
    std::uint32_t badLength = 0;
};

// Feeds the stream in pieces of the given sizes (cycled; 0 means all at once) and takes every frame
// as soon as it is whole.
Cut CutStream(std::string_view stream, const std::vector<std::size_t>& pieces) {
    Cut cut;
    FrameReader reader;
    std::size_t at = 0, next = 0;
    while (true) {
        std::string payload;
        FrameReader::Status status;
        while ((status = reader.Next(payload)) == FrameReader::Status::Frame) cut.payloads.push_back(payload);
        cut.end = status;
        if (status == FrameReader::Status::BadHeader || at == stream.size()) break;
        std::size_t piece = pieces.empty() ? 0 : pieces[next++ % pieces.size()];
        if (piece == 0 || piece > stream.size() - at) piece = stream.size() - at;
        reader.Append(stream.substr(at, piece));
        at += piece;
    }
    cut.badLength = reader.BadHeaderLength();
    return cut;
}

// A payload as the document reader sees it: parsed once, with the parser's error when it is not JSON.
struct Document {
    bool parsed = false;
    std::string error;
    json::Json value;
    bool IsObject() const { return parsed && value.is_object(); }
};

template <class T>
void CheckReaders(std::string_view payload, const Document& document) {
    // As json::Read would read it, from the one parse.
    T viaDocument;
    std::string documentError = document.error;
    const bool documentOk = document.parsed && json::FromJson(document.value, viaDocument, &documentError);

    T viaWire;
    if (TryReadWire(payload, viaWire)) {
        fuzz::Check(documentOk, "the plain reader took a payload the document reader refuses", documentError);
        fuzz::Check(WriteWire(viaWire) == WriteWire(viaDocument),
                    "the plain reader and the document reader read different records", payload);
    }

    T decoded;
    std::string error;
    const bool decodedOk = DecodeMessage(payload, decoded, &error);
    if (!document.IsObject()) {
        fuzz::Check(!decodedOk, "the decoder took a payload that is not an object", payload);
        return;
    }
    fuzz::Check(decodedOk == documentOk, "the decoder and the document reader disagree", error);
    if (decodedOk) {
        fuzz::Check(WriteWire(decoded) == WriteWire(viaDocument), "the decoder read another record");
    } else {
        fuzz::Check(error == documentError, "the decoder's error is not the document reader's",
                    error + " / " + documentError);
    }
}

void CheckPayload(const std::string& payload) {
    Document document;
    document.parsed = json::Parse(payload, document.value, &document.error);
    const bool isObject = document.IsObject();

    DecodedPayload header;
    std::string error;
    const bool headerOk = DecodeHeader(payload, header, &error);
    if (!isObject) fuzz::Check(!headerOk, "the header reader took a payload that is not an object", payload);

    NetMsgBase plain;
    NetMsgType peeked = NetMsgType::NONE;
    if (PeekMsgType(payload, peeked) && TryReadWire(payload, plain)) {
        fuzz::Check(headerOk && header.type == peeked, "the type read from the head is not the header's");
    }

    // The record the header names, and one more chosen by the payload, so that every record meets
    // every kind of payload.
    if (headerOk)
        fuzz::WithWireRecordOf(header.type,
                               [&](auto record) { CheckReaders<decltype(record)>(payload, document); });
    fuzz::WithWireRecordAt(payload.size() % fuzz::kWireRecordCount,
                           [&](auto record) { CheckReaders<decltype(record)>(payload, document); });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view stream = fuzz::Text(data, size);
    const Cut whole = CutStream(stream, {});
    // Piece sizes from the stream itself, so that each input is always cut the same way.
    std::vector<std::size_t> pieces = {1, 3};
    for (std::size_t i = 0; i < size && pieces.size() < 8; i += 97) pieces.push_back(1 + data[i] % 23);
    const Cut pieced = CutStream(stream, pieces);
    fuzz::Check(
        whole.payloads == pieced.payloads && whole.end == pieced.end && whole.badLength == pieced.badLength,
        "the frame reader cut the stream differently in pieces");
    for (const std::string& payload : whole.payloads) {
        fuzz::Check(IsValidPayloadLength(payload.size()),
                    "the frame reader gave a payload of a refused length");
        CheckPayload(payload);
    }
    return 0;
}
