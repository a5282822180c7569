#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/PhysicsTestScene.h"

namespace PhysicsTesting {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

constexpr float kStep = World::kFixedDeltaTime;  // one fixed step per frame

// --- every kind of collider the game moves, against a volume placed in the scene -------------------

// Something that walks into volumes: `root` is moved (by velocity when it has a rigid body, else by
// hand), `reporter` carries the collider that meets the volume.
struct Mover {
    // Differs from reporter only when the collider rides on a child; moving the root then carries
    // the child along. The world owns both objects.
    GameObject* root;
    GameObject* reporter;
    bool byVelocity;
};

// Whatever carries the reporting collider must be named "Mover", since the volume's log is
// filtered by that name.
struct MoverKind {
    const char* name;
    std::function<Mover(World&, const Vec3&)> build;
};
void PrintTo(const MoverKind& value, std::ostream* out) { *out << value.name; }

const MoverKind kMoverKinds[] = {
    // The player's stack, money holder and collector volumes ride on children of the player.
    {"TriggerOnChildOfWalkingPlayer",
     [](World& world, const Vec3& at) {
         GameObject& player = PlayerObject(world, "Player", at);
         // Offset by 0.6 in z, the child crosses the volume off center. The radii add up to 1.25,
         // so the overlap is still about 2.2 m long, or some 54 steps at 0.04 m each.
         GameObject& child = CircleObject(world, "Mover", at + Vec3(0.0f, 1.0f, 0.6f), 0.25f, true, &player.GetTransform());
         return Mover{&player, &child, true};
     }},
    {"WalkingPlayerBody",
     [](World& world, const Vec3& at) {
         GameObject& player = PlayerObject(world, "Mover", at, 0.25f);
         return Mover{&player, &player, true};
     }},
    // Mothers walked by their agents, doors: solid colliders placed by hand every frame.
    {"SolidMovedByHand",
     [](World& world, const Vec3& at) {
         GameObject& mover = CircleObject(world, "Mover", at, 0.25f, false);
         return Mover{&mover, &mover, false};
     }},
    {"TriggerMovedByHand",
     [](World& world, const Vec3& at) {
         GameObject& mover = CircleObject(world, "Mover", at, 0.25f, true);
         return Mover{&mover, &mover, false};
     }},
};

// Holds a trigger volume of radius 1 at the origin. A test calls Build first to choose where the
// mover starts, then Walk; before Build the mover's pointers are null.
class MoverVsVolume : public testing::TestWithParam<MoverKind> {
protected:
    MoverVsVolume() {
        volume = &CircleObject(world, "Volume", Vec3(0.0f), 1.0f, true);
        volumeLog = &volume->AddComponent<ReportRecorder>();
    }

    void Build(const Vec3& at) {
        mover = GetParam().build(world, at);
        moverLog = &mover.reporter->AddComponent<ReportRecorder>();
    }

    // Both ways cover the same distance: at 2 m/s a frame moves the mover by 0.04 m. The move by
    // hand comes before the frame so that the frame's step already sees it.
    void Walk(const Vec3& velocity, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (mover.byVelocity) {
                mover.root->GetComponent<Engine::Rigidbody>()->SetVelocity(velocity);
            } else {
                Engine::Transform& t = mover.root->GetTransform();
                t.SetPosition(t.Position() + velocity * kStep);
            }
            world.Frame(kStep);
        }
    }

    // The volume's reports about the mover's collider (the player's own body may be reported too).
    std::vector<std::string> VolumeEntriesAboutMover() const {
        std::vector<std::string> about;
        for (const std::string& e : volumeLog->log)
            if (e.find("(Mover)") != std::string::npos) about.push_back(e);
        return about;
    }

    static void ExpectOneVisit(const std::vector<std::string>& log, const std::string& other) {
        // This returns only from the helper, so the calling test goes on. It also keeps front and
        // back from being called on an empty log.
        ASSERT_GE(log.size(), 3u) << testing::PrintToString(log);
        EXPECT_EQ(log.front(), "Enter(" + other + ")");
        EXPECT_EQ(log.back(), "Exit(" + other + ")");
        for (std::size_t i = 1; i + 1 < log.size(); ++i) EXPECT_EQ(log[i], "Stay(" + other + ")") << i;
    }

    World world;
    GameObject* volume = nullptr;
    ReportRecorder* volumeLog = nullptr;
    Mover mover{};
    ReportRecorder* moverLog = nullptr;
};

TEST_P(MoverVsVolume, WalkingThroughReportsOneEntryStaysAndOneExitToBothSides) {
    Build(Vec3(-3.0f, 0.0f, 0.0f));
    Walk(Vec3(2.0f, 0.0f, 0.0f), 150);  // to x = 3, well past the volume

    ExpectOneVisit(moverLog->log, "Volume");
    ExpectOneVisit(VolumeEntriesAboutMover(), "Mover");
    EXPECT_GT(moverLog->Count("Stay(Volume)"), 20);
    EXPECT_EQ(world.Service<Engine::Physics>().OverlapCount(), 0u);
}

TEST_P(MoverVsVolume, StandingStillForSecondsThenTeleportedOutReportsTheExit) {
    Build(Vec3(0.1f, 0.0f, -0.2f));
    const Vec3 start = mover.root->GetTransform().Position();
    Walk(Vec3(0.0f), 500);  // 10 s: long enough for Box2D to put idle bodies to sleep
    // Overlapping sensors push nothing.
    EXPECT_EQ(mover.root->GetTransform().Position(), start);
    // One of the 500 steps reports the entry, which leaves 499 stays; a sleeping body that stopped
    // reporting would fall short.
    ASSERT_EQ(moverLog->Count("Stay(Volume)"), 499);
    // Clears the stays so that the exit has to be the only entry left after the teleport.
    moverLog->Take();

    mover.root->GetTransform().SetPosition(Vec3(40.0f, 0.0f, 0.0f));
    world.Frame(kStep);

    EXPECT_THAT(moverLog->log, ElementsAre("Exit(Volume)"));
    const std::vector<std::string> about = VolumeEntriesAboutMover();
    // The volume's log was not cleared, so only its last entry is compared, and back needs at
    // least one.
    ASSERT_FALSE(about.empty());
    EXPECT_EQ(about.back(), "Exit(Mover)");
}

INSTANTIATE_TEST_SUITE_P(PhysicsTest, MoverVsVolume, testing::ValuesIn(kMoverKinds),
                         [](const testing::TestParamInfo<MoverKind>& info) { return std::string(info.param.name); });

// --- pairs that keep overlapping while one, both or neither moves -----------------------------------

// A (a trigger) and B overlap from the start; `frame` moves or changes them a little every frame
// without parting them.
struct KeptPair {
    const char* name;
    bool bIsTrigger;
    bool boxes;  // boxes instead of circles
    std::function<void(GameObject& a, GameObject& b, int frame)> frame;
};
void PrintTo(const KeptPair& value, std::ostream* out) { *out << value.name; }

void Shift(GameObject& object, const Vec3& by) {
    Engine::Transform& t = object.GetTransform();
    t.SetPosition(t.Position() + by);
}

const KeptPair kKeptPairs[] = {
    {"BoxVolumeOverBoxWall", false, true, [](GameObject&, GameObject&, int) {}},
    {"TwoVolumesMovedTogether", true, false,
     [](GameObject& a, GameObject& b, int) {
         Shift(a, Vec3(0.1f, 0.0f, 0.0f));
         Shift(b, Vec3(0.1f, 0.0f, 0.0f));
     }},
    {"BoxVolumeAndSolidMovedTogether", false, true,
     [](GameObject& a, GameObject& b, int) {
         Shift(a, Vec3(0.0f, 0.0f, -0.1f));
         Shift(b, Vec3(0.0f, 0.0f, -0.1f));
     }},
    {"SolidWobblingInsideAStillVolume", false, false,
     [](GameObject&, GameObject& b, int frame) { Shift(b, Vec3(frame % 2 ? 0.05f : -0.05f, 0.0f, 0.0f)); }},
    {"VolumeGrowingOverAStillOne", true, false,
     [](GameObject& a, GameObject&, int frame) {
         a.GetComponent<Engine::CircleCollider>()->SetRadius(1.0f + 0.1f * static_cast<float>(frame));
     }},
};

class KeptOverlap : public testing::TestWithParam<KeptPair> {};

TEST_P(KeptOverlap, ReportsOneEntryThenAStayEveryStepThenOneExitWhenParted) {
    World world;
    const KeptPair& pair = GetParam();
    const auto make = [&](const char* name, const Vec3& at, bool trigger) -> GameObject& {
        return pair.boxes ? BoxObject(world, name, at, Vec2(2.0f), trigger) : CircleObject(world, name, at, 1.0f, trigger);
    };
    GameObject& a = make("A", Vec3(0.0f), true);
    GameObject& b = make("B", Vec3(0.5f, 0.0f, 0.5f), pair.bIsTrigger);
    auto& logA = a.AddComponent<ReportRecorder>();
    auto& logB = b.AddComponent<ReportRecorder>();

    constexpr int kFrames = 6;
    for (int frame = 0; frame < kFrames; ++frame) {
        pair.frame(a, b, frame);
        world.Frame(kStep);
    }
    Shift(b, Vec3(20.0f, 0.0f, 0.0f));
    world.Frame(kStep);

    std::vector<std::string> expectA{"Enter(B)"}, expectB{"Enter(A)"};
    for (int frame = 1; frame < kFrames; ++frame) {
        expectA.push_back("Stay(B)");
        expectB.push_back("Stay(A)");
    }
    expectA.push_back("Exit(B)");
    expectB.push_back("Exit(A)");
    EXPECT_THAT(logA.log, testing::ElementsAreArray(expectA));
    EXPECT_THAT(logB.log, testing::ElementsAreArray(expectB));
    EXPECT_EQ(world.Service<Engine::Physics>().OverlapCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(PhysicsTest, KeptOverlap, testing::ValuesIn(kKeptPairs),
                         [](const testing::TestParamInfo<KeptPair>& info) { return std::string(info.param.name); });

// --- timing and audience of reports ------------------------------------------------------------------

TEST(PhysicsTest, StayIsReportedOncePerStepToEachSideAlsoWhenAFrameHoldsSeveralSteps) {
    World world;
    GameObject& a = CircleObject(world, "A", Vec3(0.0f), 1.0f, true);
    GameObject& b = CircleObject(world, "B", Vec3(0.5f, 0.0f, 0.0f), 1.0f, true);
    auto& logA = a.AddComponent<ReportRecorder>();
    auto& logB = b.AddComponent<ReportRecorder>();
    StepCounter counter;
    world.Service<Engine::Physics>();
    world.AddFixedStepSystem(counter);

    std::set<int> stepsPerFrame;
    for (int frame = 0; frame < 12; ++frame) {
        const int stepsBefore = counter.steps;
        logA.Take();
        logB.Take();
        world.Frame(0.05f);  // 2 or 3 fixed steps
        const int steps = counter.steps - stepsBefore;
        stepsPerFrame.insert(steps);
        const int entries = frame == 0 ? 1 : 0;
        EXPECT_EQ(logA.Count("Enter(B)"), entries) << frame;
        EXPECT_EQ(logB.Count("Enter(A)"), entries) << frame;
        EXPECT_EQ(logA.Count("Stay(B)"), steps - entries) << frame;
        EXPECT_EQ(logB.Count("Stay(A)"), steps - entries) << frame;
    }
    EXPECT_EQ(stepsPerFrame, (std::set<int>{2, 3}));
    world.RemoveFixedStepSystem(counter);
}

TEST(PhysicsTest, EveryEnabledComponentOfBothObjectsHearsTheReportWithTheOthersCollider) {
    World world;
    GameObject& volume = CircleObject(world, "Volume", Vec3(0.0f), 1.0f, true);
    auto& first = volume.AddComponent<ReportRecorder>();
    auto& disabled = volume.AddComponent<ReportRecorder>();
    // Sits between two enabled recorders, so the test also shows that skipping it does not cut off
    // the third.
    disabled.SetEnabled(false);
    auto& third = volume.AddComponent<ReportRecorder>();
    GameObject& mover = CircleObject(world, "Mover", Vec3(5.0f, 0.0f, 0.0f), 0.25f, false);
    auto& moverLog = mover.AddComponent<ReportRecorder>();
    Collider* moverCollider = mover.GetComponent<Collider>();
    Collider* volumeCollider = volume.GetComponent<Collider>();
    first.onReport = [&](const std::string&, Collider& other) { EXPECT_EQ(&other, moverCollider); };
    moverLog.onReport = [&](const std::string&, Collider& other) { EXPECT_EQ(&other, volumeCollider); };

    // Runs with the mover still outside, so the entry comes from a move and not from the starting
    // layout.
    world.Frame(kStep);
    mover.GetTransform().SetPosition(Vec3(0.5f, 0.0f, 0.0f));
    world.Frame(kStep);
    world.Frame(kStep);
    mover.GetTransform().SetPosition(Vec3(5.0f, 0.0f, 0.0f));
    world.Frame(kStep);

    const auto visit = ElementsAre("Enter(Mover)", "Stay(Mover)", "Exit(Mover)");
    EXPECT_THAT(first.log, visit);
    EXPECT_THAT(third.log, visit);
    EXPECT_THAT(disabled.log, IsEmpty());
    EXPECT_THAT(moverLog.log, ElementsAre("Enter(Volume)", "Stay(Volume)", "Exit(Volume)"));
}

// Components that override one report only, or inherit all three from a class between: each hears its
// own. A listener added after the object's only other one was destroyed hears the rest of the visit.
class EnterOnly : public Engine::Component {
public:
    std::vector<std::string> log;

protected:
    void OnTriggerEnter(Collider& other) override { log.push_back("Enter(" + other.GetGameObject().Name() + ")"); }
};
class ExitOnly : public Engine::Component {
public:
    std::vector<std::string> log;

protected:
    void OnTriggerExit(Collider& other) override { log.push_back("Exit(" + other.GetGameObject().Name() + ")"); }
};
class InheritedRecorder : public ReportRecorder {};

TEST(PhysicsTest, EachComponentThatOverridesAReportHearsItWhateverElseItsObjectHolds) {
    World world;
    GameObject& volume = CircleObject(world, "Volume", Vec3(0.0f), 1.0f, true);
    auto& enter = volume.AddComponent<EnterOnly>();
    auto& exit = volume.AddComponent<ExitOnly>();
    auto& inherited = volume.AddComponent<InheritedRecorder>();
    GameObject& mover = CircleObject(world, "Mover", Vec3(5.0f, 0.0f, 0.0f), 0.25f, false);
    auto& first = mover.AddComponent<ReportRecorder>();

    world.Frame(kStep);
    mover.GetTransform().SetPosition(Vec3(0.5f, 0.0f, 0.0f));
    world.Frame(kStep);
    world.Destroy(first);
    world.Frame(kStep);
    auto& second = mover.AddComponent<ReportRecorder>();
    world.Frame(kStep);
    mover.GetTransform().SetPosition(Vec3(5.0f, 0.0f, 0.0f));
    world.Frame(kStep);

    EXPECT_THAT(enter.log, ElementsAre("Enter(Mover)"));
    EXPECT_THAT(exit.log, ElementsAre("Exit(Mover)"));
    EXPECT_THAT(inherited.log, ElementsAre("Enter(Mover)", "Stay(Mover)", "Stay(Mover)", "Exit(Mover)"));
    EXPECT_THAT(second.log, ElementsAre("Stay(Volume)", "Exit(Volume)"));
}

TEST(PhysicsTest, SolidCollidersReportNothingToEachOtherAndNeitherDoCollidersOfOneCompound) {
    World world;
    GameObject& wall = CircleObject(world, "Wall", Vec3(0.0f), 1.0f, false);
    auto& wallLog = wall.AddComponent<ReportRecorder>();
    CircleObject(world, "Post", Vec3(0.5f, 0.0f, 0.0f), 1.0f, false);  // solid vs solid
    // A trigger beside a solid collider on one object, and one on a child of the player over its body.
    wall.AddComponent<Engine::CircleCollider>().SetTrigger(true);
    GameObject& player = PlayerObject(world, "Player", Vec3(10.0f, 0.0f, 0.0f));
    auto& playerLog = player.AddComponent<ReportRecorder>();
    // Overlaps the player's own circle, 0.2 away, yet belongs to the same body and so must stay
    // silent.
    GameObject& stack = CircleObject(world, "Stack", Vec3(10.0f, 0.0f, 0.2f), 0.5f, true, &player.GetTransform());
    auto& stackLog = stack.AddComponent<ReportRecorder>();

    world.RunFrames(5, kStep);

    // The wall's own trigger overlaps the post, which is the only report there is.
    EXPECT_THAT(wallLog.log, Not(Contains("Enter(Wall)")));
    // Two colliders of the wall overlap the post; a report from the solid pair would raise this
    // count to 2.
    EXPECT_EQ(wallLog.Count("Enter(Post)"), 1);
    EXPECT_THAT(playerLog.log, IsEmpty());
    EXPECT_THAT(stackLog.log, IsEmpty());
}

// --- switching colliders off -------------------------------------------------------------------------

struct SwitchOff {
    const char* name;
    std::function<void(World&, GameObject& volume, GameObject& mover)> off;
    std::function<void(World&, GameObject& volume, GameObject& mover)> on;  // empty: cannot come back
};
void PrintTo(const SwitchOff& value, std::ostream* out) { *out << value.name; }

// The rows with nullptr destroy something for good; the empty function ends the test before its
// second half.
const SwitchOff kSwitchOffs[] = {
    {"MoverColliderDisabled", [](World&, GameObject&, GameObject& m) { m.GetComponent<Collider>()->SetEnabled(false); },
     [](World&, GameObject&, GameObject& m) { m.GetComponent<Collider>()->SetEnabled(true); }},
    {"VolumeColliderDisabled", [](World&, GameObject& v, GameObject&) { v.GetComponent<Collider>()->SetEnabled(false); },
     [](World&, GameObject& v, GameObject&) { v.GetComponent<Collider>()->SetEnabled(true); }},
    {"MoverDeactivated", [](World&, GameObject&, GameObject& m) { m.SetActive(false); },
     [](World&, GameObject&, GameObject& m) { m.SetActive(true); }},
    {"VolumeParentDeactivated",
     [](World&, GameObject& v, GameObject&) { v.GetTransform().Parent()->GetGameObject().SetActive(false); },
     [](World&, GameObject& v, GameObject&) { v.GetTransform().Parent()->GetGameObject().SetActive(true); }},
    {"MoverDestroyed", [](World& w, GameObject&, GameObject& m) { w.Destroy(m); }, nullptr},
    {"VolumeColliderDestroyed", [](World& w, GameObject& v, GameObject&) { w.Destroy(*v.GetComponent<Collider>()); },
     nullptr},
};

class SwitchingOff : public testing::TestWithParam<SwitchOff> {};

TEST_P(SwitchingOff, ReportsNoExitAndSwitchingOnAgainInsideReportsANewEntry) {
    World world;
    GameObject& holder = world.CreateObject("Holder");
    GameObject& volume = CircleObject(world, "Volume", Vec3(0.0f), 1.0f, true, &holder.GetTransform());
    auto& volumeLog = volume.AddComponent<ReportRecorder>();
    GameObject& mover = CircleObject(world, "Mover", Vec3(0.5f, 0.0f, 0.0f), 0.25f, false);
    auto& moverLog = mover.AddComponent<ReportRecorder>();
    world.RunFrames(3, kStep);
    ASSERT_EQ(volumeLog.Count("Enter(Mover)"), 1);
    volumeLog.Take();
    moverLog.Take();

    GetParam().off(world, volume, mover);
    world.RunFrames(3, kStep);  // a destroyed object goes at the end of the first of these

    EXPECT_THAT(volumeLog.log, Not(Contains("Exit(Mover)")));
    EXPECT_EQ(world.Service<Engine::Physics>().OverlapCount(), 0u);
    volumeLog.Take();
    if (!GetParam().on) return;
    EXPECT_THAT(moverLog.log, IsEmpty());

    GetParam().on(world, volume, mover);
    world.Frame(kStep);
    EXPECT_THAT(volumeLog.log, ElementsAre("Enter(Mover)"));
    EXPECT_THAT(moverLog.log, ElementsAre("Enter(Volume)"));
}

INSTANTIATE_TEST_SUITE_P(PhysicsTest, SwitchingOff, testing::ValuesIn(kSwitchOffs),
                         [](const testing::TestParamInfo<SwitchOff>& info) { return std::string(info.param.name); });

// --- handlers that change the scene while reports are delivered --------------------------------------

TEST(PhysicsTest, AColliderSwitchedOffByAHandlerGetsNoFurtherReportsOfThatStep) {
    // Switched on again at once, it is a new participant: what was queued for it is dropped all the same.
    for (const bool onAgain : {false, true}) {
        SCOPED_TRACE(onAgain ? "off and on again" : "off");
        World world;
        // Three volumes around the mover that do not overlap one another.
        std::vector<ReportRecorder*> volumes;
        const std::pair<const char*, Vec3> placed[] = {
            {"A", Vec3(-0.7f, 0.0f, 0.0f)}, {"B", Vec3(0.7f, 0.0f, 0.0f)}, {"C", Vec3(0.0f, 0.0f, 0.7f)}};
        for (const auto& [name, at] : placed)
            volumes.push_back(&CircleObject(world, name, at, 0.45f, true).AddComponent<ReportRecorder>());
        GameObject& mover = CircleObject(world, "Mover", Vec3(0.0f), 0.3f, false);
        auto& moverLog = mover.AddComponent<ReportRecorder>();
        Collider& moverCollider = *mover.GetComponent<Collider>();
        bool switchOff = true;
        volumes[0]->onReport = [&](const std::string&, Collider& other) {
            if (!std::exchange(switchOff, false)) return;
            other.SetEnabled(false);
            if (onAgain) other.SetEnabled(true);
        };

        world.Frame(kStep);
        // A heard the entry first and switched the mover off: its side of that report and the other
        // volumes' reports are dropped.
        EXPECT_THAT(volumes[0]->Take(), ElementsAre("Enter(Mover)"));
        EXPECT_THAT(volumes[1]->Take(), IsEmpty());
        EXPECT_THAT(volumes[2]->Take(), IsEmpty());
        EXPECT_THAT(moverLog.Take(), IsEmpty());

        moverCollider.SetEnabled(true);
        world.Frame(kStep);
        EXPECT_THAT(moverLog.log, ElementsAre("Enter(A)", "Enter(B)", "Enter(C)"));
        for (ReportRecorder* v : volumes) EXPECT_THAT(v->log, ElementsAre("Enter(Mover)"));
    }
}

// A handler that throws drops no other report of the step: the other components and objects hear theirs
// in the same step, and the error leaves the frame after the delivery.
TEST(PhysicsTest, AThrowingHandlerDropsNoOtherReportOfTheStep) {
    World world;
    GameObject& a = CircleObject(world, "A", Vec3(-0.7f, 0.0f, 0.0f), 0.45f, true);
    auto& thrower = a.AddComponent<ReportRecorder>();
    auto& besideThrower = a.AddComponent<ReportRecorder>();
    auto& b = CircleObject(world, "B", Vec3(0.7f, 0.0f, 0.0f), 0.45f, true).AddComponent<ReportRecorder>();
    auto& moverLog = CircleObject(world, "Mover", Vec3(0.0f), 0.3f, false).AddComponent<ReportRecorder>();
    thrower.onReport = [](const std::string&, Collider&) { throw std::runtime_error("handler"); };

    EXPECT_THROW(world.Frame(kStep), std::runtime_error);
    EXPECT_THAT(thrower.Take(), ElementsAre("Enter(Mover)"));
    EXPECT_THAT(besideThrower.Take(), ElementsAre("Enter(Mover)"));
    EXPECT_THAT(b.Take(), ElementsAre("Enter(Mover)"));
    EXPECT_THAT(moverLog.Take(), ElementsAre("Enter(A)", "Enter(B)"));

    thrower.onReport = nullptr;
    world.Frame(kStep);
    EXPECT_THAT(moverLog.log, ElementsAre("Stay(A)", "Stay(B)"));
}

TEST(PhysicsTest, HandlersMayDestroyOrDeactivateObjectsWhileReportsAreDelivered) {
    World world;
    GameObject& volume = CircleObject(world, "Volume", Vec3(0.0f), 1.0f, true);
    auto& volumeLog = volume.AddComponent<ReportRecorder>();
    GameObject& doomed = CircleObject(world, "Doomed", Vec3(0.2f, 0.0f, 0.0f), 0.25f, false);
    doomed.AddComponent<ReportRecorder>().onReport = [&](const std::string& kind, Collider&) {
        if (kind == "Enter") world.Destroy(doomed);
    };
    GameObject& shy = CircleObject(world, "Shy", Vec3(-0.2f, 0.0f, 0.0f), 0.25f, false);
    auto& shyFirst = shy.AddComponent<ReportRecorder>();
    auto& shySecond = shy.AddComponent<ReportRecorder>();
    shyFirst.onReport = [&](const std::string&, Collider&) { shy.SetActive(false); };

    world.Frame(3 * kStep);  // three steps; the destroyed object lasts until the end of the frame
    world.RunFrames(5, kStep);

    EXPECT_THAT(volumeLog.log, ElementsAre("Enter(Doomed)", "Enter(Shy)", "Stay(Doomed)", "Stay(Doomed)"));
    EXPECT_THAT(shyFirst.log, ElementsAre("Enter(Volume)"));
    EXPECT_THAT(shySecond.log, IsEmpty());  // disabled with its object by the first handler
    EXPECT_EQ(world.Find("Doomed"), nullptr);
    EXPECT_EQ(world.Service<Engine::Physics>().OverlapCount(), 0u);
}

// --- a walk past many volumes, once they have stood still a while ------------------------------------

// Most shapes never move: a moving one is then compared only with those across from it, and with the
// few that do move. Here it walks north into a long volume reaching far west of it, then east past a row
// of small ones, one of them created on its way and one moved onto it while it walks; once as a solid
// shape (looking among the volumes), once as a volume itself (looking among every shape).
class WalkPastVolumes : public testing::TestWithParam<bool> {};

TEST_P(WalkPastVolumes, MeetsEachAlsoOnesThatMovedOrCameLate) {
    World world;
    std::vector<ReportRecorder*> logs;
    const auto volume = [&](GameObject& object) { logs.push_back(&object.AddComponent<ReportRecorder>()); };
    volume(BoxObject(world, "Long", Vec3(-20.0f, 0.0f, 0.0f), Vec2(44.0f, 2.0f), true));
    for (int i = 0; i < 8; ++i)
        volume(CircleObject(world, "Small", Vec3(4.0f + 2.0f * static_cast<float>(i), 0.0f, 5.0f), 0.5f, true));
    GameObject& drifter = CircleObject(world, "Drifter", Vec3(25.0f, 0.0f, 40.0f), 0.5f, true);
    volume(drifter);
    GameObject& mover = CircleObject(world, "Mover", Vec3(0.0f, 0.0f, -5.0f), 0.25f, GetParam());
    const auto walk = [&](const Vec3& step, int frames) {
        for (int i = 0; i < frames; ++i) {
            mover.GetTransform().SetPosition(mover.GetTransform().Position() + step);
            world.Frame(kStep);
        }
    };
    walk(Vec3(0.0f, 0.0f, 0.1f), 100);  // north to (0, 5), through the long one
    walk(Vec3(0.1f, 0.0f, 0.0f), 100);  // east to (10, 5)
    volume(CircleObject(world, "Late", Vec3(27.0f, 0.0f, 5.0f), 0.5f, true));
    walk(Vec3(0.1f, 0.0f, 0.0f), 50);
    drifter.GetTransform().SetPosition(Vec3(21.0f, 0.0f, 5.0f));
    walk(Vec3(0.1f, 0.0f, 0.0f), 170);  // to (32, 5), past all of them

    ASSERT_EQ(logs.size(), 11u);
    for (std::size_t i = 0; i < logs.size(); ++i) {
        EXPECT_EQ(logs[i]->Count("Enter(Mover)"), 1) << i;
        EXPECT_EQ(logs[i]->Count("Exit(Mover)"), 1) << i;
        EXPECT_GT(logs[i]->Count("Stay(Mover)"), 0) << i;
    }
    EXPECT_EQ(world.Service<Engine::Physics>().OverlapCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(PhysicsTest, WalkPastVolumes, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "AsAVolume" : "AsASolid"; });

}  // namespace
}  // namespace PhysicsTesting
