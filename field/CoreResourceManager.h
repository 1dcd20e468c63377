#pragma once

#include <vector>

#include "engine/Object.h"
#include "engine/Singleton.h"
#include "field/Ground.h"
#include "field/NewBall.h"
#include "field/NewCatcher.h"
#include "field/NewFielder.h"
#include "field/NewHitter.h"
#include "field/NewPitcher.h"
#include "field/NewRunner.h"

// The match scene's holder of the field: creates the hitter, pitcher, catcher, four runners and
// seven fielders from the templates of the batting and fielding teams, keeps them with the ball
// and the ground, and puts everyone back in place at the start of each turn.
class CoreResourceManager : public engine::Singleton<CoreResourceManager> {
public:
    static constexpr int kRunnerCount = 4;

    CoreResourceManager(NewBall* ball, ::Ground* ground, engine::GameObject* objectParent);

    NewHitter* Hitter() const { return _hitter.get(); }
    void SetHitter(NewHitter* hitter) { _hitter = hitter; }
    NewPitcher* Pitcher() const { return _pitcher.get(); }
    NewCatcher* Catcher() const { return _catcher.get(); }
    const std::vector<engine::Ref<NewFielder>>& ListFielder() const { return _listFielder; }
    const std::vector<engine::Ref<NewRunner>>& ListRunner() const { return _listRunner; }
    NewBall* Ball() const { return _ball.get(); }
    ::Ground* Ground() const { return _ground.get(); }
    engine::GameObject* GoObjectParent() const { return _goObjectParent.get(); }

    void SetStadium();
    void SetGround();
    void SetPlayers();
    void ResetPlayerPosition();
    NewFielder* GetFielder(NewFielder::FielderCategory category) const;

    void Start() override;

private:
    engine::GameObject* Create(const std::string& templateName, int anchor);

    engine::Ref<NewHitter> _hitter;
    engine::Ref<NewPitcher> _pitcher;
    engine::Ref<NewCatcher> _catcher;
    std::vector<engine::Ref<NewFielder>> _listFielder;
    std::vector<engine::Ref<NewRunner>> _listRunner;
    engine::Ref<NewBall> _ball;
    engine::Ref<::Ground> _ground;
    engine::Ref<engine::GameObject> _goObjectParent;
};
