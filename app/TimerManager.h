#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/SingletonBehaviour.h"
#include "app/TimerTask.h"
#include "engine/core/Ref.h"

// Runs callbacks after a delay, a number of times or until removed, timed by the UTC clock and
// checked once a frame. A task added in a frame becomes active at the next frame's work; one that
// is removed or has had its last run leaves at the start of the frame after. A task runs at most
// once a frame, so one that fell behind (the clock went on while the app was paused) catches up one
// period per frame.
class TimerManager : public SingletonBehaviour<TimerManager> {
public:
    // repeatCount 0 or less repeats until the task is removed.
    engine::core::Ref<TimerTask> AddTimer(float delayTime, std::function<void()> action, int repeatCount);
    // The next id, from the numbering AddTimer uses.
    int MakeTimerID();
    // Active and not waiting for removal; a task added this frame is not reported yet.
    bool HasTimerTask(int timerId) const;
    // An active task leaves at the start of the next frame's work; a task still pending is dropped
    // at once, so it never runs.
    void RemoveTimerTask(int timerID);

protected:
    void Update() override;

private:
    bool IsWaitingForRemoval(int timerId) const;

    int timerID = 0;
    std::vector<std::unique_ptr<TimerTask>> inactiveTimerTasks;
    std::map<int, std::unique_ptr<TimerTask>> activeTimerTaskDic;
    std::vector<int> shouldRemoveTimerIdList;
};
