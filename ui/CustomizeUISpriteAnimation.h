#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

#include "ui/CustomizeUISprite.h"

// A looping frame animation on the CustomizeUISprite of the same object: the frames are the
// atlas sprites whose names begin with the prefix, in sorted order, stepped on real frame time
// multiplied by the time scale.
class CustomizeUISpriteAnimation : public engine::Component {
public:
    int frameIndex = 0;

    int frames() const { return static_cast<int>(mSpriteNames.size()); }
    int framesPerSecond() const { return mFPS; }
    void SetFramesPerSecond(int fps) { mFPS = fps; }
    const std::string& namePrefix() const { return mPrefix; }
    void SetNamePrefix(const std::string& prefix);
    bool loop() const { return mLoop; }
    void SetLoop(bool loop) { mLoop = loop; }
    bool isPlaying() const { return mActive; }
    void SetSnap(bool snap) { mSnap = snap; }
    void SetSprite(CustomizeUISprite* sprite) { mSprite = sprite; }

    void Play() { mActive = true; }
    void Pause() { mActive = false; }
    void ResetToBeginning();
    void RebuildSpriteList();
    // The frame names, sorted.
    const std::vector<std::string>& SpriteNames() const { return mSpriteNames; }

    void Start() override { RebuildSpriteList(); }
    void Update() override;

private:
    void ShowFrame();
    CustomizeUISprite* Sprite();

    int mFPS = 30;
    std::string mPrefix;
    bool mLoop = true;
    bool mSnap = true;
    engine::Ref<CustomizeUISprite> mSprite;
    float mDelta = 0;
    bool mActive = true;
    std::vector<std::string> mSpriteNames;
};
