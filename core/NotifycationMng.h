#pragma once

#include "engine/Singleton.h"

// Local notifications: the two daily reminders and the league end.
class NotifycationMng : public engine::Singleton<NotifycationMng> {
public:
    void Awake() override;
};
