/*
 * Turns an ordered JSON tree into one compact string by a recursive walk that appends to a single
 * buffer. Write starts the buffer and hands the root to Append, which emits scalars itself, calls
 * itself for array items and object values, and sends string values and object keys alike through
 * AppendString. Nothing is kept between calls, so the same tree gives the same text.
 */
#include "data/LocalDataJson.h"

#include "data/Utf16.h"

namespace {

void Append(std::string& out, const engine::json::OrderedJson& j) {
    using V = engine::json::OrderedJson::value_t;
    switch (j.type()) {
        case V::null:
        case V::discarded:
            out += "null";
            break;
        case V::boolean:
            out += j.get<bool>() ? "true" : "false";
            break;
        case V::number_integer:
            out += std::to_string(j.get<std::int64_t>());
            break;
        case V::number_unsigned:
            out += std::to_string(j.get<std::uint64_t>());
            break;
        case V::number_float:
            // The library's own number text is used here; it turns NaN and infinity into null.
            out += j.dump();
            break;
        case V::string:
            LocalDataJson::AppendString(out, j.get_ref<const std::string&>());
            break;
        case V::array: {
            out += '[';
            bool first = true;
            for (const auto& item : j) {
                if (!first) out += ',';
                first = false;
                Append(out, item);
            }
            out += ']';
            break;
        }
        case V::object: {
            out += '{';
            bool first = true;
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (!first) out += ',';
                first = false;
                LocalDataJson::AppendString(out, it.key());
                out += ':';
                Append(out, it.value());
            }
            out += '}';
            break;
        }
        // JSON has no binary literal, so null keeps the text parseable.
        case V::binary:
            out += "null";
            break;
    }
}

}  // namespace

void LocalDataJson::AppendString(std::string& out, const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '"';
    for (char16_t unit : Utf8ToUtf16(text)) {
        switch (unit) {
            // Each `continue` goes on to the next unit of the loop. A `break` would fall to the
            // range test below and append the quote a second time, unescaped.
            case u'"':
                out += "\\\"";
                continue;
            case u'\\':
                out += "\\\\";
                continue;
            case u'\n':
                out += "\\n";
                continue;
            case u'\r':
                out += "\\r";
                continue;
            case u'\t':
                out += "\\t";
                continue;
            case u'\f':
                out += "\\f";
                continue;
            case u'\b':
                out += "\\b";
                continue;
            default:
                break;
        }
        if (unit >= 32 && unit <= 126) {
            out += static_cast<char>(unit);
        } else {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
        }
    }
    out += '"';
}

std::string LocalDataJson::Write(const engine::json::OrderedJson& value) {
    std::string out;
    Append(out, value);
    return out;
}
