/*
 * Enters the field's task classes into the tree loader's registry, each under the exact spelling
 * of its class name, so a name in a tree can be turned into an object of that type. A static flag
 * makes the first call do the work and later calls return at once. The call has to come before a
 * tree that uses these tasks is loaded.
 */
#include "field/FieldTaskRegistry.h"

#include "engine/bt/TaskRegistry.h"
#include "field/FieldMoveTasks.h"
#include "field/FieldTasks.h"
#include "field/NewBall.h"

void RegisterFieldTasks() {
    static bool done = false;
    if (done) return;
    done = true;
    using bt::TaskRegistry;
// #T turns the class name into the key, so renaming a class also changes the name trees must use.
// That includes unusual spellings such as ConditionallsWating.
#define DIAMOND_FIELD_TASK(T) TaskRegistry::Register<T>(#T)
    DIAMOND_FIELD_TASK(ActionBallHit);
    DIAMOND_FIELD_TASK(ActionThrowBall);
    DIAMOND_FIELD_TASK(ActionBallCatched);
    DIAMOND_FIELD_TASK(ActionCatcherCatch);
    DIAMOND_FIELD_TASK(ActionCatcherThrow);
    DIAMOND_FIELD_TASK(ActionCatcherMiss);
    DIAMOND_FIELD_TASK(ActionHitterSwing);
    DIAMOND_FIELD_TASK(ActionHitterBunt);
    DIAMOND_FIELD_TASK(ActionHitterBeanball);
    DIAMOND_FIELD_TASK(ActionPitcherPitch);
    DIAMOND_FIELD_TASK(ActionPitcherPickOff);
    DIAMOND_FIELD_TASK(ActionFielderAllStop);
    DIAMOND_FIELD_TASK(ActionFielderSetAnimation);
    DIAMOND_FIELD_TASK(ActionFielderSetAniDirection);
    DIAMOND_FIELD_TASK(ActionFielderRun);
    DIAMOND_FIELD_TASK(ActionRunnerSetAniDirection);
    DIAMOND_FIELD_TASK(ActionRunnerRun);
    DIAMOND_FIELD_TASK(ActionRunnerSetBase);
    DIAMOND_FIELD_TASK(ActionRunnerSetNextBase);
    DIAMOND_FIELD_TASK(ActionMoveBaseFinished);
    DIAMOND_FIELD_TASK(ActionRunnerSetIsFirstMove);
    DIAMOND_FIELD_TASK(ActionRunnerSetPosition);
    DIAMOND_FIELD_TASK(ActionRunnerSequenceFinished);
    DIAMOND_FIELD_TASK(ActionStartBaseRunning);
    DIAMOND_FIELD_TASK(ActionPlaySound);
    DIAMOND_FIELD_TASK(ActionShowOut);
    DIAMOND_FIELD_TASK(ActionShowSafe);
    DIAMOND_FIELD_TASK(ActionShowResultFinal);
    DIAMOND_FIELD_TASK(ActionOnFinishResultFinal);
    // Its Do is empty, so a tree that names it gets a step that succeeds at once.
    DIAMOND_FIELD_TASK(ActionInitPlayers);
    // The four tasks from here on can stay running over several updates; those above finish in
    // one.
    DIAMOND_FIELD_TASK(ActionMoveTo);
    DIAMOND_FIELD_TASK(ActionFielderMoveTo);
    DIAMOND_FIELD_TASK(ActionFielderBallChasing);
    DIAMOND_FIELD_TASK(ActionFielderCatch);
    DIAMOND_FIELD_TASK(ConditionalIsBallCatched);
    DIAMOND_FIELD_TASK(ConditionalIsBaseRunningFinished);
    DIAMOND_FIELD_TASK(ConditionalIsDestinationBaseNone);
    DIAMOND_FIELD_TASK(ConditionallsDoublePlayOneOut);
    DIAMOND_FIELD_TASK(ConditionallsWating);
#undef DIAMOND_FIELD_TASK
}
