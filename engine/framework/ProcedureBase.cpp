/*
 * Gives every procedure hook an empty body, so a subclass overrides just those it needs and loses
 * nothing by not calling the base.
 */
#include "engine/framework/ProcedureBase.h"

namespace engine::framework {

ProcedureBase::ProcedureBase() = default;

ProcedureBase::~ProcedureBase() = default;

void ProcedureBase::OnInit(ProcedureOwner&) {}

void ProcedureBase::OnEnter(ProcedureOwner&) {}

void ProcedureBase::OnUpdate(ProcedureOwner&, float, float) {}

void ProcedureBase::OnLeave(ProcedureOwner&, bool) {}

void ProcedureBase::OnDestroy(ProcedureOwner&) {}

}  // namespace engine::framework
