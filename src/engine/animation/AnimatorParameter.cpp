#include "engine/animation/AnimatorParameter.h"

#include <deque>
#include <functional>
#include <unordered_map>

namespace Engine {
namespace {

// Names by number and numbers by name. A deque: its strings never move, so the map's views stay valid.
struct Names {
    std::deque<std::string> byId;
    std::unordered_map<std::string_view, std::uint32_t> ids;
};

Names& Table() {
    static Names names;  // made on first use: handles may be static constants of other files
    return names;
}

}  // namespace

AnimatorParameter::AnimatorParameter(std::string_view name) {
    Names& names = Table();
    if (const auto found = names.ids.find(name); found != names.ids.end()) {
        _id = found->second;
        return;
    }
    _id = static_cast<std::uint32_t>(names.byId.size());
    names.byId.emplace_back(name);
    names.ids.emplace(names.byId.back(), _id);
}

const std::string& AnimatorParameter::Name() const { return Table().byId[_id]; }

std::optional<AnimatorParameter> AnimatorParameter::Find(std::string_view name) {
    const Names& names = Table();
    const auto found = names.ids.find(name);
    if (found == names.ids.end()) return std::nullopt;
    return AnimatorParameter(FromId{}, found->second);
}

}  // namespace Engine
