/*
 * Turns lifecycle callbacks into text: each override hands its own name to one helper, which
 * appends an entry to a journal. Recorders may share a journal, and their entries then stand in
 * the order of the calls.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine::core::test {

// Writes "<label>.<callback>" to a journal for every lifecycle callback it gets.
class Recorder : public Behaviour {
public:
    Recorder(std::vector<std::string>& journal, std::string label) : journal(journal), label(std::move(label)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* callback) { journal.push_back(label + "." + callback); }

    // Not owned: the vector must outlive the recorder, which still writes in OnDestroy.
    std::vector<std::string>& journal;
    std::string label;
};

}  // namespace engine::core::test
