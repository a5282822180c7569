#pragma once
// Animator: the parameters and layer weights the game sets on an animated model. Which poses they
// select is the renderer's business; tests read them back.
//  - float and bool parameters keep their last value; an unset one reads as 0 / false;
//  - a trigger stays set until something consumes it (ConsumeTrigger, the renderer's state machine);
//    TriggerCount counts every SetTrigger, so tests see triggers that were set and consumed;
//  - layer 0 is the base layer (weight 1); other layers read as 0 until set.
// Every call takes a parameter as a handle resolved once (AnimatorParameter, for the calls of every
// frame) or by its name.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorParameter.h"
#include "engine/core/Component.h"

namespace Engine {

class Animator : public Component {
public:
    void SetFloat(AnimatorParameter parameter, float value);
    float GetFloat(AnimatorParameter parameter) const;
    void SetBool(AnimatorParameter parameter, bool value);
    bool GetBool(AnimatorParameter parameter) const;

    void SetTrigger(AnimatorParameter parameter);
    void ResetTrigger(AnimatorParameter parameter);
    bool IsTriggerSet(AnimatorParameter parameter) const;
    // Clears the trigger and says whether it was set.
    bool ConsumeTrigger(AnimatorParameter parameter);
    int TriggerCount(AnimatorParameter parameter) const;

    // The same by name.
    void SetFloat(std::string_view name, float value) { SetFloat(AnimatorParameter(name), value); }
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value) { SetBool(AnimatorParameter(name), value); }
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name) { SetTrigger(AnimatorParameter(name)); }
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    bool ConsumeTrigger(std::string_view name);
    int TriggerCount(std::string_view name) const;

    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

private:
    // One per parameter this animator has seen; a model has a handful, so a short list beats a map.
    struct Entry {
        std::uint32_t id;
        float floatValue = 0.0f;
        bool boolValue = false;
        bool triggerSet = false;
        int triggerCount = 0;
    };
    // Inline: the every-frame parameters are set and read through these.
    Entry* Find(AnimatorParameter parameter) {
        for (Entry& entry : _entries)
            if (entry.id == parameter.Id()) return &entry;
        return nullptr;
    }
    const Entry* Find(AnimatorParameter parameter) const { return const_cast<Animator*>(this)->Find(parameter); }
    Entry& At(AnimatorParameter parameter) {
        if (Entry* entry = Find(parameter)) return *entry;
        return Add(parameter);
    }
    Entry& Add(AnimatorParameter parameter);

    std::vector<Entry> _entries;
    std::vector<float> _layerWeights{1.0f};
};

inline void Animator::SetFloat(AnimatorParameter parameter, float value) { At(parameter).floatValue = value; }

inline float Animator::GetFloat(AnimatorParameter parameter) const {
    const Entry* entry = Find(parameter);
    return entry ? entry->floatValue : 0.0f;
}

inline void Animator::SetBool(AnimatorParameter parameter, bool value) { At(parameter).boolValue = value; }

inline bool Animator::GetBool(AnimatorParameter parameter) const {
    const Entry* entry = Find(parameter);
    return entry && entry->boolValue;
}

}  // namespace Engine
