/*
 * Lists the atlas sprites that match the prefix and moves the sprite's name from one to the next
 * as time passes. Start and a changed prefix rebuild the list; a new atlas does not, so it needs
 * its own RebuildSpriteList call.
 */
#include "ui/CustomizeUISpriteAnimation.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "ui/CustomizeUISprite.h"

CustomizeUISprite* CustomizeUISpriteAnimation::Sprite() {
    if (!mSprite) mSprite = GetComponent<CustomizeUISprite>();
    return mSprite.get();
}

void CustomizeUISpriteAnimation::SetNamePrefix(const std::string& prefix) {
    if (prefix == mPrefix) return;
    mPrefix = prefix;
    RebuildSpriteList();
}

void CustomizeUISpriteAnimation::RebuildSpriteList() {
    mSpriteNames.clear();
    CustomizeUISprite* s = Sprite();
    if (!s || !s->GetAtlas()) return;
    for (auto& sp : s->GetAtlas()->Sprites())
        if (sp.name.starts_with(mPrefix)) mSpriteNames.push_back(sp.name);
    // Plain text order, so "run10" comes before "run2"; numbers need leading zeros to play in
    // sequence.
    std::sort(mSpriteNames.begin(), mSpriteNames.end());
}

void CustomizeUISpriteAnimation::ShowFrame() {
    CustomizeUISprite* s = Sprite();
    if (!s || frameIndex < 0 || frameIndex >= frames()) return;
    s->SetSpriteName(mSpriteNames[frameIndex]);
    if (mSnap) s->MakePixelPerfect();
}

void CustomizeUISpriteAnimation::ResetToBeginning() {
    frameIndex = 0;
    mActive = true;
    if (Sprite() && !mSpriteNames.empty()) ShowFrame();
}

void CustomizeUISpriteAnimation::Update() {
    if (!mActive || mSpriteNames.size() < 2 || engine::Application::IsPaused() || mFPS <= 0) return;
    mDelta += std::min(1.0f, engine::Time::UnscaledDeltaTime());
    float scale = engine::Time::TimeScale();
    if (scale <= 0) return;  // an endless step: no frame advances while time stands still
    // At 30 frames per second and a scale of 2 a step is 1/60 s; a longer delta runs several steps
    // in one Update.
    float step = 1.0f / (scale * static_cast<float>(mFPS));
    while (step < mDelta) {
        mDelta -= step;
        if (++frameIndex >= frames()) {
            frameIndex = 0;
            // Without looping, mActive goes false here and ShowFrame is skipped, so the last frame
            // stays on the sprite.
            mActive = mLoop;
        }
        if (mActive) ShowFrame();
    }
}
