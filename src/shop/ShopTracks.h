#pragma once
// ShopTracks: how the level makes the presenter of each row of the track table (ModificationTypeTable.h).
// The game's three presenters are known from the start; AddShopTrack<P>(row) adds a track in one call,
// its table row together with its presenter P (a ModificationPresenter, made without arguments), so a
// level with a fourth track needs its model class, its presenter and that one row.
#include "engine/core/GameObject.h"
#include "model/ModificationTypeTable.h"
#include "shop/UpgradeTrack.h"

namespace ShopTracks {

// Adds the track's presenter to `host` and returns it.
using Maker = UpgradeTrack& (*)(Engine::GameObject& host);

// The maker of `type`'s presenter; throws InvalidOperationError naming the track when there is none.
Maker MakerOf(Cradlewick::Model::ModificationType type);

// Appends `row` to the table and `maker` beside it; refused (InvalidOperationError) as the table refuses
// the row, and then nothing is added.
void Add(const Cradlewick::Model::ModificationTypeRow& row, Maker maker);
// Drops a track added with Add (the game's three stay).
void Remove(Cradlewick::Model::ModificationType type);

template <class Presenter>
UpgradeTrack& Make(Engine::GameObject& host) {
    return host.AddComponent<Presenter>();
}

}  // namespace ShopTracks

template <class Presenter>
void AddShopTrack(const Cradlewick::Model::ModificationTypeRow& row) {
    ShopTracks::Add(row, &ShopTracks::Make<Presenter>);
}
