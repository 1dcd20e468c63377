#pragma once

#include <string>

#include "engine/Json.h"

// The exact text form of saved-data JSON: compact, members in the order given, every character
// outside 32..126 escaped as \u with four upper-case hexadecimal digits of its UTF-16 unit (the
// named escapes \" \\ \n \r \t \f \b aside), so the text is plain ASCII and every character takes
// eight digits in a file.
class LocalDataJson {
public:
    static std::string Write(const engine::json::OrderedJson& value);
    static void AppendString(std::string& out, const std::string& text);
};
