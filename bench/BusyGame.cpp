/*
 * Steps a headless game session until a walk over its scene shows every zone bought, every bed
 * given and the queue full, so that later frames can be timed in that state. A constructor that
 * fails leaves no session and keeps the reason; PlayUntilBusy then returns false at once. Its
 * result has to be checked before Frame is called directly, because Frame uses the session without
 * a test. The free functions supply the level file and the quantiles of the timings.
 */
#include "BusyGame.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "app/cli/DefaultLevelPath.h"
#include "app/game/HospitalGame.h"
#include "app/game/ZoneState.h"
#include "app/session/Session.h"
#include "economy/MoneyHolder.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "hospital/Mother.h"
#include "hospital/MotherBed.h"
#include "hospital/MotherBedList.h"
#include "hospital/WaitZone.h"
#include "level/LevelScene.h"

namespace BenchSupport {
namespace {

using namespace Cradlewick::App;

// Enough for every zone and every upgrade of the largest generated level, far from overflowing.
constexpr int kGift = 100'000'000;

// Adds the object and its descendants to the caller's counts. An inactive object ends the descent,
// since everything below it is inactive too. Triggers are counted per collider, so two enabled
// ones on one object add two, while an object adds at most one mother.
void CountTree(const Engine::Transform& transform, BusyCounts& counts) {
    const Engine::GameObject& object = transform.GetGameObject();
    if (!object.ActiveInHierarchy()) return;
    for (const Engine::Collider* collider : object.GetComponents<Engine::Collider>())
        if (collider->IsTrigger() && collider->IsEnabled()) ++counts.triggers;
    if (object.GetComponent<Mother>()) ++counts.mothers;
    for (const Engine::Transform* child : transform.Children()) CountTree(*child, counts);
}

}  // namespace

BusyGame::BusyGame(const std::filesystem::path& level, std::uint32_t seed) {
    Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = seed;
    options.level = level;
    options.levelGiven = true;
    PreparedGame prepared = PrepareHospitalGame(options);
    if (!prepared.game) {
        _why = prepared.error;
        return;
    }
    _session = Session::Open(SessionSettings{options}, std::move(prepared.game), std::nullopt, _why);
    if (!_session) return;
    const Cradlewick::Level::LevelScene* scene = _session->GetGame().Scene();
    // A level without a money holder gets no gift and still opens.
    _session->World().RunBetweenFrames([&] {
        if (MoneyHolder* money = scene->money.Get()) money->AddMoney(kGift);
    });
}

// Defined here because the header only declares Session, and unique_ptr needs the complete type to
// delete it.
BusyGame::~BusyGame() = default;

bool BusyGame::PlayUntilBusy(double maxSeconds) {
    if (!_session) return false;
    while (GameSeconds() < maxSeconds) {
        Frame();
        // Checked once a game second: the walk over the scene costs more than a frame.
        if (_session->Frame() % 60 != 0) continue;
        const BusyCounts counts = Counts();
        // Beds are compared with inProcess, not bedsTaken, so a mother still walking to her bed
        // counts. The capacity test keeps a level without a wait zone, where 0 equals 0, from
        // passing as full.
        if (counts.zonesUnlocked == counts.zones && counts.inProcess == counts.beds && counts.queueCapacity > 0 &&
            counts.queued == counts.queueCapacity)
            return true;
    }
    // Counted again because the last check may be up to 59 frames old.
    const BusyCounts counts = Counts();
    _why = "not busy after " + std::to_string(maxSeconds) + " s of game: " + std::to_string(counts.zonesUnlocked) +
           "/" + std::to_string(counts.zones) + " zones, " + std::to_string(counts.bedsTaken) + "/" +
           std::to_string(counts.beds) + " beds taken, " + std::to_string(counts.inProcess) + " given, queue " + std::to_string(counts.queued) + "/" +
           std::to_string(counts.queueCapacity);
    return false;
}

void BusyGame::Frame() { _session->Step(); }

double BusyGame::GameSeconds() const {
    return _session ? static_cast<double>(_session->Frame()) * _session->DeltaTime() : 0.0;
}

BusyCounts BusyGame::Counts() const {
    BusyCounts counts;
    if (!_session) return counts;
    const Cradlewick::Level::LevelScene& scene = *_session->GetGame().Scene();
    // An empty zone reference adds to zones but not to zonesUnlocked, whereas an empty bed
    // reference is left out entirely.
    for (const auto& zone : scene.buyZones) {
        ++counts.zones;
        if (zone && ZoneUnlocked(*zone)) ++counts.zonesUnlocked;
    }
    if (const MotherBedList* beds = scene.bedList.Get())
        for (const auto& bed : beds->MotherBeds()) {
            if (!bed) continue;
            ++counts.beds;
            if (!bed->IsFree()) ++counts.bedsTaken;
        }
    if (const WaitZone* queue = scene.waitZone.Get()) {
        counts.queued = queue->InQueueCount();
        counts.queueCapacity = queue->Capacity();
        counts.inProcess = queue->MotherInProcess();
    }
    for (const Engine::Transform* root : _session->World().RootTransforms()) CountTree(*root, counts);
    return counts;
}

std::filesystem::path RealLevel() { return DefaultLevelPath(); }

std::filesystem::path GeneratedLevel(int scale, std::string& why) {
    const std::filesystem::path out =
        std::filesystem::path(CRADLEWICK_BENCH_BINARY_DIR) / "levels" / ("hospital-x" + std::to_string(scale) + ".json");
    std::filesystem::create_directories(out.parent_path());
    const std::string command = "python3 '" CRADLEWICK_BENCH_SOURCE_DIR "/scripts/bench/generate-level' --scale " +
                                std::to_string(scale) + " --bought --from '" + RealLevel().string() + "' --out '" + out.string() + "'";
    if (std::system(command.c_str()) != 0) {
        why = "could not generate the level: " + command;
        return {};
    }
    return out;
}

// Sorts its own copy, so the caller's order stays, and rounds to the nearest rank: for 5 values
// and p = 0.5, 0.5 * 4 + 0.5 = 2.5 gives index 2, the middle one.
double Quantile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

}  // namespace BenchSupport
