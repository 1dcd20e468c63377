#pragma once

#include "engine/bt/Task.h"

namespace bt {

// Children in order; fails at the first that fails, succeeds when all have succeeded. A child
// that finishes hands over to the next in the same tick.
class Sequence : public Task {
public:
    int ChildLimit() const override { return -1; }
    void OnStart() override { index_ = 0; }
    TaskStatus OnUpdate() override;
    bool CanSucceed() const override;
    bool CanFail() const override;

private:
    size_t index_ = 0;
};

// Children in order; succeeds at the first that succeeds, fails when all have failed.
class Selector : public Task {
public:
    int ChildLimit() const override { return -1; }
    void OnStart() override { index_ = 0; }
    TaskStatus OnUpdate() override;
    bool CanSucceed() const override;
    bool CanFail() const override;

private:
    size_t index_ = 0;
};

// Every child each tick; fails as soon as one fails (the others are aborted), succeeds when all
// have succeeded.
class Parallel : public Task {
public:
    int ChildLimit() const override { return -1; }
    void OnStart() override;
    TaskStatus OnUpdate() override;
    bool CanSucceed() const override;
    bool CanFail() const override;

private:
    std::vector<TaskStatus> status_;
};

// Base of the tasks with one child.
class Decorator : public Task {
public:
    int ChildLimit() const override { return 1; }

protected:
    Task& Child() const { return *Children().front(); }
};

// Success for failure and failure for success.
class Inverter : public Decorator {
public:
    TaskStatus OnUpdate() override;
    bool CanSucceed() const override;
    bool CanFail() const override;
};

// Success whatever the child ends with.
class ReturnSuccess : public Decorator {
public:
    TaskStatus OnUpdate() override;
    bool CanFail() const override { return false; }
};

// Runs the child again after each failure until it succeeds; with `limit` above 0, fails after
// that many failures.
class UntilSuccess : public Decorator {
public:
    void DescribeParams(Params& p) override { p.Field("limit", limit); }
    void OnStart() override { failures_ = 0; }
    TaskStatus OnUpdate() override;
    bool Validate(std::string& error) const override;
    bool CanSucceed() const override;
    bool CanFail() const override;
    int limit = 0;

private:
    int failures_ = 0;
};

// Runs the child again after each success until it fails; then succeeds. With `limit` above 0,
// succeeds after that many successes.
class UntilFailure : public Decorator {
public:
    void DescribeParams(Params& p) override { p.Field("limit", limit); }
    void OnStart() override { runs_ = 0; }
    TaskStatus OnUpdate() override;
    bool Validate(std::string& error) const override;
    bool CanFail() const override { return false; }
    int limit = 0;

private:
    int runs_ = 0;
};

// Runs the child `count` times (at least once), whatever each run ends with; then succeeds.
class Repeater : public Decorator {
public:
    void DescribeParams(Params& p) override { p.Field("count", count); }
    void OnStart() override { runs_ = 0; }
    TaskStatus OnUpdate() override;
    bool Validate(std::string& error) const override;
    bool CanFail() const override { return false; }
    int count = 1;

private:
    int runs_ = 0;
};

// Succeeds once `waitTime` seconds of scaled time have passed since it started.
class Wait : public Action {
public:
    void DescribeParams(Params& p) override { p.Field("waitTime", waitTime); }
    void OnStart() override;
    TaskStatus OnUpdate() override;
    bool Validate(std::string& error) const override;
    float waitTime = 1;

private:
    double start_ = 0;
};

}  // namespace bt
