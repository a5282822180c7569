#pragma once
// ModificationPresenter<T1, T2>: the presenter of one upgrade track T1 (a Modification<T2> made without
// arguments). It owns the track, keeps the track's buy button in step with the balance, performs
// purchases and sends the track's value to its listeners.
//
// On every enabling the track is made afresh and loaded from the store and the listener list starts
// empty; the concrete presenter registers its listeners in Enabled(). On start the button is drawn and
// the current value sent. A purchase (the view's TryBuy) runs in one call, in this order: charge the
// balance (every presenter redraws against the new balance), raise Upgrading(type, price), move the
// track one level up, save it, redraw, send the new value to every listener.
//
// It is the track's UpgradeTrack: what the rest of the game reads of it goes through that interface.
//
// Listeners are scene objects (components), held weakly: one is skipped (and dropped) once its object is
// destroyed.
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "base/Errors.h"
#include "base/Event.h"
#include "base/Ref.h"
#include "economy/MoneyHolder.h"
#include "shop/ModificationView.h"
#include "shop/UpgradeTrack.h"
#include "engine/core/Component.h"
#include "model/IModificationListener.h"
#include "model/ModificationData.h"
#include "model/ModificationType.h"

template <class T1, class T2>
class ModificationPresenter : public UpgradeTrack {
public:
    using Listener = Cradlewick::Model::IModificationListener<T2>;

    // Appends `listener` and sends it the current value at once. Legal from the first enabling on (the
    // track exists); throws InvalidOperationError before it, and for a null listener (a bed or mother
    // without one is a scene error) or one that is not a scene object. The same listener added twice is sent
    // every update twice.
    void AddListener(Listener* listener);
    // Removes the first registration of `listener`; nothing is sent. Unknown listeners are ignored.
    void RemoveListener(Listener* listener);

    // The track; null before the first enabling.
    const T1* Modification() const { return _modification.get(); }
    // Registered listeners still alive.
    int ListenerCount() const;

    // UpgradeTrack. Before the first enabling: the type, level 0 and nothing else.
    Cradlewick::Model::ModificationType Type() const override { return _modification ? _modification->Type() : T1().Type(); }
    bool Loaded() const override { return _modification != nullptr; }
    int Level() const override { return _modification ? _modification->Level() : 0; }
    int LastLevel() const override { return _modification ? _modification->LastLevel() : 0; }
    float Value() const override { return _modification ? static_cast<float>(_modification->CurrentModificationValue()) : 0.0f; }
    std::optional<int> NextPrice() const override;

protected:
    // Called at the end of every enabling and every disabling.
    virtual void Enabled() {}
    virtual void Disabled() {}

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    struct Registration {
        // The listener as a part of its object, so it reads as empty once that object is destroyed.
        Engine::Ref<Listener> listener;
        bool Alive() const { return static_cast<bool>(listener); }
    };

    void UpdateView();
    void UpdateListeners(T2 value);
    void OnTryBuy();
    void OnBalanceChanged(int balance);

    std::vector<Registration> _listeners;
    std::unique_ptr<T1> _modification;
    Engine::Subscriptions _subscriptions;
};

template <class T1, class T2>
std::optional<int> ModificationPresenter<T1, T2>::NextPrice() const {
    Cradlewick::Model::ModificationData<T2> next;
    if (!_modification || !_modification->TryGetNextModification(next)) return std::nullopt;
    return next.Price();
}

template <class T1, class T2>
void ModificationPresenter<T1, T2>::OnEnable() {
    _modification = std::make_unique<T1>();
    _modification->Load();
    _listeners.clear();
    _subscriptions += _view->TryBuy.Subscribe(this, &ModificationPresenter::OnTryBuy);
    _subscriptions += _moneyHolder->BalanceChanged.Subscribe(this, &ModificationPresenter::OnBalanceChanged);
    Enabled();
}

template <class T1, class T2>
void ModificationPresenter<T1, T2>::OnDisable() {
    _subscriptions.Clear();
    Disabled();
}

template <class T1, class T2>
void ModificationPresenter<T1, T2>::OnStart() {
    UpdateView();
    UpdateListeners(_modification->CurrentModificationValue());
}

template <class T1, class T2>
void ModificationPresenter<T1, T2>::AddListener(Listener* listener) {
    if (!listener) throw Cradlewick::Model::InvalidOperationError("no modification listener to add");
    if (!_modification) throw Cradlewick::Model::InvalidOperationError("the presenter has not been enabled yet");
    const auto* object = dynamic_cast<const Engine::Object*>(listener);
    if (!object) throw Cradlewick::Model::InvalidOperationError("a modification listener must be a scene object");
    std::erase_if(_listeners, [](const Registration& entry) { return !entry.Alive(); });
    _listeners.push_back(Registration{Engine::Ref<Listener>(*object, listener)});
    listener->OnModificationUpdate(_modification->CurrentModificationValue());
}

template <class T1, class T2>
void ModificationPresenter<T1, T2>::RemoveListener(Listener* listener) {
    // A dead entry's address may have been reused by the listener given, so only live entries match.
    const auto found = std::find_if(_listeners.begin(), _listeners.end(), [listener](const Registration& entry) {
        return entry.Alive() && entry.listener == listener;
    });
    if (found != _listeners.end()) _listeners.erase(found);
}

template <class T1, class T2>
int ModificationPresenter<T1, T2>::ListenerCount() const {
    return static_cast<int>(std::count_if(_listeners.begin(), _listeners.end(),
                                          [](const Registration& entry) { return entry.Alive(); }));
}

template <class T1, class T2>
void ModificationPresenter<T1, T2>::UpdateListeners(T2 value) {
    // A snapshot: a listener may register or remove listeners while it is told.
    const std::vector<Registration> listeners = _listeners;
    for (const Registration& entry : listeners)
        if (Listener* listener = entry.listener.Get()) listener->OnModificationUpdate(value);
}

template <class T1, class T2>
void ModificationPresenter<T1, T2>::UpdateView() {
    Cradlewick::Model::ModificationData<T2> next;
    if (!_modification->TryGetNextModification(next)) {
        _view->RenderCompleted();
        return;
    }
    _view->Render(next);
    if (_moneyHolder->Value() < next.Price()) _view->RenderLocked();
}

template <class T1, class T2>
void ModificationPresenter<T1, T2>::OnBalanceChanged(int) {
    UpdateView();
}

template <class T1, class T2>
void ModificationPresenter<T1, T2>::OnTryBuy() {
    Cradlewick::Model::ModificationData<T2> next;
    if (!_modification->TryGetNextModification(next)) throw Cradlewick::Model::InvalidOperationError();
    if (_moneyHolder->Value() < next.Price()) return;
    _moneyHolder->SpendMoney(next.Price());
    Upgrading.Raise(_modification->Type(), next.Price());
    _modification->Upgrade();
    _modification->Save();
    UpdateView();
    UpdateListeners(_modification->CurrentModificationValue());
}
