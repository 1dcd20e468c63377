#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
struct AsyncOperation;
}
namespace gui {
class ProgressBar;
class Texture;
}  // namespace gui
class TibLabelChangerParser;

// The loading scene between the lobby and a match or a replay: shows the next of five tips and
// loads the scene behind it at once, which comes in when it is loaded and no earlier than two
// seconds after the screen started.
class UILoading : public engine::Component {
public:
    static constexpr int TOTAL_NUM = 5;
    static constexpr float kMinShowSeconds = 2.0f;

    engine::Ref<gui::Texture> _texTutorial;
    engine::Ref<TibLabelChangerParser> _lcpTutorial;
    engine::Ref<gui::ProgressBar> _progressBar;
    bool _isDone = false;
    float _timePassed = 0;

    void Start() override;
    void Update() override;
    engine::Routine StartLoad(int index);

    // The tip shown for a stored next-tip value: 0..TOTAL_NUM-1, anything else starts over at 0.
    static int TipIndex(int stored);

private:
    std::shared_ptr<engine::AsyncOperation> _operation;
};
