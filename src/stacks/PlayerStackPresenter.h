#pragma once
// The presenter of the pile the player carries. It adds nothing: volumes and components that must
// react to the player's stack alone are typed to it.
#include "stacks/StackPresenter.h"

class PlayerStackPresenter : public StackPresenter {};
