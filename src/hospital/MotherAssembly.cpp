/*
 * Builds a mother's visit in two passes, first adding the components to the root, then filling in
 * their references and settings. What the template made itself arrives through parts; what belongs
 * to the visit arrives by value, so its two templates can be moved into place.
 */
#include "hospital/MotherAssembly.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/scene/SkinnedMeshRenderer.h"
#include "hospital/AIMovement.h"
#include "hospital/ChildObserver.h"
#include "hospital/ChildTaker.h"
#include "hospital/GoToExit.h"
#include "hospital/Mother.h"
#include "hospital/MotherAnimation.h"
#include "hospital/MotherBehaviour.h"
#include "hospital/MotherCanBirthView.h"
#include "hospital/MotherChildContainer.h"
#include "hospital/MotherPayer.h"
#include "hospital/TakeFreeBed.h"
#include "hospital/WaitingInQueue.h"

Mother& AddMotherBehaviour(Engine::GameObject& root, const MotherParts& parts, MotherVisit visit) {
    // Everything is added before anything is wired because the references form a circle: mother to
    // behaviour, behaviour to observer, observer back to mother.
    auto& mother = root.AddComponent<Mother>();
    auto& behaviour = root.AddComponent<MotherBehaviour>();
    auto& waiting = root.AddComponent<WaitingInQueue>();
    auto& bedTaker = root.AddComponent<TakeFreeBed>();
    auto& observer = root.AddComponent<ChildObserver>();
    auto& taker = root.AddComponent<ChildTaker>();
    auto& exit = root.AddComponent<GoToExit>();
    auto& payer = root.AddComponent<MotherPayer>();
    auto& canBirthView = root.AddComponent<MotherCanBirthView>();

    mother._childCount = visit.childCount;
    mother._template = std::move(visit.child);
    mother._behaviour = &behaviour;
    mother._motherCanBirthView = &canBirthView;
    mother._skinnedMesh = &parts.body;
    canBirthView._symbol = &parts.canBirthSymbol;
    behaviour._waiting = &waiting;
    behaviour._freeBedTaker = &bedTaker;
    behaviour._childObserver = &observer;
    behaviour._childsTaker = &taker;
    behaviour._exitMovement = &exit;
    // Waiting, bed taking, collecting and leaving all get this same movement, so a mother has one
    // walker that her steps use in turn.
    waiting._movement = &parts.movement;
    bedTaker._mother = &mother;
    bedTaker._movement = &parts.movement;
    bedTaker._animation = &parts.animation;
    // The observer subscribes to this mother's ChildCreated on enabling, so the reference must be
    // set by then.
    observer._mother = &mother;
    taker._movement = &parts.movement;
    taker._container = &parts.container;
    taker._animation = &parts.animation;
    exit._mother = &mother;
    exit._movement = &parts.movement;
    exit._payer = &payer;
    payer._dollars = visit.dollars;
    payer._dollarTemplate = std::move(visit.dollar);
    return mother;
}
