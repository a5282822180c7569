#include "economy/BuyZoneIdentifiers.h"

#include <algorithm>
#include <string>

#include "base/Errors.h"
#include "economy/BuyZonePresenter.h"
#include "engine/core/World.h"

namespace BuyZoneIdentifiers {

namespace {
[[noreturn]] void Refuse(const BuyZonePresenter& zone, const std::string& why) {
    throw Cradlewick::Model::InvalidOperationError("buy zone \"" + zone.GetGameObject().Name() + "\": " + why);
}
}  // namespace

void Check(const BuyZonePresenter& zone) {
    const std::string& guid = zone.GUID();
    if (guid.empty()) Refuse(zone, "its identifier is empty");
    if (std::find(kReservedKeys.begin(), kReservedKeys.end(), guid) != kReservedKeys.end())
        Refuse(zone, "its identifier \"" + guid + "\" is a reserved preference key");

    for (const Engine::Transform* root : zone.GetWorld().RootTransforms()) {
        for (const BuyZonePresenter* other :
             root->GetGameObject().GetComponentsInChildren<BuyZonePresenter>(/*includeInactive=*/true)) {
            if (other == &zone || other->GetGameObject().IsDestroying()) continue;
            if (other->GUID() == guid)
                Refuse(zone, "its identifier \"" + guid + "\" is also used by buy zone \"" +
                                 other->GetGameObject().Name() + "\"");
        }
    }
}

}  // namespace BuyZoneIdentifiers
