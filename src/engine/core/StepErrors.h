#pragma once
// One rule for every walk that calls component code (starts, updates, routines, tweens and their
// callbacks, trigger reports, enabling and disabling, destruction, the host's input between frames):
// a step that throws stops nothing.
//
//   StepErrors errors;
//   for (Component* c : list) errors.Step([&] { c->OnUpdate(dt); });
//   ... put the walk's own state back ...
//   errors.Rethrow();
//
// Step runs one call of component code from a store savepoint: when it throws, what it set in the
// preference store is rolled back (what the steps before it set stays, as memory keeps their changes),
// the first error is kept and the walk goes on. Walk runs a nested walk, which rolled back its own steps
// already. Rethrow, once the walk is done, throws the first error.
#include <exception>
#include <utility>

#include "base/PreferenceStore.h"

namespace Engine {

class StepErrors {
public:
    // Whether the step completed.
    template <class F>
    bool Step(F&& step) {
        const Savepoint savepoint = TakeSavepoint();
        try {
            step();
            return true;
        } catch (...) {
            Preferences().RollBackTo(savepoint);
            Keep();
            return false;
        }
    }

    template <class F>
    void Walk(F&& walk) {
        try {
            walk();
        } catch (...) {
            Keep();
        }
    }

    bool Failed() const { return static_cast<bool>(_first); }
    void Rethrow() {
        if (_first) std::rethrow_exception(std::exchange(_first, nullptr));
    }

private:
    void Keep() {
        if (!_first) _first = std::current_exception();
    }

    std::exception_ptr _first;
};

}  // namespace Engine
