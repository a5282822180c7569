#pragma once
// The lifecycle state of a component. Each component is in exactly one state; only the world's
// lifecycle steps (Lifecycle.cpp) change it, always before they call the step, so a step that nests
// (a component enabled while its object is being activated) sees the new state and nothing runs twice.
//
//   Uncreated --create--> Created --enable--> Enabled --start--> Running
//                            ^                   |               |    ^
//                            +-----disable-------+       disable |    | enable
//                                                                v    |
//                                                               Disabled
//
//   create   OnCreate   its object is active in the hierarchy and no build is open (a build creates its
//                       components when it closes); an Enabled component is then enabled at once
//   enable   OnEnable   enabled and its object active in the hierarchy; from Created it also queues
//                       OnStart, which runs before the next updates
//   start    OnStart    once; only Running components get OnUpdate / OnLateUpdate
//   disable  OnDisable  disabled, or its object left the active hierarchy. Enabled -> Created keeps the
//                       start owed; Running -> Disabled does not start again
//
//   any state --destroy--> Destroying --> Destroyed
//   destroy  at the end of the frame (or when the host applies between frames, World::RunBetweenFrames,
//            and in ~World), never under running component code: its routines end and it reads as not
//            enabled for the rest of the destruction; then OnDisable if it was Enabled or Running, then
//            OnDestroy if it was created; then it is freed. Nothing leaves Destroying but to Destroyed.
//
// Routines of a component end whenever its object leaves the active hierarchy, in any state, and when
// it is destroyed.
#include <cstdint>

namespace Engine {

enum class LifecycleState : std::uint8_t {
    Uncreated,   // attached; OnCreate not run yet
    Created,     // OnCreate ran; not enabled, OnStart still owed
    Enabled,     // OnEnable ran; OnStart queued
    Running,     // enabled and started: the every-frame steps run
    Disabled,    // started once, then OnDisable ran
    Destroying,  // in the destruction batch: not enabled, steps still to be delivered
    Destroyed,   // its destruction steps ran; freed with its object (or alone)
};

// Enabled or Running: OnEnable ran and OnDisable did not.
inline bool IsOn(LifecycleState state) { return state == LifecycleState::Enabled || state == LifecycleState::Running; }

}  // namespace Engine
