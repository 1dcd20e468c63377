/*
 * Copies link settings over the current values. A key that is absent or empty leaves its field as
 * it was, and the one help_url value fills both help fields.
 */
#include "data/GameConstant.h"

#include "data/SettingsSource.h"

void GameConstant::ApplySettings(const SettingsSource& settings) {
    auto take = [&](const char* key, std::string& field) {
        if (auto v = settings.Get(key); v && !v->empty()) field = *v;
    };
    if (auto help = settings.Get("help_url"); help && !help->empty()) HELP_URL_KR = HELP_URL_EN = *help;
    take("policy_url", POLICY_URL);
    take("fanpage_facebook", FANPAGE_FACEBOOK);
    take("fanpage_twitter", FANPAGE_TWITTER);
    take("store_google", STORE_GOOGLE);
    if (auto inquiry = settings.Get("inquiry_url"); inquiry && !inquiry->empty()) INQUIRY_URL = *inquiry;
}
