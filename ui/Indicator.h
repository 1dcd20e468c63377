#pragma once

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"

// The busy indicator, shown while the client waits for a slow service. From Show to Hide it counts
// as visible (and the back key is ignored); the spinner itself appears only after a short delay, so
// quick waits show nothing. Its object should cover the screen with a collider, so the screen
// below takes no taps meanwhile.
class Indicator : public engine::Singleton<Indicator> {
public:
    static constexpr const char* kTemplate = "Indicator";

    // Builds the indicator from its template under `parent` (a scene's UI root); it starts hidden.
    static Indicator* Create(engine::GameObject* parent);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    bool IsVisible() const;
    // The delayed step of Show: the spinner appears.
    void SetVisible();

    float _invokeTime = 0.3f;
    engine::Ref<engine::GameObject> _goIndicator;

private:
    engine::RoutineHandle pending_;
};
