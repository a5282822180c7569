#pragma once
// Dollar: a note lying in the world, a stack item of kind Dollar, worth _value when collected.
#include "stacks/Stackable.h"

class Dollar : public Stackable {
public:
    StackableType Type() const override { return StackableType::Dollar; }
    int Value() const { return _value; }

    // Scene setting of the note template: at least 1.
    int _value = 1;

protected:
    // A note worth less than 1 could never be credited: it is refused when the note is built (scene
    // load or template copy) with an InvalidOperationError naming the note, not when it is collected.
    void OnCreate() override;
};
