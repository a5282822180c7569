/*
 * Holds trigger state and layer weights for one animator. Setting a trigger goes through At(),
 * which adds an entry on first use; reading, resetting and consuming go through Find() and treat a
 * missing entry as unset, so they never grow the list. The by-name calls resolve the name to a
 * handle first and then hand over to the handle versions.
 */
#include "engine/animation/Animator.h"

#include <optional>

namespace Engine {

// Does not look for a duplicate: At() calls it only after Find() came back empty. The reference is
// good only until a later Add() makes the vector reallocate.
Animator::Entry& Animator::Add(AnimatorParameter parameter) { return _entries.emplace_back(Entry{parameter.Id()}); }

void Animator::SetTrigger(AnimatorParameter parameter) {
    Entry& entry = At(parameter);
    entry.triggerSet = true;
    // Counts even when the trigger is already set: two sets before one consume leave the count at
    // 2, yet ConsumeTrigger succeeds once.
    ++entry.triggerCount;
}

void Animator::ResetTrigger(AnimatorParameter parameter) {
    if (Entry* entry = Find(parameter)) entry->triggerSet = false;
}

bool Animator::IsTriggerSet(AnimatorParameter parameter) const {
    const Entry* entry = Find(parameter);
    return entry && entry->triggerSet;
}

bool Animator::ConsumeTrigger(AnimatorParameter parameter) {
    Entry* entry = Find(parameter);
    if (!entry || !entry->triggerSet) return false;
    entry->triggerSet = false;
    return true;
}

int Animator::TriggerCount(AnimatorParameter parameter) const {
    const Entry* entry = Find(parameter);
    return entry ? entry->triggerCount : 0;
}

// Reads by a name nothing ever set make no handle.
float Animator::GetFloat(std::string_view name) const {
    const std::optional<AnimatorParameter> parameter = AnimatorParameter::Find(name);
    return parameter ? GetFloat(*parameter) : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    const std::optional<AnimatorParameter> parameter = AnimatorParameter::Find(name);
    return parameter && GetBool(*parameter);
}

void Animator::ResetTrigger(std::string_view name) {
    if (const std::optional<AnimatorParameter> parameter = AnimatorParameter::Find(name)) ResetTrigger(*parameter);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const std::optional<AnimatorParameter> parameter = AnimatorParameter::Find(name);
    return parameter && IsTriggerSet(*parameter);
}

bool Animator::ConsumeTrigger(std::string_view name) {
    const std::optional<AnimatorParameter> parameter = AnimatorParameter::Find(name);
    return parameter && ConsumeTrigger(*parameter);
}

int Animator::TriggerCount(std::string_view name) const {
    const std::optional<AnimatorParameter> parameter = AnimatorParameter::Find(name);
    return parameter ? TriggerCount(*parameter) : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0) return;
    // Layers skipped over become 0: setting layer 3 on a new animator grows the list from 1 to 4,
    // with layers 1 and 2 at weight 0.
    if (static_cast<std::size_t>(layer) >= _layerWeights.size()) _layerWeights.resize(static_cast<std::size_t>(layer) + 1, 0.0f);
    _layerWeights[static_cast<std::size_t>(layer)] = weight;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= _layerWeights.size()) return 0.0f;
    return _layerWeights[static_cast<std::size_t>(layer)];
}

}  // namespace Engine
