// Finding components on an object and below it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Recorder.h"

namespace Engine::Testing {
namespace {

// Carries no data and is neither a Recorder nor a Shape, so a lookup for one of those must step
// over it, while a lookup for Component must return it when it was added first.
class Marker : public Component {};

// Keeps the order in which the components were found, so comparing the names checks the search
// order as well as the set. The pointers are dereferenced without a check, so the list must hold
// no null.
std::vector<std::string> Names(const std::vector<Recorder*>& found) {
    std::vector<std::string> names;
    for (const Recorder* r : found) names.push_back(r->name);
    return names;
}

TEST(EngineGameObject, ComponentsInChildrenAreFoundDepthFirstAndSkipInactiveObjects) {
    Log log;
    World world;
    GameObject& root = world.CreateObject("Root");
    root.AddComponent<Marker>();
    // Hidden is created before Shown and so comes first among Root's children. That makes the two
    // searches below differ in their very first result: "shown" when inactive objects are skipped,
    // "hidden" when true is passed.
    GameObject& hidden = world.CreateObject("Hidden", &root.GetTransform());
    hidden.AddComponent<Recorder>(log, "hidden");
    hidden.SetActive(false);
    GameObject& shown = world.CreateObject("Shown", &root.GetTransform());
    shown.AddComponent<Recorder>(log, "shown");
    shown.AddComponent<Recorder>(log, "shown2");
    world.CreateObject("Deep", &shown.GetTransform()).AddComponent<Recorder>(log, "deep");

    EXPECT_EQ(root.GetComponent<Recorder>(), nullptr);
    ASSERT_NE(root.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Component>(), root.GetComponent<Marker>()) << "its own come first";
    EXPECT_EQ(root.GetComponentInChildren<Recorder>()->name, "shown");
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true)->name, "hidden");
    EXPECT_EQ(Names(root.GetComponentsInChildren<Recorder>()), (std::vector<std::string>{"shown", "shown2", "deep"}));
    EXPECT_EQ(Names(root.GetComponentsInChildren<Recorder>(true)),
              (std::vector<std::string>{"hidden", "shown", "shown2", "deep"}));
    EXPECT_EQ(Names(shown.GetComponents<Recorder>()), (std::vector<std::string>{"shown", "shown2"}));

    // Shown and Deep are still switched on themselves, but an inactive ancestor is enough to hide
    // them from the default search. Passing true ignores activity, so all four recorders are found
    // again.
    root.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 4u);
}

// Lookups by a base class, an interface, the exact type and a final type, asked repeatedly (what a
// type is, once learnt, must hold for every object, and the order on the object must still count).
class Shape : public Component {};
class Round : public Shape {};
class Square final : public Shape {};
// Does not derive from Component, so a lookup by this type cannot rely on a conversion from
// Component that is known at compile time; it depends on what the object really is.
class Hoverable {
public:
    virtual ~Hoverable() = default;
};
class Button : public Component, public Hoverable {};

TEST(EngineGameObject, ComponentsAreFoundByTheirTypeOrAnyOfItsBases) {
    World world;
    GameObject& first = world.CreateObject("First");
    Marker& marker = first.AddComponent<Marker>();
    Round& round = first.AddComponent<Round>();
    Shape& shape = first.AddComponent<Shape>();
    Square& square = first.AddComponent<Square>();
    GameObject& second = world.CreateObject("Second");
    Button& button = second.AddComponent<Button>();
    Shape& secondShape = second.AddComponent<Shape>();

    // The second pass asks the same questions once every answer, including the null ones, has been
    // given before. Both objects are asked in turn, so an answer learnt from one must not leak
    // into the other.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first lookups" : "lookups again");
        EXPECT_EQ(first.GetComponent<Marker>(), &marker);
        EXPECT_EQ(first.GetComponent<Shape>(), &round) << "a derived one before the exact type comes first";
        EXPECT_EQ(first.GetComponent<Round>(), &round);
        EXPECT_EQ(first.GetComponent<Square>(), &square);
        EXPECT_EQ(first.GetComponent<Component>(), &marker);
        EXPECT_EQ(first.GetComponent<Button>(), nullptr);
        EXPECT_EQ(first.GetComponent<Hoverable>(), nullptr);
        EXPECT_EQ(first.GetComponents<Shape>(), (std::vector<Shape*>{&round, &shape, &square}));
        EXPECT_EQ(first.GetComponents<Component>().size(), 4u);
        // Here the plain Shape is the first match, although on the first object the same question
        // was answered by a Round.
        EXPECT_EQ(second.GetComponent<Shape>(), &secondShape);
        EXPECT_EQ(second.GetComponent<Round>(), nullptr);
        EXPECT_EQ(second.GetComponent<Square>(), nullptr);
        // The Hoverable part of a Button need not share the address of its Component part, so the
        // expected pointer is converted from the Button instead of being compared as a raw
        // address.
        EXPECT_EQ(second.GetComponent<Hoverable>(), static_cast<Hoverable*>(&button)) << "found through its interface";
        EXPECT_EQ(second.GetComponent<Button>(), &button);
    }
}

// A lookup that found nothing learns that the object's types are no T; what is added or destroyed
// later must still be seen (the object's own record of its types follows its list).
TEST(EngineGameObject, LookupsSeeComponentsAddedAndDestroyedAfterTheyFoundNothing) {
    World world;
    GameObject& object = world.CreateObject("Object");
    object.AddComponent<Marker>();
    EXPECT_EQ(object.GetComponent<Shape>(), nullptr);
    EXPECT_TRUE(object.GetComponents<Shape>().empty());

    Round& first = object.AddComponent<Round>();
    Round& second = object.AddComponent<Round>();
    EXPECT_EQ(object.GetComponent<Shape>(), &first);
    // Destruction takes effect at the end of a frame, so one frame is run before looking again.
    // After that the reference to the destroyed component is dangling and is not touched.
    world.Destroy(first);
    world.RunFrames(1, 0.01f);
    EXPECT_EQ(object.GetComponent<Shape>(), &second) << "another of the destroyed one's type is still there";
    world.Destroy(second);
    world.RunFrames(1, 0.01f);
    EXPECT_EQ(object.GetComponent<Round>(), nullptr);
    EXPECT_TRUE(object.GetComponents<Shape>().empty());
    EXPECT_NE(object.GetComponent<Marker>(), nullptr);

    // By now Shape has been not found, found and not found again on this object, and Square is a
    // type it has not held before.
    Square& square = object.AddComponent<Square>();
    EXPECT_EQ(object.GetComponent<Shape>(), &square);
}

}  // namespace
}  // namespace Engine::Testing
