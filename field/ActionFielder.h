#pragma once

#include "engine/Object.h"
#include "engine/bt/Task.h"
#include "field/NewFielder.h"

// Base of the tasks that work on one fielder: the tree names the fielder by its category and
// the task looks it up in the field holder each time it starts.
class ActionFielder : public bt::Action {
public:
    NewFielder::FielderCategory targetFielder = NewFielder::FielderCategory::B1;

    void DescribeParams(bt::Params& p) override;
    void OnStart() override { SetFielder(); }
    void SetFielder();
    NewFielder* Fielder() const { return _fielder.get(); }

protected:
    engine::Ref<NewFielder> _fielder;
};
