/*
 * Builds the list of button names a run offers and checks a script's name against that same list,
 * so the names accepted and the names printed in a refusal cannot drift apart.
 */
#include "app/game/HospitalButtons.h"

#include <algorithm>
#include <iterator>

#include "debug/DebugPanel.h"
#include "engine/core/QuotedText.h"
#include "model/ModificationTypeTable.h"
#include "shop/ShopButtonNames.h"

namespace Cradlewick::App {
namespace {

constexpr const char* kDebugButtons[] = {DebugResetButtonName, DebugAddMoneyButtonName};

// Takes the vector and the plain array alike; comparing through a string_view compares the text,
// not the pointers.
bool Lists(const auto& names, std::string_view name) {
    return std::any_of(std::begin(names), std::end(names), [&](const auto& listed) { return name == listed; });
}

}  // namespace

std::vector<std::string> HospitalButtonNames(const Options& options) {
    // Every track's buy button, in the track table's order, then the panel's close button.
    std::vector<std::string> names;
    for (const Model::ModificationTypeRow& track : Model::ModificationTypeRows()) names.emplace_back(track.buttonName);
    names.emplace_back(ShopButtonNames::kClose);
    if (options.debug) names.insert(names.end(), std::begin(kDebugButtons), std::end(kDebugButtons));
    return names;
}

std::optional<std::string> RefuseHospitalClick(std::string_view name, const Options& options) {
    const std::vector<std::string> names = HospitalButtonNames(options);
    if (Lists(names, name)) return std::nullopt;
    // Reached only without the debug option, because a debug run already found these names in the
    // list above.
    if (Lists(kDebugButtons, name)) return Engine::Quoted(name) + " is a button of the debug panel: run with --debug";
    std::string known;
    // The separator goes before every name but the first: A and B give "A, B".
    for (const std::string& listed : names) known += (known.empty() ? "" : ", ") + listed;
    return "no button " + Engine::Quoted(name) + " to click (known: " + known + ")";
}

}  // namespace Cradlewick::App
