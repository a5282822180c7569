#pragma once
// Template: a recipe that builds an object tree (components, their settings, the references inside the
// tree) on a fresh root object and hands back the component it is typed to. World::Instantiate runs it.
#include <functional>
#include <string>

namespace Engine {

class GameObject;

template <class T>
class Template {
public:
    using Recipe = std::function<T&(GameObject& root)>;

    Template() = default;
    Template(std::string name, Recipe recipe) : _name(std::move(name)), _recipe(std::move(recipe)) {}

    const std::string& Name() const { return _name; }
    explicit operator bool() const { return static_cast<bool>(_recipe); }
    T& Build(GameObject& root) const { return _recipe(root); }

private:
    std::string _name;
    Recipe _recipe;
};

}  // namespace Engine
