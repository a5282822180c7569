#pragma once
// EventAnalyticsUpgradeEventSender: reports every upgrade level bought in the shop as "soft_spent" of
// type "Upgrade", named after the track ("PlayerSpeed", "MotherSpeed", "BirthSpeed"), for the price paid.
// Listens only while enabled, to the three presenters in that order.
//
// The presenters are referred to through their track's presenter type, so the concrete presenters of
// the shop (PlayerSpeedModificationPresenter and the others) and the bare track presenters both fit.
#include "base/Event.h"
#include "base/Ref.h"
#include "shop/ModificationPresenter.h"
#include "engine/core/Component.h"
#include "model/BirthSpeedRateModification.h"
#include "model/ModificationType.h"
#include "model/MotherSpeedRateModification.h"
#include "model/PlayerSpeedRateModification.h"

class EventAnalytics;

class EventAnalyticsUpgradeEventSender : public Engine::Component {
public:
    using PlayerSpeedPresenter = ModificationPresenter<Cradlewick::Model::PlayerSpeedRateModification, float>;
    using MotherSpeedPresenter = ModificationPresenter<Cradlewick::Model::MotherSpeedRateModification, float>;
    using BirthSpeedPresenter = ModificationPresenter<Cradlewick::Model::BirthSpeedRateModification, float>;

    // Scene settings: the scene's EventAnalytics and the three track presenters, all required.
    Engine::Ref<EventAnalytics> _eventAnalytics;
    Engine::Ref<PlayerSpeedPresenter> _playerSpeedModificationPresenter;
    Engine::Ref<MotherSpeedPresenter> _motherSpeedModificationPresenter;
    Engine::Ref<BirthSpeedPresenter> _birthSpeedModificationPresenter;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnModificationUpgrading(Cradlewick::Model::ModificationType modificationType, int price);

    Engine::Subscriptions _subscriptions;
};
