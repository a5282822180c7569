#pragma once
// AnimatorParameter: an animator parameter's name, resolved once to a small number. A component that
// sets or reads a parameter every frame keeps one (usually a static constant) instead of handing the
// name over each time; the name is looked up only when the handle is made.
//
// Every name gets one number for the life of the process, the same for every Animator; float, bool and
// trigger parameters of one name share it (an Animator still keeps their values apart). Main thread
// only, as the components that use them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class AnimatorParameter {
public:
    explicit AnimatorParameter(std::string_view name);

    std::uint32_t Id() const { return _id; }
    const std::string& Name() const;

    // The handle of `name` if one was ever made (a read of a name nothing set needs none).
    static std::optional<AnimatorParameter> Find(std::string_view name);

    friend bool operator==(AnimatorParameter a, AnimatorParameter b) { return a._id == b._id; }

private:
    struct FromId {};
    AnimatorParameter(FromId, std::uint32_t id) : _id(id) {}

    std::uint32_t _id;
};

}  // namespace Engine
