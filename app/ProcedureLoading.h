#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Waits.h"
#include "engine/framework/ProcedureBase.h"

// The entrance procedure: tells the host the game is ready, picks the language, schedules the
// notifications and shows the loading screen; once the entry has looked up every component it runs
// the timed loading sequence on the entry object, then hides the backdrop and changes to the home
// procedure. A step that cannot finish stops the sequence in the failure state: the bar stands, the
// screen's title says so, and the procedure stays.
class ProcedureLoading : public engine::framework::ProcedureBase {
public:
    static constexpr float ProgressWait = 0.3f;
    static constexpr float PollWait = 0.5f;
    static constexpr const char* FailedKey = "Loading failed";

    void OnEnter(engine::framework::ProcedureOwner& procedureOwner) override;
    void OnUpdate(engine::framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(engine::framework::ProcedureOwner& procedureOwner, bool isShutdown) override;

    void InitNotification();
    engine::core::Routine LoadingIenumrator();
    // Shows val on the loading screen; the wait for the routine to yield.
    engine::core::WaitSeconds UpgradeLoadingProgress(int val);
    // Asks the game server for its time. Nothing calls it.
    void SyncTime();

    // The bar's value for a poll with loaded of the bundles in: 20 to 40.
    static int PollProgress(int loaded, int total);

    bool loadingSuccess = false;
    bool startLoading = false;
    // Neither is read or written; `register` is a keyword.
    bool register_ = false;
    bool login = false;
    bool getTime = false;

    // The sequence stopped; the cause is logged.
    bool LoadingFailed() const { return loadingFailed; }
    // The value last given to the loading screen's bar.
    int Progress() const { return progress; }

private:
    void ShowProgress(int val);
    void Fail(const std::string& cause);
    void OnGetTimeFaile() {}

    bool loadingFailed = false;
    int progress = 0;
};
