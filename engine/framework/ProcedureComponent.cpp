/*
 * Drives a list of procedures through an index, current, which is -1 while none is running.
 * ChangeState looks the target up by run-time type, leaves the old procedure, moves the index and
 * enters the new one. Start closes the list to additions, and nothing removes from it, so an index
 * stays valid from then on.
 */
#include "engine/framework/ProcedureComponent.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/framework/ProcedureBase.h"
#include "engine/framework/TypeNames.h"

namespace engine::framework {

ProcedureComponent::ProcedureComponent() = default;

ProcedureComponent::~ProcedureComponent() = default;

void ProcedureComponent::AddProcedure(std::unique_ptr<ProcedureBase> procedure) {
    if (!procedure) {
        core::Log::Error("ProcedureComponent: an empty procedure is refused");
        return;
    }
    // The null check has to come first: typeid needs a live object to read the derived class from.
    const std::type_index type(typeid(*procedure));
    if (started) {
        core::Log::Error("ProcedureComponent: " + TypeNames::Readable(type) +
                         " is refused: procedures are added before the machine starts");
        return;
    }
    if (IndexOf(type) >= 0) {
        core::Log::Error("ProcedureComponent: a second " + TypeNames::Readable(type) + " is refused");
        return;
    }
    procedures.push_back(std::move(procedure));
}

void ProcedureComponent::SetEntrance(std::type_index type) {
    if (started) {
        core::Log::Error("ProcedureComponent: the entrance " + TypeNames::Readable(type) +
                         " is refused: the machine has started");
        return;
    }
    entrance = type;
}

// Matches the exact run-time type, so asking for a base class does not find a procedure derived
// from it.
int ProcedureComponent::IndexOf(std::type_index type) const {
    for (std::size_t i = 0; i < procedures.size(); ++i)
        if (std::type_index(typeid(*procedures[i])) == type) return static_cast<int>(i);
    return -1;
}

ProcedureBase* ProcedureComponent::Find(std::type_index type) const {
    const int index = IndexOf(type);
    return index < 0 ? nullptr : procedures[static_cast<std::size_t>(index)].get();
}

ProcedureBase* ProcedureComponent::CurrentProcedure() const {
    return current < 0 ? nullptr : procedures[static_cast<std::size_t>(current)].get();
}

bool ProcedureComponent::ChangeState(std::type_index type) {
    const int next = IndexOf(type);
    if (next < 0) {
        core::Log::Error("ProcedureComponent: cannot change to " + TypeNames::Readable(type) +
                         ": it is not in the procedure list");
        return false;
    }
    // Changing to the type that is already current is not special: it is left and entered again.
    if (ProcedureBase* leaving = CurrentProcedure()) leaving->OnLeave(*this, false);
    // OnLeave still sees the old procedure as current, and OnEnter sees the new one. Nothing
    // touches the index after OnEnter, so a nested change holds: going from 0 to 1, if the OnEnter
    // of 1 changes to 2, the index ends at 2.
    current = next;
    procedures[static_cast<std::size_t>(next)]->OnEnter(*this);
    return true;
}

void ProcedureComponent::Start() {
    // Set before the loop, so an OnInit that tries to add a procedure is refused and cannot grow
    // the vector being walked.
    started = true;
    for (const auto& procedure : procedures) procedure->OnInit(*this);
    if (!entrance) {
        core::Log::Error("ProcedureComponent: no entrance procedure is set; no procedure runs");
        return;
    }
    StartRoutine(EnterEntrance());
}

core::Routine ProcedureComponent::EnterEntrance() {
    // The scene's Awake and Start calls of this frame all come before the end of the frame.
    co_await core::EndOfFrame{};
    // Start has checked that an entrance is set, and SetEntrance refuses changes after that, so
    // the optional has a value here. If its type is not in the list, the index stays at -1 and
    // Update does nothing.
    ChangeState(*entrance);
}

void ProcedureComponent::Update() {
    // Read once per frame: when OnUpdate changes state, the new procedure is entered at once but
    // gets its first OnUpdate in the next Update.
    ProcedureBase* procedure = CurrentProcedure();
    if (!procedure) return;
    procedure->OnUpdate(*this, core::Time::deltaTime(), core::Time::unscaledDeltaTime());
}

void ProcedureComponent::OnDestroy() {
    if (ProcedureBase* procedure = CurrentProcedure()) procedure->OnLeave(*this, true);
    // Cleared before the loop, so CurrentProcedure gives null inside the OnDestroy hooks.
    current = -1;
    for (const auto& procedure : procedures) procedure->OnDestroy(*this);
    FrameworkComponent::OnDestroy();
}

}  // namespace engine::framework
