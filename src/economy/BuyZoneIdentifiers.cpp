/*
 * Refuses a zone whose identifier cannot serve as its own preference key. Check tests for an empty
 * identifier, then a reserved one, then walks the object trees for a duplicate; the first failure
 * throws through Refuse, so later tests can rely on the earlier ones.
 */
#include "economy/BuyZoneIdentifiers.h"

#include <algorithm>
#include <string>

#include "base/Errors.h"
#include "economy/BuyZonePresenter.h"
#include "engine/core/World.h"
#include "model/ModificationTypeTable.h"

namespace BuyZoneIdentifiers {

// The views own no text: a key added here must outlive the returned vector, as a string literal
// does.
std::vector<std::string_view> ReservedKeys() {
    std::vector<std::string_view> keys{"MoneyBalance"};
    for (const Cradlewick::Model::ModificationTypeRow& track : Cradlewick::Model::ModificationTypeRows())
        keys.push_back(track.saveKey);
    keys.insert(keys.end(), {"Tutorial", "RegDay", "SessionCount", "AllPlayTime"});
    return keys;
}

namespace {
[[noreturn]] void Refuse(const BuyZonePresenter& zone, const std::string& why) {
    throw Cradlewick::Model::InvalidOperationError("buy zone \"" + zone.GetGameObject().Name() + "\": " + why);
}
}  // namespace

void Check(const BuyZonePresenter& zone) {
    const std::string& guid = zone.GUID();
    if (guid.empty()) Refuse(zone, "its identifier is empty");
    const std::vector<std::string_view> reserved = ReservedKeys();
    if (std::find(reserved.begin(), reserved.end(), guid) != reserved.end())
        Refuse(zone, "its identifier \"" + guid + "\" is a reserved preference key");

    for (const Engine::Transform* root : zone.GetWorld().RootTransforms()) {
        for (const BuyZonePresenter* other :
             root->GetGameObject().GetComponentsInChildren<BuyZonePresenter>(/*includeInactive=*/true)) {
            // The walk also meets `zone` itself, which would match its own identifier. A zone
            // already being destroyed no longer holds its identifier, so a replacement may take
            // it.
            if (other == &zone || other->GetGameObject().IsDestroying()) continue;
            if (other->GUID() == guid)
                Refuse(zone, "its identifier \"" + guid + "\" is also used by buy zone \"" +
                                 other->GetGameObject().Name() + "\"");
        }
    }
}

}  // namespace BuyZoneIdentifiers
