#pragma once

// The top banner ad: whether it is wanted (the screen manager's cadence shows or hides it), and the
// ads set-up of a scene. Static only.
class BannerManager {
public:
    // Clears the wish; a match scene hides the banner, the lobby sets up the ads and hides it.
    static void Init();
    // Shows (true) or hides (false) the top adaptive banner at once and keeps the wish.
    static void SetBanner(bool value);
    // density x fixedResolutionHeight / screen height / dpvalue x dpHeight, truncated. `density` is
    // the screen's (ScreenManager::screenDpi by default).
    static int DPToPixel(float fFixedResoulutionHeight, float fdpHeight, float dpvalue, float density = -1);

    static inline bool _BannerOn = false;
};
