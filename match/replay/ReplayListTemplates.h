#pragma once

namespace engine {
class GameObject;
}
class UILive;

// The replay list page with its row and card templates ("ReplaySlot", "ReplaySlotCard").
namespace replaylist {

// The page's own template, which the lobby builds its live page from.
constexpr const char* kPageTemplate = "UILive";

void RegisterTemplates();
// The page under `parent`, with its scroll view and table; the templates are registered first.
UILive* BuildUILive(engine::GameObject* parent);

}  // namespace replaylist
