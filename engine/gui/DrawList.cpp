#include "engine/gui/DrawList.h"

namespace gui {

size_t DrawList::VertexCount() const {
    size_t n = 0;
    for (auto& c : calls) n += c.vertices.size();
    return n;
}

const DrawCall* DrawList::FindPanel(const std::string& panel) const {
    for (auto& c : calls)
        if (c.panel == panel) return &c;
    return nullptr;
}

std::vector<const DrawCall*> DrawList::CallsOfPanel(const std::string& panel) const {
    std::vector<const DrawCall*> out;
    for (auto& c : calls)
        if (c.panel == panel) out.push_back(&c);
    return out;
}

}  // namespace gui
