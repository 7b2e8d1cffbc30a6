#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/framework/FrameworkComponent.h"
#include "engine/framework/GameEventArgs.h"

namespace engine::framework {

// Events by id. Fire only queues: the component's next Update delivers each argument to the
// handlers of its id, in subscription order, then gives it back to the ReferencePool (also when no
// handler hears it). During a delivery: an event fired waits for the next Update; a handler
// unsubscribed is not called after that; one subscribed first hears the next event; a handler that
// throws is logged and the others still run. Main thread only.
class EventComponent : public FrameworkComponent {
public:
    // The sender is whatever the firing site passes (an object's Ref, a number, nothing); handlers
    // must not keep the argument.
    using Handler = std::function<void(const std::any& sender, const GameEventArgs& e)>;

    EventComponent();
    ~EventComponent() override;

    // The token unsubscribes; tokens are never 0 and never reused.
    int Subscribe(int id, Handler handler);
    // False, with a warning, when the token is not subscribed to the id.
    bool Unsubscribe(int id, int token);
    int HandlerCount(int id) const;

    void Fire(std::any sender, std::unique_ptr<GameEventArgs> e);
    int QueuedCount() const { return static_cast<int>(queue.size()); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Subscription {
        int token;
        Handler handler;
        bool active = true;
    };
    struct Queued {
        std::any sender;
        std::unique_ptr<GameEventArgs> e;
    };

    void Deliver(Queued& event);

    std::map<int, std::vector<std::shared_ptr<Subscription>>> handlers;
    std::vector<Queued> queue;
    int nextToken = 1;
};

}  // namespace engine::framework
