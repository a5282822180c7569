#pragma once
// The player's balance in dollars, saved under "MoneyBalance" as {"_value":350}. It never drops below 0,
// so a saved value below 0 is damaged (SavedObject::Load).
#include <string>
#include <string_view>
#include <tuple>

#include "base/Event.h"
#include "base/JsonRecord.h"
#include "model/SavedObject.h"

namespace Cradlewick::Model {

class MoneyBalance final : public SavedObject<MoneyBalance> {
public:
    static constexpr std::string_view SaveKey = "MoneyBalance";

    MoneyBalance();
    MoneyBalance(RecordCopy tag, const MoneyBalance& other) : SavedObject(tag, other), _value(other._value) {}

    int Value() const { return _value; }
    // Throws ArgumentOutOfRangeError("value") for 0 or less. The balance saturates at the int maximum.
    void Add(int value);
    // Throws ArgumentOutOfRangeError("value") for 0 or less. Spending more than the balance leaves 0.
    void Spend(int value);

    // Raised after every Add and Spend, also when the balance stays 0; not on Load.
    Engine::Event<> Changed;

    static constexpr auto RecordFields() { return std::make_tuple(Engine::Json::Field("_value", &MoneyBalance::_value)); }

protected:
    void OnLoad(const MoneyBalance& loadedObject) override;
    std::string Damage() const override;

private:
    int _value = 0;
};

}  // namespace Cradlewick::Model
