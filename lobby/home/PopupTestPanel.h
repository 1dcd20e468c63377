#pragma once

#include <functional>
#include <vector>

#include "engine/Object.h"
#include "ui/UIFullScreenPopup.h"

class UIHome;

// The home page's test panel, in debug builds: a button for each of the home page's test handlers
// and for the notices that nothing else opens. Each runs on the home page that opened the panel.
class PopupTestPanel : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupTestPanel";

    struct Entry {
        const char* name;  // also the button's object name and caption
        std::function<void(UIHome&)> run;
    };
    static const std::vector<Entry>& Entries();

    static PopupTestPanel* Create(UIHome* home, bool isAccumulate = false, bool hasDimmedLayer = true);
    void SetInfo(UIHome* home);
    // Entry `index` on the home page; nothing once the home page is gone.
    void Run(std::size_t index);

    static void RegisterTemplate();

private:
    engine::Ref<UIHome> _home;
};
