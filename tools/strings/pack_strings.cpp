// pack_strings: writes the scrambled form of a plain string table.
//
//   pack_strings <plain string_data.json> <output>
//
// The input must be a JSON array of rows, each an object with a text "ID"; anything else is refused
// and no output is written. The output replaces the target in one rename, so a failed run leaves an
// existing file as it was.

#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "core/ScriptCipher.h"
#include "engine/AtomicFile.h"

namespace {

bool Check(const std::string& text, std::string* why) {
    auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        *why = "not JSON";
        return false;
    }
    if (!root.is_array()) {
        *why = "not an array of rows";
        return false;
    }
    for (size_t i = 0; i < root.size(); ++i) {
        const auto& row = root[i];
        if (!row.is_object() || !row.contains("ID") || !row["ID"].is_string()) {
            *why = "row " + std::to_string(i) + " has no text ID";
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pack_strings <plain string_data.json> <output>\n");
        return 2;
    }
    std::string error;
    auto text = engine::ReadWholeFile(argv[1], &error);
    if (!text) {
        std::fprintf(stderr, "pack_strings: cannot read %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::string why;
    if (!Check(*text, &why)) {
        std::fprintf(stderr, "pack_strings: %s is not a string table: %s\n", argv[1], why.c_str());
        return 1;
    }
    auto bytes = ScriptCipher::Encrypt(*text);
    std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!engine::WriteFileAtomically(argv[2], data, &error)) {
        std::fprintf(stderr, "pack_strings: cannot write %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    return 0;
}
