#pragma once

#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/framework/FrameworkComponent.h"

namespace engine::framework {

class ProcedureBase;

// Runs the procedures as a state machine. The list and the entrance are set before the component
// starts (by the scene that builds it). At Start every procedure gets OnInit; the entrance is
// entered at the end of that first frame, after every Awake and Start of the scene; then the
// current procedure's OnUpdate runs in each Update. Destroying the component (the program quits)
// leaves the current procedure with isShutdown true and destroys every procedure.
class ProcedureComponent : public FrameworkComponent {
public:
    ProcedureComponent();
    ~ProcedureComponent() override;

    // Refused with an error once started, or for a second procedure of one type.
    void AddProcedure(std::unique_ptr<ProcedureBase> procedure);
    template <class T>
    void SetEntrance() {
        SetEntrance(typeid(T));
    }
    void SetEntrance(std::type_index type);

    // Runs the current OnLeave(isShutdown false), then T's OnEnter, before it returns. A type not
    // in the list is logged and nothing changes (false).
    template <class T>
    bool ChangeState() {
        return ChangeState(typeid(T));
    }
    bool ChangeState(std::type_index type);

    template <class T>
    T* GetProcedure() const {
        return dynamic_cast<T*>(Find(typeid(T)));
    }
    template <class T>
    bool HasProcedure() const {
        return Find(typeid(T)) != nullptr;
    }
    ProcedureBase* CurrentProcedure() const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The index in procedures, or -1.
    int IndexOf(std::type_index type) const;
    ProcedureBase* Find(std::type_index type) const;
    core::Routine EnterEntrance();

    std::vector<std::unique_ptr<ProcedureBase>> procedures;
    std::optional<std::type_index> entrance;
    int current = -1;
    bool started = false;
};

}  // namespace engine::framework
