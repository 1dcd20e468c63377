#pragma once

#include "engine/Singleton.h"

// Chooses the current text language (the stored choice, else the system language)
// and stores a new choice.
class LanguageManager : public engine::Singleton<LanguageManager> {
public:
    void Awake() override;
};
