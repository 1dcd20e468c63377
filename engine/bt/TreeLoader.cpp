/*
 * Turns the JSON text of a tree file into a TreeData, or refuses it with one error message that
 * says where the problem is. FromJson checks the top-level keys, reads the variables, then builds
 * the nodes recursively from the root, since parameters may refer to variables by name. Each
 * node's task describes its own parameters to a JsonParams, which fills the fields and remembers
 * which names were asked for. If the tree names an end task, a last check makes sure the root can
 * get there.
 */
#include "engine/bt/TreeLoader.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/Resources.h"
#include "engine/bt/TaskRegistry.h"

namespace bt {

namespace {

using nlohmann::json;

// Reads one node's "params" into the task's fields.
class JsonParams : public Params {
public:
    // Keeps references only, so the JSON and the variables must outlive this object.
    JsonParams(const json& params, const Variables& vars) : params_(params), vars_(vars) {}

    // A parameter missing from the file leaves the field at the default its task gave it; this
    // holds for the other overloads too. A number written as 3.0 is not an integer to the JSON
    // library and is refused here.
    void Field(const char* name, int& v) override {
        if (auto* j = Take(name)) {
            if (j->is_number_integer())
                v = j->get<int>();
            else
                Fail(name, "a whole number");
        }
    }
    // Whole numbers are accepted too, so 2 and 2.0 both work.
    void Field(const char* name, float& v) override {
        if (auto* j = Take(name)) {
            if (j->is_number())
                v = j->get<float>();
            else
                Fail(name, "a number");
        }
    }
    void Field(const char* name, bool& v) override {
        if (auto* j = Take(name)) {
            if (j->is_boolean())
                v = j->get<bool>();
            else
                Fail(name, "true or false");
        }
    }
    void Field(const char* name, std::string& v) override {
        if (auto* j = Take(name)) {
            if (j->is_string())
                v = j->get<std::string>();
            else
                Fail(name, "a text");
        }
    }
    void Field(const char* name, SharedInt& v) override { SharedField(name, v); }
    void Field(const char* name, SharedBool& v) override { SharedField(name, v); }
    void Field(const char* name, SharedFloat& v) override { SharedField(name, v); }
    void Field(const char* name, SharedString& v) override { SharedField(name, v); }
    void Field(const char* name, SharedGameObject& v) override { SharedField(name, v); }

    // With two names, the file may write 0, 1 or either name; the second name gives 1. The number
    // 2, an unknown name or another JSON type falls through to the error, which lists the accepted
    // names.
    void EnumField(const char* name, int& v, std::span<const char* const> names) override {
        const json* j = Take(name);
        if (!j) return;
        if (j->is_number_integer()) {
            int n = j->get<int>();
            if (n >= 0 && n < static_cast<int>(names.size())) {
                v = n;
                return;
            }
        } else if (j->is_string()) {
            auto s = j->get<std::string>();
            for (size_t i = 0; i < names.size(); ++i)
                if (s == names[i]) {
                    v = static_cast<int>(i);
                    return;
                }
        }
        std::string list;
        for (auto* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
        Fail(name, "one of " + list);
    }

    // Parameters the task did not name.
    std::vector<std::string> Unused() const {
        std::vector<std::string> out;
        if (params_.is_object())
            for (auto& [k, _] : params_.items())
                if (!used_.count(k)) out.push_back(k);
        return out;
    }
    const std::string& Error() const { return error_; }

private:
    const json* Take(const char* name) {
        // The name is recorded even when the file lacks it; what matters to Unused is that the
        // task knows it.
        used_.insert(name);
        if (!params_.is_object()) return nullptr;
        auto it = params_.find(name);
        return it == params_.end() ? nullptr : &*it;
    }
    void Fail(const char* name, const std::string& what) {
        // The first error is kept, since DescribeParams carries on through the remaining fields
        // after a failure.
        if (error_.empty()) error_ = fmt::format("parameter '{}' must be {}", name, what);
    }

    // A shared field takes either a plain value or an object with the single key "var", which
    // binds it to a declared variable. The object form is tested first, as no plain value is
    // written as an object.
    template <class T>
    void SharedField(const char* name, Shared<T>& v) {
        const json* j = Take(name);
        if (!j) return;
        if (j->is_object()) {
            auto it = j->find("var");
            // Extra keys are refused along with a missing or non-text name, so a misspelt addition
            // does not go unnoticed.
            if (j->size() != 1 || it == j->end() || !it->is_string()) {
                Fail(name, "a value or { \"var\": name }");
                return;
            }
            auto varName = it->get<std::string>();
            Variable* var = vars_.Find(varName);
            if (!var) {
                if (error_.empty())
                    error_ = fmt::format("parameter '{}' names unknown variable '{}'", name, varName);
                return;
            }
            // Types must match exactly: a float parameter cannot be bound to an int variable,
            // although it accepts a plain whole number.
            if (var->Type() != VariableTypeOf<T>()) {
                if (error_.empty())
                    error_ = fmt::format("parameter '{}' needs a variable of type {}, '{}' is {}", name,
                                         VariableTypeName(VariableTypeOf<T>()), varName,
                                         VariableTypeName(var->Type()));
                return;
            }
            v.Bind(var);
            return;
        }
        if constexpr (std::is_same_v<T, int>) {
            if (j->is_number_integer()) return v.Set(j->get<int>());
            Fail(name, "a whole number or { \"var\": name }");
        } else if constexpr (std::is_same_v<T, bool>) {
            if (j->is_boolean()) return v.Set(j->get<bool>());
            Fail(name, "true, false or { \"var\": name }");
        } else if constexpr (std::is_same_v<T, float>) {
            if (j->is_number()) return v.Set(j->get<float>());
            Fail(name, "a number or { \"var\": name }");
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (j->is_string()) return v.Set(j->get<std::string>());
            Fail(name, "a text or { \"var\": name }");
        } else {
            // A game object cannot be written in a file, so null leaves the field as it is and a
            // variable is the only way to supply one.
            if (j->is_null()) return;
            Fail(name, "null or { \"var\": name }");
        }
    }

    const json& params_;
    const Variables& vars_;
    std::set<std::string, std::less<>> used_;
    std::string error_;
};

// Declares the tree's variables, each either in short form, "hp": "int", or in long form, "hp": {
// "type": "int", "value": 5 }. A file without "variables" is accepted. On failure vars may hold
// the entries read so far, and the caller drops the whole tree.
bool ReadVariables(const json& doc, Variables& vars, std::string& error) {
    auto it = doc.find("variables");
    if (it == doc.end()) return true;
    if (!it->is_object()) {
        error = "\"variables\" must be an object of name: type";
        return false;
    }
    for (auto& [name, declared] : it->items()) {
        // The short form is the default: the declaration itself is the type word. The long form
        // below replaces it, with null when "type" is missing, which the type check then reports.
        const json* typeWord = &declared;
        const json* value = nullptr;
        if (declared.is_object()) {
            for (auto& [k, _] : declared.items())
                if (k != "type" && k != "value") {
                    error = fmt::format("variable '{}': unknown key '{}'", name, k);
                    return false;
                }
            auto t = declared.find("type");
            typeWord = t == declared.end() ? nullptr : &*t;
            auto v = declared.find("value");
            if (v != declared.end()) value = &*v;
        }
        VariableType type;
        if (!typeWord || !typeWord->is_string() || !ParseVariableType(typeWord->get<std::string>(), type)) {
            error = fmt::format("variable '{}': type must be int, bool, float, string or object", name);
            return false;
        }
        Variable* var = vars.Add(name, type);
        // A null value counts as none given, and the variable stays as Add made it.
        if (!value || value->is_null()) continue;
        // Stays false for Object, so any value but null is refused for that type.
        bool ok = false;
        switch (type) {
            case VariableType::Int:
                if ((ok = value->is_number_integer())) var->value = value->get<int>();
                break;
            case VariableType::Bool:
                if ((ok = value->is_boolean())) var->value = value->get<bool>();
                break;
            case VariableType::Float:
                if ((ok = value->is_number())) var->value = value->get<float>();
                break;
            case VariableType::String:
                if ((ok = value->is_string())) var->value = value->get<std::string>();
                break;
            case VariableType::Object:
                break;  // objects start empty
        }
        if (!ok) {
            error = fmt::format("variable '{}': value is not a {}", name, VariableTypeName(type));
            return false;
        }
    }
    return true;
}

// Builds one node and everything below it, depth first, and returns null with error set at the
// first problem. The path grows with the child index, so an error at root/2/0 points to the first
// child of the root's third child.
std::unique_ptr<Task> BuildNode(const json& node, const std::string& path, const Variables& vars,
                                std::string& error) {
    if (!node.is_object()) {
        error = path + ": a node must be an object";
        return nullptr;
    }
    // "comment" is accepted and then ignored, which lets authors annotate nodes.
    for (auto& [k, _] : node.items())
        if (k != "task" && k != "params" && k != "children" && k != "comment") {
            error = fmt::format("{}: unknown key '{}'", path, k);
            return nullptr;
        }
    auto t = node.find("task");
    if (t == node.end() || !t->is_string()) {
        error = path + ": a node needs \"task\", its class name";
        return nullptr;
    }
    auto className = t->get<std::string>();
    auto task = TaskRegistry::Create(className);
    std::string where = fmt::format("{} ({})", path, className);
    if (!task) {
        error = fmt::format("{}: unknown task '{}'", path, className);
        return nullptr;
    }
    // Static so that JsonParams can refer to it; a node without "params" is then handled like one
    // with an empty object, and its task still describes its fields.
    static const json kNoParams = json::object();
    auto p = node.find("params");
    if (p != node.end() && !p->is_object()) {
        error = where + ": \"params\" must be an object";
        return nullptr;
    }
    JsonParams params(p == node.end() ? kNoParams : *p, vars);
    task->DescribeParams(params);
    if (!params.Error().empty()) {
        error = where + ": " + params.Error();
        return nullptr;
    }
    // Runs after the parameter errors, so a wrong value is reported before an unknown name.
    if (auto unused = params.Unused(); !unused.empty()) {
        error = fmt::format("{}: unknown parameter '{}'", where, unused.front());
        return nullptr;
    }
    auto c = node.find("children");
    // SIZE_MAX marks a "children" that is not a list, while a missing one counts as 0.
    size_t count = c == node.end() ? 0 : (c->is_array() ? c->size() : SIZE_MAX);
    if (count == SIZE_MAX) {
        error = where + ": \"children\" must be a list";
        return nullptr;
    }
    int limit = task->ChildLimit();
    // Decorators use their first child and CheckEnd uses the root's last one without testing for
    // an empty list, so they depend on this check.
    if ((limit == 0 && count != 0) || (limit == 1 && count != 1) || (limit < 0 && count == 0)) {
        error = fmt::format("{}: takes {} but has {}", where,
                            limit == 0   ? "no children"
                            : limit == 1 ? "exactly one child"
                                         : "at least one child",
                            count);
        return nullptr;
    }
    for (size_t i = 0; i < count; ++i) {
        // The child's own error already carries its full path, so it is passed up unchanged.
        auto child = BuildNode((*c)[i], path + "/" + std::to_string(i), vars, error);
        if (!child) return nullptr;
        task->Children().push_back(std::move(child));
    }
    std::string why;
    // Must come after the children are attached: UntilSuccess and UntilFailure ask their child
    // whether it can succeed or fail.
    if (!task->Validate(why)) {
        error = where + ": " + why;
        return nullptr;
    }
    return task;
}

// Accepts only a root Sequence whose last child is the end task without children, and whose
// earlier steps cannot fail but can succeed. It relies on what each task answers in CanFail and
// CanSucceed. For example, Wait, a Conditional, then the end task is refused at root/1; with the
// Conditional inside a ReturnSuccess it passes.
bool CheckEnd(const TreeData& tree, std::string& error) {
    auto& root = *tree.root;
    if (root.ClassName() != "Sequence") {
        error = fmt::format("the root must be a Sequence ending in {}", tree.endTask);
        return false;
    }
    auto& kids = root.Children();
    // A Sequence without children has already been refused by BuildNode, so there is a last one.
    auto& last = *kids.back();
    if (last.ClassName() != tree.endTask || !last.Children().empty()) {
        error = fmt::format("the root's last step is {}, not {}: the tree cannot reach its end",
                            last.ClassName(), tree.endTask);
        return false;
    }
    // Writing i + 1 < size leaves out the last child, which was checked above, and avoids
    // subtracting from an unsigned size.
    for (size_t i = 0; i + 1 < kids.size(); ++i) {
        // A failing step ends the Sequence at once, and the end task would not run.
        if (kids[i]->CanFail()) {
            error = fmt::format("root/{} ({}) can fail, so the tree may not reach {}", i,
                                kids[i]->ClassName(), tree.endTask);
            return false;
        }
        if (!kids[i]->CanSucceed()) {
            error = fmt::format("root/{} ({}) can never succeed, so the tree cannot reach {}", i,
                                kids[i]->ClassName(), tree.endTask);
            return false;
        }
    }
    return true;
}

}  // namespace

std::unique_ptr<TreeData> TreeLoader::FromJson(std::string_view text, std::string_view fileName,
                                               std::string& error) {
    // Puts the file name in front of each message and returns null, so callers can return its
    // result directly.
    auto fail = [&](const std::string& why) {
        error = fmt::format("behaviour tree {}: {}", fileName, why);
        return nullptr;
    };
    // With exceptions turned off, malformed text gives a discarded value, which the next line
    // tests.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    for (auto& [k, _] : doc.items())
        if (k != "name" && k != "end" && k != "variables" && k != "root" && k != "comment")
            return fail(fmt::format("unknown key '{}'", k));
    auto tree = std::make_unique<TreeData>();
    // The file name serves as the tree's name unless the file gives one.
    tree->name = std::string(fileName);
    if (auto n = doc.find("name"); n != doc.end()) {
        if (!n->is_string()) return fail("\"name\" must be a text");
        tree->name = n->get<std::string>();
    }
    if (auto e = doc.find("end"); e != doc.end()) {
        // The end task must already be registered when the file is loaded, like the tasks used by
        // its nodes.
        if (!e->is_string() || !TaskRegistry::Has(e->get<std::string>()))
            return fail("\"end\" must name a registered task");
        tree->endTask = e->get<std::string>();
    }
    std::string why;
    // Comes before BuildNode, because nodes look up variables by name and an undeclared one is an
    // error.
    if (!ReadVariables(doc, tree->variables, why)) return fail(why);
    auto r = doc.find("root");
    if (r == doc.end()) return fail("no \"root\"");
    tree->root = BuildNode(*r, "root", tree->variables, why);
    if (!tree->root) return fail(why);
    // Trees without an end task skip this check, so their root may be any task and may fail.
    if (!tree->endTask.empty() && !CheckEnd(*tree, why)) return fail(why);
    return tree;
}

// The resource name is also passed on as the file name, so it appears in messages and is the
// default tree name.
std::unique_ptr<TreeData> TreeLoader::FromResource(std::string_view resourceName, std::string& error) {
    auto text = engine::Resources::LoadText(resourceName);
    if (!text) {
        error = fmt::format("behaviour tree {}: no such packaged file", resourceName);
        return nullptr;
    }
    return FromJson(*text, resourceName, error);
}

}  // namespace bt
