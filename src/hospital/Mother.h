#pragma once
// Mother: the root of a mother. She gives birth to up to _childCount children (one per CreateChild, in
// the bed's zone), keeps them in birth order, and relays her behaviour's FreeBed as her own. Her object
// owns her components and, at the end, the children she carries; the spawner destroys nothing, her exit
// walk does.
#include <vector>

#include "base/Event.h"
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace Engine {
class SkinnedMeshRenderer;
}
class Child;
class MoneyZone;
class MotherBehaviour;
class MotherCanBirthView;

class Mother : public Engine::Component {
public:
    static constexpr int kMinChildCount = 1;
    static constexpr int kMaxChildCount = 4;

    // She has borne fewer children than she can.
    bool CanBirth() const { return static_cast<int>(_childs.size()) < _childCount; }
    // Children borne so far (not _childCount).
    int ChildCount() const { return static_cast<int>(_childs.size()); }

    // Hands the money zone she will pay into to her behaviour.
    void Init(MoneyZone& moneyZone);
    // A new child from _template at her world position, unturned, at the top of the scene; the world owns
    // it. Raises ChildCreated. Throws InvalidOperationError when CanBirth is false (callers test it first).
    Child& CreateChild();

    Engine::Event<Child*> ChildCreated;
    // She has left her bed.
    Engine::Event<Mother*> FreeBed;

    void OnValidate() override;

    // Template settings; all required.
    int _childCount = 1;
    Engine::Template<Child> _template;
    Engine::Ref<MotherBehaviour> _behaviour;
    Engine::Ref<MotherCanBirthView> _motherCanBirthView;
    Engine::Ref<Engine::SkinnedMeshRenderer> _skinnedMesh;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Engine::Ref<Child>> _childs;  // birth order
    Engine::Subscription _onFreeBed;
};
