/*
 * Pairs each track type with the function that adds its presenter to an object. MakerOf looks a
 * pair up, while Add and Remove change this list and the model's track table together.
 */
#include "shop/ShopTracks.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/Errors.h"
#include "shop/BirthSpeedModificationPresenter.h"
#include "shop/MotherSpeedModificationPresenter.h"
#include "shop/PlayerSpeedModificationPresenter.h"

namespace ShopTracks {
namespace {

using Cradlewick::Model::ModificationType;

// The game's own, first in the list as in the table; they are never removed.
constexpr std::ptrdiff_t kGameTracks = 3;

std::vector<std::pair<ModificationType, Maker>>& Makers() {
    // Built on the first call, so the list is ready whenever Add or MakerOf first needs it.
    static std::vector<std::pair<ModificationType, Maker>> makers{
        {ModificationType::BirthSpeed, &Make<BirthSpeedModificationPresenter>},
        {ModificationType::PlayerSpeed, &Make<PlayerSpeedModificationPresenter>},
        {ModificationType::MotherSpeed, &Make<MotherSpeedModificationPresenter>},
    };
    return makers;
}

}  // namespace

Maker MakerOf(ModificationType type) {
    for (const auto& [known, maker] : Makers())
        if (known == type) return maker;
    throw Cradlewick::Model::InvalidOperationError(
        "upgrade track \"" + std::string(Cradlewick::Model::ModificationTypeRowOf(type).name) + "\" has no presenter");
}

void Add(const Cradlewick::Model::ModificationTypeRow& row, Maker maker) {
    if (!maker) throw Cradlewick::Model::InvalidOperationError("no presenter for upgrade track \"" + std::string(row.name) + "\"");
    // The table goes first: if it throws on the row, no maker is left behind without one.
    Cradlewick::Model::AddModificationType(row);
    Makers().emplace_back(row.type, maker);
}

void Remove(ModificationType type) {
    Cradlewick::Model::RemoveModificationType(type);
    auto& makers = Makers();
    // The search skips the first three entries. With one added track it covers index 3 alone; a
    // game type matches nothing there and the list stays as it was.
    makers.erase(std::remove_if(makers.begin() + kGameTracks, makers.end(), [type](const auto& entry) { return entry.first == type; }),
                 makers.end());
}

}  // namespace ShopTracks
