#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace enginetest {

// A fresh engine on a manual clock for each test.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() : engine(std::make_unique<engine::ManualClock>()) { engine::Log::SetEcho(false); }
    ~EngineTest() override { engine::Log::SetEcho(true); }
    engine::ManualClock& clock() { return *engine.Manual(); }
    std::vector<std::string> j;  // outlives the engine: components write to it while being destroyed
    engine::Engine engine;
};

// Records its life-cycle calls into a shared journal as "name.Callback".
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void Note(const std::string& what) { journal_->push_back(tag_ + "." + what); }

private:
    std::vector<std::string>* journal_;
    std::string tag_;
};

}  // namespace enginetest
