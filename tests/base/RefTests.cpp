// Refs to parts of an object (a member, a model it holds, itself seen through an interface that is not an
// Object): they live as long as the owner, and compare by identity also after it is gone.
#include "base/Ref.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace Engine {
namespace {

struct Gauge {
    int value = 0;
};

class IReadout {
public:
    virtual int Read() const = 0;

protected:
    ~IReadout() = default;
};

class Owner final : public Object, public IReadout {
public:
    int Read() const override { return gauge.value; }

    Gauge gauge;
    std::unique_ptr<Gauge> heldGauge = std::make_unique<Gauge>();
};

// How one kind of part is taken: a reader of the Ref (its target, or null), and the part's address.
struct PartCase {
    std::string name;
    std::function<std::function<const void*()>(Owner&)> take;
    std::function<const void*(const Owner&)> address;
};

template <class T>
std::function<const void*()> Reader(Ref<T> ref) {
    return [ref] { return static_cast<const void*>(ref.Get()); };
}

class PartRefTest : public testing::TestWithParam<PartCase> {};

TEST_P(PartRefTest, ReadsThePartWhileTheOwnerLivesAndEmptyOnceItIsDestroyed) {
    auto owner = std::make_unique<Owner>();
    const void* part = GetParam().address(*owner);
    const std::function<const void*()> read = GetParam().take(*owner);
    EXPECT_EQ(read(), part);

    owner.reset();
    EXPECT_EQ(read(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, PartRefTest,
    testing::Values(PartCase{"Member", [](Owner& o) { return Reader(PartRef(o, o.gauge)); },
                             [](const Owner& o) -> const void* { return &o.gauge; }},
                    PartCase{"HeldOnTheHeap", [](Owner& o) { return Reader(PartRef(o, *o.heldGauge)); },
                             [](const Owner& o) -> const void* { return o.heldGauge.get(); }},
                    PartCase{"InterfaceThatIsNotAnObject", [](Owner& o) { return Reader(Ref<IReadout>(o, &o)); },
                             [](const Owner& o) -> const void* { return static_cast<const IReadout*>(&o); }},
                    PartCase{"ConvertedToConst", [](Owner& o) { return Reader(Ref<const Gauge>(PartRef(o, o.gauge))); },
                             [](const Owner& o) -> const void* { return &o.gauge; }}),
    [](const testing::TestParamInfo<PartCase>& info) { return info.param.name; });

TEST(PartRefIdentityTest, ComparesPartAndOwnerAlsoAfterTheOwnerIsGone) {
    auto owner = std::make_unique<Owner>();
    Owner other;
    const Ref<Gauge> part = PartRef(*owner, owner->gauge);
    const Ref<Gauge> samePart = PartRef(*owner, owner->gauge);
    // The same address under another owner's life stands for an object that reused the memory.
    const Ref<Gauge> reusedAddress(other, &owner->gauge);
    const Ref<Gauge> otherPart = PartRef(*owner, *owner->heldGauge);

    EXPECT_TRUE(part == samePart);
    EXPECT_FALSE(part == reusedAddress);
    EXPECT_FALSE(part == otherPart);
    EXPECT_TRUE(part == &owner->gauge);
    EXPECT_FALSE(part.IsGone());

    Gauge* const address = &owner->gauge;
    owner.reset();
    EXPECT_TRUE(part == samePart) << "identity outlives the owner";
    EXPECT_FALSE(part == reusedAddress);
    EXPECT_EQ(part.Raw(), address);
    EXPECT_FALSE(part == address) << "compared with a pointer, only a live target matches";
    EXPECT_TRUE(part == nullptr);
    EXPECT_TRUE(part.IsGone());
    EXPECT_FALSE(Ref<Gauge>().IsGone()) << "an empty Ref was never given a target";
}

}  // namespace
}  // namespace Engine
