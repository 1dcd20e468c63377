#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace bt {

enum class VariableType { Int = 0, Bool = 1, Float = 2, String = 3, Object = 4 };

using ObjectRef = engine::Ref<engine::GameObject>;
using Value = std::variant<int, bool, float, std::string, ObjectRef>;

const char* VariableTypeName(VariableType type);
// "int", "bool", "float", "string", "object"; false for any other word.
bool ParseVariableType(std::string_view word, VariableType& out);

// One named value of a tree, shared by every task parameter bound to it.
struct Variable {
    std::string name;
    Value value;
    VariableType Type() const { return static_cast<VariableType>(value.index()); }
};

// The variables of one tree, by name. Entries never move once added, so parameters may keep
// pointers to them for the tree's life.
class Variables {
public:
    Variable* Find(std::string_view name) const;
    // Adds a variable of that type at its zero value; an existing one of that name is returned
    // unchanged when the type matches, else null.
    Variable* Add(std::string name, VariableType type);
    size_t Size() const { return vars_.size(); }

private:
    std::map<std::string, std::unique_ptr<Variable>, std::less<>> vars_;
};

// A task parameter that is either a literal or bound by name to a variable of its tree.
template <class T>
class Shared {
public:
    Shared() = default;
    Shared(T literal) : literal_(std::move(literal)) {}

    T Get() const { return bound_ ? std::get<T>(bound_->value) : literal_; }
    void Set(T v) {
        if (bound_)
            bound_->value = std::move(v);
        else
            literal_ = std::move(v);
    }
    bool IsBound() const { return bound_ != nullptr; }
    const std::string& BoundName() const {
        static const std::string none;
        return bound_ ? bound_->name : none;
    }

    void Bind(Variable* v) { bound_ = v; }

private:
    T literal_{};
    Variable* bound_ = nullptr;
};

using SharedInt = Shared<int>;
using SharedBool = Shared<bool>;
using SharedFloat = Shared<float>;
using SharedString = Shared<std::string>;
using SharedGameObject = Shared<ObjectRef>;

template <class T>
constexpr VariableType VariableTypeOf() {
    if constexpr (std::is_same_v<T, int>) return VariableType::Int;
    if constexpr (std::is_same_v<T, bool>) return VariableType::Bool;
    if constexpr (std::is_same_v<T, float>) return VariableType::Float;
    if constexpr (std::is_same_v<T, std::string>) return VariableType::String;
    return VariableType::Object;
}

}  // namespace bt
