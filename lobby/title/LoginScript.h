#pragma once

#include "engine/Component.h"

// The three sign-in buttons of the title's login panel: each turns the title to its loading panel.
class LoginScript : public engine::Component {
public:
    void OnClickGoogle();
    void OnClickFacebook();
    void OnClickAnonymous();
    void Popup() {}
};
