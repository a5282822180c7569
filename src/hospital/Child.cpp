/*
 * The type and the visible part switch together; the mother is told through an event.
 */
#include "hospital/Child.h"

#include "stacks/StackPresenter.h"

void Child::Transformate() {
    _type = StackableType::BabyInDiapers;
    _diaper->SetActive(false);
    _crawlers->SetActive(true);
}

void Child::WaitMother(StackPresenter& tableStack) { StartWaitingMother.Raise(this, &tableStack); }
