// The string table file as the client loads it: plain or scrambled bytes, then lookups by id in
// every language. Checks:
// - the scrambled form of a text unscrambles to the text;
// - a plain table and its scrambled form load the same rows and answer every lookup the same way;
// - a table that is refused leaves no rows, and every lookup then answers with the id itself.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DataParser.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr SystemLanguage kLanguages[] = {SystemLanguage::Korean,   SystemLanguage::ChineseTraditional,
                                         SystemLanguage::Japanese, SystemLanguage::Spanish,
                                         SystemLanguage::English,  SystemLanguage::French};

std::unique_ptr<engine::Engine> engineInstance;
DataParser* parser = nullptr;

// Ids worth asking about: those the text's rows carry, and a few that it may or may not.
std::vector<std::string> IdsOf(std::string_view text) {
    std::vector<std::string> ids = {"", "UIAd_Close", "Popup_Network_Error"};
    auto root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_array()) return ids;
    for (const auto& row : root) {
        if (ids.size() >= 12) break;
        if (!row.is_object()) continue;
        auto id = row.find("ID");
        if (id != row.end() && id->is_string()) ids.push_back(id->get<std::string>());
    }
    return ids;
}

struct Answers {
    bool loaded = false;
    std::size_t count = 0;
    std::vector<std::string> texts;
    bool operator==(const Answers&) const = default;
};

Answers Load(std::vector<std::uint8_t> bytes, const std::vector<std::string>& ids) {
    Answers answers;
    answers.loaded = parser->LoadBytes(std::move(bytes), "fuzz");
    answers.count = parser->Count();
    for (const std::string& id : ids) {
        for (SystemLanguage language : kLanguages) {
            answers.texts.push_back(parser->GetStringByIdForceLanguage(id, language));
            if (!answers.loaded)
                fuzz::Check(answers.texts.back() == id, "a refused table answered with more than the id", id);
        }
        parser->GetStringData(id);
    }
    if (!answers.loaded) fuzz::Check(answers.count == 0, "a refused table kept rows");
    return answers;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    engineInstance = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>());
    parser = engine::GameObject::Create("DataParser")->AddComponent<DataParser>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    const std::vector<std::uint8_t> bytes(data, data + size);
    const auto ids = IdsOf(text);

    const std::vector<std::uint8_t> scrambled = DataParser::EncryptScript(text);
    std::vector<std::uint8_t> unscrambled = scrambled;
    fuzz::Check(DataParser::DecryptScript(unscrambled, unscrambled.size()),
                "a scrambled text was not taken as scrambled");
    fuzz::Check(std::string_view(reinterpret_cast<const char*>(unscrambled.data()) + 2, size) == text,
                "a scrambled text unscrambled to another text");

    const Answers plain = Load(bytes, ids);
    // Bytes that start with the head marker are a scrambled file already, not a plain one.
    const bool marked =
        size >= 2 && data[0] == DataParser::kHeadMarker[0] && data[1] == DataParser::kHeadMarker[1];
    if (!marked) fuzz::Check(Load(scrambled, ids) == plain, "a table read differently once scrambled");
    return 0;
}
