// Mapper descriptors: made by name or from a mapper, copied and assigned.
#include "connections/mapdesc.hpp"

#include <mapfield.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

class Counter : public KelProbeObject {
public:
    void heard(KelProbeObject*) { ++fHeard; }
    int fHeard { 0 };
};

} // namespace

TEST(MapperDescriptor, ADescriptorOfAMapperIsValidAndADefaultOneIsEmpty)
{
    KelProbeObject* made = KelProbeObject::createFromName(KelAtom("KelMapperDescriptor"), nullptr);
    auto* byName = dynamic_cast<KelMapperDescriptor*>(made);
    ASSERT_NE(byName, nullptr);
    EXPECT_FALSE(static_cast<bool>(byName->fIsValid));
    EXPECT_EQ(text(byName->fName), "");
    EXPECT_EQ(static_cast<KelMapElement*>(byName->fMapper), nullptr);

    KelRef<KelMapElement> mapper = new KelMapFieldToField();
    KelMapperDescriptor described(mapper, KelString("Price to Text"));
    EXPECT_TRUE(static_cast<bool>(described.fIsValid));
    EXPECT_EQ(text(described.fName), "Price to Text");
    EXPECT_EQ(static_cast<KelMapElement*>(described.fMapper), mapper);

    KelMapperDescriptor copy(described);
    EXPECT_EQ(static_cast<KelMapElement*>(copy.fMapper), mapper);
    EXPECT_TRUE(static_cast<bool>(copy.fIsValid));
    *byName = described;
    EXPECT_TRUE(static_cast<bool>(byName->fIsValid));
    EXPECT_EQ(text(byName->fName), "Price to Text");
    delete made;
}

TEST(MapperDescriptor, AssigningToItselfFiresNoProbe)
{
    KelMapperDescriptor described(new KelMapFieldToField(), KelString("Price"));
    Counter counter;
    for (KelProbeObject* listened : { static_cast<KelProbeObject*>(&described), static_cast<KelProbeObject*>(&described.fName),
                                      static_cast<KelProbeObject*>(&described.fIsValid) })
        listened->addProbe(static_cast<KelProbeCallback>(&Counter::heard), &counter, 0x7FFF);
    KelMapperDescriptor& same = described;
    described = same;
    EXPECT_EQ(counter.fHeard, 0);
    EXPECT_EQ(text(described.fName), "Price");
    KelMapperDescriptor other(nullptr, KelString("Other"));
    described = other;
    EXPECT_GT(counter.fHeard, 0);
}
