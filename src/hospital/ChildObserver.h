#pragma once
// ChildObserver: a mother's bookkeeping of her own children waiting at child tables. It hears of each
// birth, then of that child reaching a table, and raises AllChildsWaiting when every child she has
// borne so far waits (compared with the children borne, not with how many she can bear). Children of
// other mothers are never counted, so several mothers can share a table.
#include <utility>
#include <vector>

#include "base/Event.h"
#include "base/Ref.h"
#include "engine/core/Component.h"

class Child;
class Mother;
class StackPresenter;

class ChildObserver : public Engine::Component {
public:
    // (child, the table's stack it waits on), in the order the children arrived; never shrinks.
    using WaitingChildList = std::vector<std::pair<Engine::Ref<Child>, Engine::Ref<StackPresenter>>>;

    const WaitingChildList& WaitingChilds() const { return _waitingChilds; }

    Engine::Event<> AllChildsWaiting;

    // Template setting, required.
    Engine::Ref<Mother> _mother;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnChildCreated(Child* child);
    void OnChildStartWaiting(Child* child, StackPresenter* stack);

    WaitingChildList _waitingChilds;
    Engine::Subscription _onChildCreated;
    // One per child born and not yet waiting.
    std::vector<std::pair<Engine::Ref<Child>, Engine::Subscription>> _onStartWaiting;
};
