/*
 * Keeps named parameters in maps and layer weights in a vector indexed by layer. Lookups go
 * through find, so reading or resetting an unknown name gives a default or does nothing and never
 * adds an entry.
 */
#include "engine/animation/Animator.h"

namespace Engine {

float Animator::GetFloat(const std::string& name) const {
    const auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

bool Animator::GetBool(const std::string& name) const {
    const auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

void Animator::SetTrigger(const std::string& name) {
    // A missing name is created here with set false and count 0. Setting it twice before a consume
    // leaves one pending trigger but a count of 2.
    TriggerState& trigger = _triggers[name];
    trigger.set = true;
    ++trigger.count;
}

void Animator::ResetTrigger(const std::string& name) {
    if (const auto it = _triggers.find(name); it != _triggers.end()) it->second.set = false;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    const auto it = _triggers.find(name);
    return it != _triggers.end() && it->second.set;
}

bool Animator::ConsumeTrigger(const std::string& name) {
    const auto it = _triggers.find(name);
    if (it == _triggers.end() || !it->second.set) return false;
    it->second.set = false;
    return true;
}

int Animator::TriggerCount(const std::string& name) const {
    const auto it = _triggers.find(name);
    return it == _triggers.end() ? 0 : it->second.count;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0) return;
    // Growing fills the gap with 0: setting layer 3 on the initial single-element vector makes
    // four entries, with layers 1 and 2 at 0.
    if (static_cast<std::size_t>(layer) >= _layerWeights.size()) _layerWeights.resize(static_cast<std::size_t>(layer) + 1, 0.0f);
    _layerWeights[static_cast<std::size_t>(layer)] = weight;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= _layerWeights.size()) return 0.0f;
    return _layerWeights[static_cast<std::size_t>(layer)];
}

}  // namespace Engine
