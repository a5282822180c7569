// Any text as a saved record of the balance and of a buy zone. A load never leaves a state the game
// cannot have (a balance below 0, a zone's remainder outside 0..total), and what it loaded saves and
// loads back as the same state. Also the serializer itself: a record it reads writes back to a text
// that reads as the same record.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/JsonRecord.h"
#include "base/Log.h"
#include "base/MemoryPreferenceStore.h"
#include "base/PreferenceStore.h"
#include "model/BuyZone.h"
#include "model/DynamicCost.h"
#include "model/MoneyBalance.h"
#include "FuzzCheck.h"

using namespace Cradlewick::Model;

namespace {

constexpr std::string_view ZoneKey = "fuzz-zone";

void Quiet(Engine::LogLevel, std::string_view) {}

void LoadBalance(std::string_view text) {
    Engine::Preferences().DeleteAll();
    Engine::Preferences().SetString(MoneyBalance::SaveKey, text);
    MoneyBalance balance;
    balance.Load();
    FUZZ_CHECK(balance.Value() >= 0);
    balance.Save();
    MoneyBalance reloaded;
    reloaded.Load();
    FUZZ_CHECK(reloaded.Value() == balance.Value());
}

void LoadZone(std::string_view text) {
    Engine::Preferences().DeleteAll();
    Engine::Preferences().SetString(ZoneKey, text);
    BuyZone zone(500, std::string(ZoneKey));
    zone.Load();
    FUZZ_CHECK(zone.TotalCost() >= 1);
    FUZZ_CHECK(zone.CurrentCost() >= 0 && zone.CurrentCost() <= zone.TotalCost());
    zone.Save();
    // Created as the first: a damaged record stays under the key (Save skips the same costs in play), and
    // the second keeps its creation costs then too.
    BuyZone reloaded(500, std::string(ZoneKey));
    reloaded.Load();
    FUZZ_CHECK(reloaded.TotalCost() == zone.TotalCost() && reloaded.CurrentCost() == zone.CurrentCost());
}

void ReadCost(std::string_view text) {
    DynamicCost cost(3);
    const std::string before = Engine::Json::Serialize(cost);
    std::string error;
    if (!Engine::Json::Deserialize(text, cost, error)) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(Engine::Json::Serialize(cost) == before);  // a failed read leaves the record as it was
        return;
    }
    const std::string written = Engine::Json::Serialize(cost);
    DynamicCost again(5);
    FUZZ_CHECK(Engine::Json::Deserialize(written, again, error));
    FUZZ_CHECK(Engine::Json::Serialize(again) == written);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::SetLogHook(Quiet);  // a damaged record is said in one line each time: not wanted here
    Engine::SetPreferences(std::make_unique<Engine::MemoryPreferenceStore>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LoadBalance(text);
    LoadZone(text);
    ReadCost(text);
    return 0;
}
