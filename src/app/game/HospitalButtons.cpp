#include "app/game/HospitalButtons.h"

#include <algorithm>
#include <iterator>

#include "debug/DebugPanel.h"
#include "engine/core/QuotedText.h"
#include "shop/ShopButtonNames.h"

namespace Cradlewick::App {
namespace {

constexpr const char* kShopButtons[] = {ShopButtonNames::kBirthSpeed, ShopButtonNames::kPlayerSpeed,
                                        ShopButtonNames::kMotherSpeed, ShopButtonNames::kClose};
constexpr const char* kDebugButtons[] = {DebugResetButtonName, DebugAddMoneyButtonName};

bool Lists(const auto& names, std::string_view name) {
    return std::any_of(std::begin(names), std::end(names), [&](const auto& listed) { return name == listed; });
}

}  // namespace

std::vector<std::string> HospitalButtonNames(const Options& options) {
    std::vector<std::string> names(std::begin(kShopButtons), std::end(kShopButtons));
    if (options.debug) names.insert(names.end(), std::begin(kDebugButtons), std::end(kDebugButtons));
    return names;
}

std::optional<std::string> RefuseHospitalClick(std::string_view name, const Options& options) {
    const std::vector<std::string> names = HospitalButtonNames(options);
    if (Lists(names, name)) return std::nullopt;
    if (Lists(kDebugButtons, name)) return Engine::Quoted(name) + " is a button of the debug panel: run with --debug";
    std::string known;
    for (const std::string& listed : names) known += (known.empty() ? "" : ", ") + listed;
    return "no button " + Engine::Quoted(name) + " to click (known: " + known + ")";
}

}  // namespace Cradlewick::App
