// A class's member services: tag values and the enumeration entry that
// mirrors them, member lists along a chain (a ring included), and how the
// dirty and read-only states of a class meet those of its members.
#include "tests/fixtures/projfixtures.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "project/projdata.hpp"
#include "resources/resel.hpp"
#include "resources/resrces.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace projtesting;

namespace {

// Joins the names in list order with single spaces, so the expected strings below also pin the
// order in which the chain is walked. An empty list gives "".
std::string joined(KelPrimitiveArray<KelAtomString>& names)
{
    std::string out;
    for (long i = 0; i < names.length(); ++i)
        out += (out.empty() ? "" : " ") + std::string(KelAtom(names[i]).str());
    return out;
}

class ClassMemberList : public ::testing::Test {
protected:
    ClassMemberList()
    {
        fTypes = new ListAdapter("Type Adapter", "Types List");
        fScope.project().addProjInfoAdp(fTypes);
        // The manager record is static and outlives the fixture, so each test installs its own
        // enumeration list here, and the destructor clears the record before the next test could
        // meet the old one.
        KelResourceElMgr::fProjectManagers.enums = fEnums;
    }
    ~ClassMemberList() override { KelResourceElMgr::fProjectManagers = {}; }

    KelRef<KelClassEl> add(const char* name, bool enumeration, const char* super = nullptr)
    {
        KelRef<KelClassEl> cls = new KelClassEl(KelAtom(name), enumeration);
        if (super)
            cls->superClass(KelAtom(super));
        fTypes->fElements.add(cls);
        return cls;
    }

    // Makes a tag and appends it to the enumeration. The default value -1 stands for no explicit
    // value, so the tag is left to the running numbering. The pretty name, "the A" for tag A,
    // differs from the tag name so that tests can tell which of the two was used.
    static KelFieldEl* tag(KelClassEl& enumeration, const char* name, int value = -1)
    {
        auto* made = new KelFieldEl(KelAtom("Enum Tag"), KelAtom(name), &enumeration, true);
        if (value >= 0)
            made->setEnumValue(value, true);
        KelData pretty(KelString((std::string("the ") + name).c_str()));
        made->setProperty(KelAtom("Pretty Name"), pretty);
        enumeration.fFields.add(made);
        return made;
    }

    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
    KelRef<KelEnums> fEnums { new KelEnums };
};

} // namespace

TEST_F(ClassMemberList, TagsFollowTheLastExplicitValue)
{
    KelRef<KelClassEl> letters = add("Letters", true);
    // A is fixed at 10, so B runs on to 11; C is fixed at 3, below its predecessors, and D runs on
    // from there to 4. An explicit value restarts the count even when it goes backwards.
    tag(*letters, "A", 10);
    KelFieldEl* b = tag(*letters, "B");
    tag(*letters, "C", 3);
    KelFieldEl* d = tag(*letters, "D");
    letters->reassignEnumValues();
    EXPECT_EQ(b->getEnumValue(), 11);
    EXPECT_EQ(d->getEnumValue(), 4);
    EXPECT_FALSE(d->isEnumValueSetExplicitly()) << "a running value stays implicit";
    // The position decides the result: at 3 the tag before is C with value 3, which gives 4. At
    // position 0 there is no tag before, so B gets 0 although its own value is 11.
    EXPECT_EQ(letters->calculateEnumValueForTag(*d, 3), 4);
    EXPECT_EQ(letters->calculateEnumValueForTag(*b, 0), 0) << "position 0 starts at 0";

    KelRef<KelClassEl> plain = add("Order", false);
    auto* field = new KelFieldEl(KelAtom("KelNum<int>"), KelAtom("n"), plain, false);
    plain->fFields.add(field);
    // For a class that is no enumeration the result is -1, which no running value can be.
    EXPECT_EQ(plain->calculateEnumValueForTag(*field, 0), -1);
    plain->reassignEnumValues();
    EXPECT_EQ(field->getEnumValue(), 0) << "a class that is no enumeration changes nothing";
}

TEST_F(ClassMemberList, TheEnumerationEntryIsReplacedOnceAndLast)
{
    KelRef<KelClassEl> letters = add("Letters", true);
    tag(*letters, "A");
    tag(*letters, "B");
    fEnums->fResources.add(new KelEnumEl(KelAtom("Letters")));
    fEnums->fResources.add(new KelEnumEl(KelAtom("Other")));

    // Called twice to show that the entry is replaced and not added again. The list starts as
    // Letters, Other; the old Letters entry goes and a new one is appended, which leaves Other,
    // Letters after both calls.
    letters->reassignEnumTable();
    letters->reassignEnumTable();
    std::vector<std::string> names;
    for (long i = 0; i < fEnums->fResources.length(); ++i)
        names.push_back(fEnums->fResources[i]->elementName().str());
    EXPECT_EQ(names, (std::vector<std::string> { "Other", "Letters" }));
    // Index 1 is the entry made anew. Its texts, in tag order, are the pretty names set by tag(),
    // not the tag names.
    auto* entry = dynamic_cast<KelEnumEl*>(static_cast<KelResourceEl*>(fEnums->fResources[1]));
    ASSERT_NE(entry, nullptr);
    KelTypedSeq& texts = entry->getTypedSeq();
    ASSERT_EQ(texts.getLength(), 2);
    EXPECT_EQ(std::string(static_cast<const char*>(KelString(texts.get(0)))), "the A");
    EXPECT_EQ(std::string(static_cast<const char*>(KelString(texts.get(1)))), "the B");
}

TEST_F(ClassMemberList, MemberListsWalkTheChainOnceEvenInARing)
{
    KelRef<KelClassEl> base = add("Base", false);
    KelRef<KelClassEl> derived = add("Derived", false, "Base");
    base->fFields.add(new KelFieldEl(KelAtom("KelNum<int>"), KelAtom("count"), base, false));
    base->fFunctions.add(new KelFunctionEl(KelAtom("reset")));
    derived->fFields.add(new KelFieldEl(KelAtom("KelNum<int>"), KelAtom("size"), derived, false));
    derived->fFields.add(new KelFieldEl(KelAtom("KelString"), KelAtom("label"), derived, false));

    KelPrimitiveArray<KelAtomString> names;
    derived->getMemberList(names);
    // The class's own members come before those of its superclass, and within a class the fields
    // come before the functions: size and label from Derived, then count and reset from Base.
    EXPECT_EQ(joined(names), "size label count reset");

    KelPrimitiveArray<KelAtomString> matching;
    // The member asked about is size, of type KelNum<int>. It is itself part of the result, count
    // from Base joins it, and label is left out because its type is KelString.
    derived->getMatchingMembers(KelRef<KelMemberEl>(derived->fFields[0]), matching);
    EXPECT_EQ(joined(matching), "size count") << "fields of the same type along the chain";

    // A damaged project whose classes name each other: each is listed once.
    base->superClass(KelAtom("KelObject"));
    KelRef<KelClassEl> first = add("First", false, "Second");
    KelRef<KelClassEl> second = add("Second", false, "KelObject");
    first->fFields.add(new KelFieldEl(KelAtom("KelNum<int>"), KelAtom("a"), first, false));
    second->fFields.add(new KelFieldEl(KelAtom("KelNum<int>"), KelAtom("b"), second, false));
    // superClass() refuses a ring, as it should; a file can still hold one.
    KelTable& ring = second->getProperties(false);
    // The ring is made in the property table, not on the element: Second's saved properties now
    // name First as superclass, and an element built from that table carries the link just as one
    // read from a file would.
    ring.set(KelAtom("Super Class"), KelData(KelAtom("First")));
    KelRef<KelClassEl> damaged = new KelClassEl(ring, false);
    // The test owns the table getProperties() handed out, and deletes it once the damaged element
    // has been built from it.
    delete &ring;
    // Second was added last, so removing the last entry takes out the intact class and puts the
    // damaged one in its place under the same name.
    fTypes->fElements.removeAt(fTypes->fElements.length() - 1);
    fTypes->fElements.add(damaged);
    KelPrimitiveArray<KelAtomString> ringNames;
    first->getMemberList(ringNames);
    // The walk goes First, Second and back to First, where it has to stop. A walk without that
    // check would not end, so this test would hang rather than fail.
    EXPECT_EQ(joined(ringNames), "a b");
    KelPrimitiveArray<KelAtomString> ringMatches;
    first->getMatchingMembers(KelRef<KelMemberEl>(first->fFields[0]), ringMatches);
    EXPECT_EQ(joined(ringMatches), "a b");
}

TEST_F(ClassMemberList, DirtyAndReadOnlyStatesMeetTheMembers)
{
    KelRef<KelClassEl> order = add("Order", false);
    auto* field = new KelFieldEl(KelAtom("KelNum<int>"), KelAtom("n"), order, false);
    order->fFields.add(field);
    KelRef<KelFunctionEl> function = new KelFunctionEl(KelAtom("total"));
    order->fFunctions.add(function);
    KelRef<Target> connection = named<Target>("connection");
    order->fConnections.add(static_cast<KelProjectElement*>(static_cast<Target*>(connection)));
    order->isDirty(false);
    // The qualified call runs KelProjectElement's version directly, without virtual dispatch. It
    // clears the field's own state, so that the connection is the one dirty element when the class
    // is asked.
    field->KelProjectElement::isDirty(false);
    connection->isDirty(true);
    EXPECT_FALSE(order->isDirty()) << "a dirty connection alone does not count";
    function->isDirty(true);
    EXPECT_TRUE(order->isDirty());

    // The read-only state reaches connections as well, unlike the dirty state, where a connection
    // alone did not count for the class. Setting it back to false on the class frees the
    // connection again.
    order->isReadOnly(true);
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_TRUE(function->isReadOnly());
    EXPECT_TRUE(connection->isReadOnly());
    order->isReadOnly(false);
    EXPECT_FALSE(connection->isReadOnly());
}
