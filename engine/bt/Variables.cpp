/*
 * Keeps the named, typed variables of one tree and translates between type words and VariableType.
 * A variable has no separate type field: the alternative its value holds is its type, so Add must
 * store the right zero.
 */
#include "engine/bt/Variables.h"

namespace bt {

namespace {
// In the order of VariableType, whose number indexes this table and matches the alternatives of
// Value; a new type has to take the same position in all three.
constexpr const char* kTypeNames[] = {"int", "bool", "float", "string", "object"};

Value ZeroOf(VariableType type) {
    switch (type) {
        case VariableType::Int:
            return 0;
        case VariableType::Bool:
            return false;
        case VariableType::Float:
            return 0.0f;
        case VariableType::String:
            return std::string();
        case VariableType::Object:
            break;
    }
    return ObjectRef();
}
}  // namespace

const char* VariableTypeName(VariableType type) {
    return kTypeNames[static_cast<int>(type)];
}

bool ParseVariableType(std::string_view word, VariableType& out) {
    for (int i = 0; i < 5; ++i)
        if (word == kTypeNames[i]) {
            out = static_cast<VariableType>(i);
            return true;
        }
    return false;
}

Variable* Variables::Find(std::string_view name) const {
    auto it = vars_.find(name);
    return it == vars_.end() ? nullptr : it->second.get();
}

Variable* Variables::Add(std::string name, VariableType type) {
    if (auto* v = Find(name)) return v->Type() == type ? v : nullptr;
    auto v = std::make_unique<Variable>();
    v->name = name;
    v->value = ZeroOf(type);
    auto* raw = v.get();
    vars_.emplace(std::move(name), std::move(v));
    return raw;
}

}  // namespace bt
