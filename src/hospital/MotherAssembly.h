#pragma once
// AddMotherBehaviour: the steps of a mother's visit, added to her root and wired to each other and to the
// parts her template built around them (walking, the animated model, the arms that carry her children,
// the body and the can-birth symbol). Every template of a mother calls it, so the wiring is written once.
// Call it inside the template's build, before the components are created (the references are read on
// enabling).
#include "economy/Dollar.h"
#include "engine/core/Template.h"
#include "hospital/Child.h"

namespace Engine {
class GameObject;
class SkinnedMeshRenderer;
}  // namespace Engine

class AIMovement;
class Mother;
class MotherAnimation;
class MotherChildContainer;

struct MotherParts {
    AIMovement& movement;
    MotherAnimation& animation;
    MotherChildContainer& container;
    Engine::SkinnedMeshRenderer& body;
    Engine::GameObject& canBirthSymbol;
};

struct MotherVisit {
    int childCount = 1;
    Engine::Template<Child> child;
    int dollars = 0;
    Engine::Template<Dollar> dollar;
};

// Returns the root's Mother; all the added components belong to `root`.
Mother& AddMotherBehaviour(Engine::GameObject& root, const MotherParts& parts, MotherVisit visit);
