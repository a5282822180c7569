#pragma once
// ChildTable: marks a child table (the baby bed) object. No data and no behaviour.
#include "engine/core/Component.h"

class ChildTable : public Engine::Component {};
