/*
 * Keeps the list of notes and their layout in step: each call changes both, and the back of the
 * list is the newest.
 */
#include "economy/MoneyZone.h"

#include "base/Errors.h"
#include "economy/Dollar.h"
#include "stacks/BoxStackHolder.h"

void MoneyZone::Add(Dollar* dollar) {
    _dollars.emplace_back(dollar);
    _moneyView->Add(dollar);
}

Dollar* MoneyZone::Remove() {
    if (_dollars.empty()) throw Cradlewick::Model::InvalidOperationError("No money");
    Dollar* note = _dollars.back().Get();
    _dollars.pop_back();
    _moneyView->Remove(note);
    return note;
}
