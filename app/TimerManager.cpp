/*
 * Tasks move through three containers: the pending list that AddTimer fills, the map by id that
 * Update walks, and the list of ids to erase. Update takes in the pending tasks, erases the listed
 * ids and only then runs what is due, so the map keeps its shape while callbacks run.
 */
#include "app/TimerManager.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

engine::core::Ref<TimerTask> TimerManager::AddTimer(float delayTime, std::function<void()> action, int repeatCount) {
    auto task = std::make_unique<TimerTask>(MakeTimerID(), delayTime, std::move(action), repeatCount);
    // The handle stays valid after the move below, because only the owning pointer moves, not the
    // task.
    engine::core::Ref<TimerTask> handle(*task);
    inactiveTimerTasks.push_back(std::move(task));
    return handle;
}

int TimerManager::MakeTimerID() { return timerID++; }

bool TimerManager::HasTimerTask(int timerId) const {
    return activeTimerTaskDic.contains(timerId) && !IsWaitingForRemoval(timerId);
}

void TimerManager::RemoveTimerTask(int timerID) {
    if (activeTimerTaskDic.contains(timerID)) {
        // Queued rather than erased, because a callback may be removing its own task while Update
        // is still running it.
        if (!IsWaitingForRemoval(timerID)) shouldRemoveTimerIdList.push_back(timerID);
        return;
    }
    std::erase_if(inactiveTimerTasks, [timerID](const auto& task) { return task->timerID == timerID; });
}

bool TimerManager::IsWaitingForRemoval(int timerId) const {
    return std::find(shouldRemoveTimerIdList.begin(), shouldRemoveTimerIdList.end(), timerId) !=
           shouldRemoveTimerIdList.end();
}

void TimerManager::Update() {
    for (auto& task : inactiveTimerTasks) {
        const int id = task->timerID;
        activeTimerTaskDic.insert_or_assign(id, std::move(task));
    }
    inactiveTimerTasks.clear();
    for (int id : shouldRemoveTimerIdList) activeTimerTaskDic.erase(id);
    shouldRemoveTimerIdList.clear();

    // Callbacks may add or remove tasks: both only touch the lists, never the map walked here.
    for (auto& [id, task] : activeTimerTaskDic) {
        if (engine::core::Clock::NowUtcMillis() < task->processTime) continue;
        try {
            task->Process();
        } catch (const std::exception& error) {
            // The rest of this frame's runs wait for the next frame; this run is not counted.
            engine::core::Log::Error("TimerManager: timer " + std::to_string(id) + " failed: " + error.what());
            return;
        }
        // The old value is compared: a count of 3 goes to 2, 1, then 0, and the third run queues
        // the removal.
        if (task->repeatCount > 0 && task->repeatCount-- == 1) RemoveTimerTask(id);
    }
}
