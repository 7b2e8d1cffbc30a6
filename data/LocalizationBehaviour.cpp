/*
 * Keeps a component's display in step with the language by refreshing on enable and on each
 * language event until it is disabled. The subscription token ties OnEnable to OnDisable, with 0
 * meaning no subscription. The event's arguments are not read here; a refresh can ask
 * CurrentLanguage instead.
 */
#include "data/LocalizationBehaviour.h"

#include "app/LangChangeEventArg.h"
#include "data/LanguageDataComponent.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/framework/EventComponent.h"

using engine::framework::ComponentRegistry;
using engine::framework::EventComponent;

LocalizationBehaviour::LocalizationBehaviour() = default;
LocalizationBehaviour::~LocalizationBehaviour() = default;

Language LocalizationBehaviour::CurrentLanguage() {
    const auto* languages = ComponentRegistry::GetComponent<LanguageDataComponent>();
    return languages ? languages->CurLanguage() : Language::English;
}

void LocalizationBehaviour::OnLanguageChange(const std::any&, const engine::framework::GameEventArgs&) {
    RefreshDisplay();
}

void LocalizationBehaviour::OnEnable() {
    RefreshDisplay();
    if (auto* events = ComponentRegistry::GetComponent<EventComponent>())
        token = events->Subscribe(LangChangeEventArg::EventId(),
                                  [this](const std::any& sender, const engine::framework::GameEventArgs& e) {
                                      OnLanguageChange(sender, e);
                                  });
}

// The handler captures this, so the subscription must end before the object does. The token is
// cleared even when the event component is already gone.
void LocalizationBehaviour::OnDisable() {
    if (token == 0) return;
    if (auto* events = ComponentRegistry::GetComponent<EventComponent>()) events->Unsubscribe(LangChangeEventArg::EventId(), token);
    token = 0;
}
