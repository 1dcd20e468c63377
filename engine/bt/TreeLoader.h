#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/bt/Task.h"
#include "engine/bt/Variables.h"

namespace bt {

// A tree built from its file: the task objects, the variables they are bound to, and the class
// name of the task that must end every run ("end"; empty when the file names none).
struct TreeData {
    std::string name;
    std::string endTask;
    Variables variables;
    std::unique_ptr<Task> root;
};

// Builds trees from their files. A tree file is JSON:
//
//   { "name": "Example", "end": "ActionLast",
//     "variables": { "Count": "int", "Target": { "type": "object" }, "Done": { "type": "bool", "value": true
//     } }, "root": { "task": "Sequence", "children": [
//         { "task": "Wait", "params": { "waitTime": 0.5 } },
//         { "task": "ActionCount", "params": { "counter": { "var": "Count" }, "kind": "FAST" } },
//         { "task": "ActionLast" } ] } }
//
// Tasks are named by their registered class names and parameters by their field names; a shared
// parameter is a literal or { "var": name } of a variable of its type; enumerations are written by
// name or number. A node may carry a "comment". The file is refused, with the reason in `error`,
// for malformed JSON, an unknown task, parameter, variable or key, a value of the wrong type, a
// task whose own check fails, a loop that can never end, and, when "end" is given, a tree whose
// root is not a sequence ending in that task with every step before it able to succeed and
// unable to fail.
class TreeLoader {
public:
    static std::unique_ptr<TreeData> FromJson(std::string_view json, std::string_view fileName,
                                              std::string& error);
    // "trees/<name>.json" style names under the packaged assets.
    static std::unique_ptr<TreeData> FromResource(std::string_view resourceName, std::string& error);
};

}  // namespace bt
