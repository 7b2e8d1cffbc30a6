#pragma once

namespace engine::framework {

class ProcedureComponent;
// The machine that runs the procedures; a procedure may keep a Ref to it.
using ProcedureOwner = ProcedureComponent;

// One state of the procedure machine. OnInit runs for every procedure when the machine starts;
// OnEnter when it becomes current; OnUpdate each frame while current; OnLeave when another takes
// its place (isShutdown false) or the machine ends (true); OnDestroy for every procedure at the end.
class ProcedureBase {
public:
    virtual ~ProcedureBase();

    virtual void OnInit(ProcedureOwner& procedureOwner);
    virtual void OnEnter(ProcedureOwner& procedureOwner);
    virtual void OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds);
    virtual void OnLeave(ProcedureOwner& procedureOwner, bool isShutdown);
    virtual void OnDestroy(ProcedureOwner& procedureOwner);

protected:
    ProcedureBase();

    // Leaves this procedure for T before it returns; see ProcedureComponent::ChangeState.
    template <class T>
    bool ChangeState(ProcedureOwner& procedureOwner);
};

}  // namespace engine::framework

#include "engine/framework/ProcedureComponent.h"

template <class T>
bool engine::framework::ProcedureBase::ChangeState(ProcedureOwner& procedureOwner) {
    return procedureOwner.ChangeState<T>();
}
