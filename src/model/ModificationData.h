#pragma once
// One level of an upgrade track: its price in dollars and its value. A default-made record is the
// empty one (price 0, value 0).
namespace Cradlewick::Model {

template <class T>
class ModificationData {
public:
    ModificationData() = default;
    ModificationData(int price, T value) : _price(price), _value(value) {}

    int Price() const { return _price; }
    T Value() const { return _value; }

    bool operator==(const ModificationData&) const = default;

private:
    int _price = 0;
    T _value{};
};

}  // namespace Cradlewick::Model
