#pragma once
// Receives the current value of an upgrade track (the shop sends it on registration and after each purchase).
namespace Cradlewick::Model {

template <class T>
class IModificationListener {
public:
    virtual void OnModificationUpdate(T value) = 0;

protected:
    // Listeners are components owned by the scene, never destroyed through this interface.
    ~IModificationListener() = default;
};

}  // namespace Cradlewick::Model
