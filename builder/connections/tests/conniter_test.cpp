// The walk over the part of a connection that concerns one member at one
// path: the mappers of an object connection that have the member on the
// side asked, or the controls of a dialog's connection that show it; the
// member counts and the connection index of a mapper built on it.
#include "connections/conniter.hpp"
#include "connections/controlel.hpp"
#include "connections/tests/connfixtures.hpp"

#include <memory>
#include <string>

using namespace conntesting;

namespace {

// Fixture for walks over one object connection. The member pointers are plain and borrowed from
// fOrder and fCustomer, so they hold only while those classes do. Each test fills fLink with its
// own mappers.
class ConnectedWalk : public ConnectionClasses {
protected:
    ConnectedWalk()
    {
        fCustomer = KelClassEl::getClassEl(KelAtom("TECustomer"));
        fCount = fOrder->getField(KelAtom("count"));
        fBuyer = fOrder->getField(KelAtom("buyer"));
        fSeller = fOrder->getField(KelAtom("seller"));
        fName = fCustomer->getField(KelAtom("name"));
        fLink = new KelObjectConnection(KelAtom("Orders"), fOrder);
    }
    // The body runs before the fields are destroyed, so the list is emptied while the connection
    // and the classes its mappers name still exist.
    ~ConnectedWalk() override { fLink->fMembers.removeAll(); }

    // The new mapper enters fLink->fMembers through its constructor; no test adds it by hand. The
    // order of calls therefore fixes the indices the tests expect, counting from 0. The last
    // argument picks the side that takes the member.
    KelMapperEl* mapper(KelFieldEl* member, KelObjectPath* path, bool left)
    {
        return new KelMapperEl(fLink, member, path, left);
    }

    // What the walk yields, as "index:member" entries.
    static std::string walk(KelProjectElement* element, KelObjectPath* path, KelConnectionEl* connection, bool right)
    {
        std::string found;
        // The constructor already stands on the first match, so isDone is asked before any next. A
        // walk that matches nothing gives an empty string; two matches give text such as "0:count
        // 2:count".
        for (KelConnectedControlIterator it(element, path, connection, right); !it.isDone(); it.next()) {
            found += (found.empty() ? "" : " ") + std::to_string(it.currentIndex()) + ":";
            found += text(static_cast<KelProjectElement*>(it.getLowLevelCurrent())->memberName());
        }
        return found;
    }

    KelRef<KelClassEl> fCustomer;
    KelFieldEl* fCount;
    KelFieldEl* fBuyer;
    KelFieldEl* fSeller;
    KelFieldEl* fName;
    KelRef<KelObjectConnection> fLink;
};

// A side matches its member by the class that declares it.
TEST_F(ConnectedWalk, AFieldsTypeElementNamesItsDeclaringClassAndPointer)
{
    // Sets the two cases apart: name becomes a pointer while count keeps its default of false.
    fName->fieldIsPointer(true);
    KelObjectPath viaBuyer = objectPath({ "buyer", "name" });
    struct Case {
        KelFieldEl* field;
        KelObjectPath* path;
        const char* declarator;
        bool pointer;
        long links;
    };
    // A null path leaves the element with an object path of length 0; buyer then name gives length
    // 2.
    for (const Case& c : { Case { fCount, nullptr, "TEOrder", false, 0 },
                           Case { fName, &viaBuyer, "TECustomer", true, 2 } }) {
        SCOPED_TRACE(text(c.field->elementName()));
        KelRef<KelTypeElement> element = c.field->createTypeElement(c.path);
        ASSERT_TRUE(element);
        EXPECT_EQ(text(element->fDeclarator.getAtom()), c.declarator);
        EXPECT_EQ(element->getIsPointer(), c.pointer);
        EXPECT_EQ(element->getObjectPath().getLength(), c.links);
    }
}

TEST_F(ConnectedWalk, YieldsTheSidesOfTheMappersThatHaveTheMemberThere)
{
    KelObjectPath viaBuyer = objectPath({ "buyer", "name" });
    KelObjectPath viaSeller = objectPath({ "seller", "name" });
    mapper(fCount, nullptr, true);                       // 0
    mapper(fSeller, nullptr, false);                     // 1
    // One mapper with a member on each side: index 2 must be found for count on the left and for
    // buyer on the right.
    mapper(fCount, nullptr, true)->addRightSide(fBuyer, nullptr); // 2
    mapper(fName, &viaBuyer, true);                      // 3
    // Adding count beside seller makes the left side a list. The walk looks inside it, so index 4
    // is found for either child, and it yields the child rather than the list.
    KelMapperEl* both = mapper(fSeller, nullptr, true);  // 4: a list side
    both->addLeftSide(fCount, nullptr);
    // A null path matches the member at any path, so name is found at 3 although its mapper
    // reaches it through buyer. A path that is given must match link by link: seller then name
    // finds nothing.
    struct Case {
        const char* what;
        KelProjectElement* element;
        KelObjectPath* path;
        bool right;
        const char* found;
    } cases[] = {
        { "a member on the left of two mappers and of a list", fCount, nullptr, false, "0:count 2:count 4:count" },
        { "the same member has no right side", fCount, nullptr, true, "" },
        { "right sides", fSeller, nullptr, true, "1:seller" },
        { "a right side beside a left one", fBuyer, nullptr, true, "2:buyer" },
        { "the child of a list side", fSeller, nullptr, false, "4:seller" },
        { "a member reached along its path", fName, &viaBuyer, false, "3:name" },
        { "along another path", fName, &viaSeller, false, "" },
        { "without a path, wherever it is reached", fName, nullptr, false, "3:name" },
        { "no element", nullptr, nullptr, false, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(walk(c.element, c.path, fLink, c.right), c.found);
    }
    EXPECT_EQ(walk(fCount, nullptr, nullptr, false), "") << "no connection";
}

TEST_F(ConnectedWalk, ResetStartsAgainAndADoneWalkHasNoCurrent)
{
    // Only a right side, so it cannot match the left walk below. The first match is thus at 1,
    // which shows that the constructor searches forward instead of standing on item 0.
    mapper(fSeller, nullptr, false);
    mapper(fCount, nullptr, true);
    mapper(fCount, nullptr, true);
    KelConnectedControlIterator it(fCount, nullptr, fLink, false);
    EXPECT_TRUE(it.isMapperMode());
    EXPECT_EQ(it.currentIndex(), 1) << "the constructor finds the first item";
    it.next();
    EXPECT_EQ(it.currentIndex(), 2);
    it.next();
    EXPECT_TRUE(it.isDone());
    EXPECT_EQ(it.getLowLevelCurrent(), nullptr);
    it.next();
    EXPECT_TRUE(it.isDone()) << "stepping past the end stays done";
    // Goes back to the first match, index 1, not to the first member of the connection.
    it.reset();
    ASSERT_FALSE(it.isDone());
    EXPECT_EQ(it.currentIndex(), 1);
    // In mapper mode the current item is the side that holds the member, here the left side of
    // mapper 1, and not the mapper.
    EXPECT_EQ(it.current(), fLink->fMembers[1] ? static_cast<KelMapperEl*>(fLink->fMembers[1])->leftSide() : nullptr);
}

TEST_F(ConnectedWalk, ADialogsConnectionYieldsTheControlsShowingTheMember)
{
    KelRef<KelConnectionEl> dialog = new KelConnectionEl;
    // Builds the descriptor entry of one control. "Path" is set only when links are given; without
    // it the control shows a member of the dialog's own class.
    auto table = [](const char* field, std::initializer_list<const char*> path) {
        auto* made = new KelTable(4);
        made->set(KelAtom("Field Name"), KelData(KelAtom(field)));
        if (path.size() > 0) {
            auto* links = new KelTypedSeq(kelAtomType, 4, true);
            for (const char* link : path)
                links->pushValue(KelData(KelAtom(link)));
            made->set(KelAtom("Path"), KelData(links));
        }
        return std::unique_ptr<KelTable>(made);
    };
    // A control keeps a pointer to its table, so the tables stay in this array until the controls
    // are removed at the end of the test. The dialog is declared earlier and would otherwise still
    // list them when the array goes.
    std::unique_ptr<KelTable> tables[] = { table("count", {}), table("name", { "buyer", "name" }),
                                           table("count", {}) };
    for (auto& t : tables)
        dialog->fMembers.add(new KelControlEl(nullptr, *t, dialog.operator->(), nullptr, -1));
    KelObjectPath viaBuyer = objectPath({ "buyer", "name" });
    EXPECT_FALSE(KelConnectedControlIterator(fCount, nullptr, dialog.operator->(), false).isMapperMode());
    EXPECT_EQ(walk(fCount, nullptr, dialog.operator->(), false), "0:count 2:count");
    EXPECT_EQ(walk(fCount, nullptr, dialog.operator->(), true), "0:count 2:count") << "a control stands on either side";
    EXPECT_EQ(walk(fName, &viaBuyer, dialog.operator->(), false), "1:name");
    EXPECT_EQ(fCount->numConnections(nullptr, dialog.operator->(), false), 2);
    dialog->fMembers.removeAll();
}

TEST_F(ConnectedWalk, AMemberCountsItsConnectionsOnEachSide)
{
    // Count ends up on the left of mappers 0 and 1, seller on the right of mappers 1 and 2, and
    // buyer nowhere, hence the pairs 2/0, 0/2 and 0/0.
    mapper(fCount, nullptr, true);
    mapper(fCount, nullptr, true)->addRightSide(fSeller, nullptr);
    mapper(fSeller, nullptr, false);
    struct Case {
        KelFieldEl* member;
        int left;
        int right;
    } cases[] = { { fCount, 2, 0 }, { fSeller, 0, 2 }, { fBuyer, 0, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(text(c.member->elementName()));
        EXPECT_EQ(c.member->numLeftConnections(nullptr, fLink), c.left);
        EXPECT_EQ(c.member->numRightConnections(nullptr, fLink), c.right);
        EXPECT_EQ(c.member->numConnections(nullptr, fLink, false), c.left);
        EXPECT_EQ(c.member->numConnections(nullptr, nullptr, false), 0) << "no connection";
    }
}

TEST_F(ConnectedWalk, AMappersConnectionInfoIsItsIndexAndItsPlaceOnThatSide)
{
    KelRef<KelObjectConnection> other = new KelObjectConnection(KelAtom("Others"), fOrder);
    KelMapperEl* first = mapper(fCount, nullptr, true);   // 0
    KelMapperEl* right = mapper(fSeller, nullptr, false); // 1
    KelMapperEl* second = mapper(fCount, nullptr, true);  // 2
    // Listed here but owned by another connection: not one of this one's.
    KelMapperEl* stranger = new KelMapperEl(other.operator->(), fCount, nullptr, true);
    fLink->fMembers.add(stranger);                        // 3
    // The index is the place in fMembers, so the stranger at 3 pushes this one to 4. The ordinal
    // counts only this connection's own earlier matches, 0 and 2, so it is 2 and not 3.
    KelMapperEl* third = mapper(fCount, nullptr, true);   // 4
    struct Case {
        const char* what;
        KelFieldEl* member;
        KelMapperEl* mapper;
        bool right;
        int index;
        int ordinal;
    } cases[] = {
        { "the first", fCount, first, false, 0, 0 },
        { "after one", fCount, second, false, 2, 1 },
        { "after another connection's", fCount, third, false, 4, 2 },
        { "the member on the other side", fCount, first, true, -1, -1 },
        { "a mapper without the member", fBuyer, first, false, -1, -1 },
        { "a right side", fSeller, right, true, 1, 0 },
        { "no mapper", fCount, nullptr, false, -1, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No case expects 7, so a call that leaves an output untouched fails, even where -1 is the
        // answer.
        int index = 7;
        int ordinal = 7;
        c.member->getConnectionInfo(nullptr, c.mapper, index, ordinal, c.right);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(ordinal, c.ordinal);
    }
    // The fixture's destructor empties fLink alone; this local connection has to be emptied here.
    other->fMembers.removeAll();
}

} // namespace
