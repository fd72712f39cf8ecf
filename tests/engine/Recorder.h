/*
 * Lets tests check which hooks ran and in what order, across all recorders: the hooks, Ping and
 * Click go through Note into one process-wide list. Nothing here empties that list, so entries
 * stay until a test clears them.
 */
#pragma once
// A component that writes each hook it gets into a shared journal: "label:Hook".
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"

namespace enginetest {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public engine::Component {
public:
    std::string label = "r";
    engine::Ref<engine::GameObject> target;
    bool throwInUpdate = false;
    int updates = 0;

    void Note(const std::string& what) { Journal().push_back(label + ":" + what); }
    void Ping(std::string text) { Note("Ping(" + text + ")"); }
    void Click(int n) { Note("Click(" + std::to_string(n) + ")"); }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        // Thrown after the count but before the note: a failing update raises updates and leaves
        // no "Update" entry.
        if (throwInUpdate) throw std::runtime_error("boom in update");
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

}  // namespace enginetest
