#pragma once
// Animator: the parameters and layer weights the game sets on an animated model. Which poses they
// select is the renderer's business; tests read them back.
//  - float and bool parameters keep their last value; an unset one reads as 0 / false;
//  - a trigger stays set until something consumes it (ConsumeTrigger, the renderer's state machine);
//    TriggerCount counts every SetTrigger, so tests see triggers that were set and consumed;
//  - layer 0 is the base layer (weight 1); other layers read as 0 until set.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

class Animator : public Component {
public:
    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetBool(const std::string& name, bool value) { _bools[name] = value; }
    bool GetBool(const std::string& name) const;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    // Clears the trigger and says whether it was set.
    bool ConsumeTrigger(const std::string& name);
    int TriggerCount(const std::string& name) const;

    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

private:
    struct TriggerState {
        bool set = false;
        int count = 0;
    };
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, bool, std::less<>> _bools;
    std::map<std::string, TriggerState, std::less<>> _triggers;
    std::vector<float> _layerWeights{1.0f};
};

}  // namespace Engine
