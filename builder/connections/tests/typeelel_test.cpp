// Type elements: their stored form, the path from the root class, the
// re-targeting operations, the labels of the classes along the path and the
// renames they follow.
#include "tests/fixtures/projfixtures.hpp"

#include "classes/classel.hpp"
#include "connections/mapperel.hpp"
#include "connections/typeelel.hpp"

#include <tabledump.hpp>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using namespace projtesting;

namespace {

// A side without a member has a nil entry in its path, which then reads "TEOrder -" instead of
// ending in a blank.
std::string text(const KelAtom& name)
{
    return name == KEL_NIL_ATOM ? std::string("-") : std::string(name.str());
}

// The conversion can give a null pointer, from which no std::string may be built, so null becomes
// the empty text.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// A mapper whose connection is played by two root types.
class SideMapper : public KelMapperEl {
public:
    // Both getters answer from public fields, so a test moves a root type by assigning to the
    // field.
    KelAtom getLeftType() override { return fLeft; }
    KelAtom getRightType() override { return fRight; }
    // The sides are checked one after the other without else, so a type that stands on both sides
    // is renamed on both. The element calls this when its root class is renamed.
    void setSideType(const KelAtom& oldType, const KelAtom& newType) override
    {
        if (fRight == oldType)
            fRight = newType;
        if (fLeft == oldType)
            fLeft = newType;
    }

    // TEOrder is one of the classes the fixture registers, TEOther is not; tests use the right
    // root for its name alone.
    KelAtom fLeft { "TEOrder" };
    KelAtom fRight { "TEOther" };
};

using Entries = std::initializer_list<std::pair<const char*, const char*>>;

// The links are member names in the order they are followed from the root; the root class itself
// is not one of them.
KelObjectPath objectPath(std::initializer_list<const char*> links)
{
    KelObjectPath path;
    for (const char* link : links)
        path.addPathElement(KelAtom(link));
    return path;
}

// A side's stored table: atom entries, and an object path when given.
KelTable sideTable(Entries atoms, std::initializer_list<const char*> path = {})
{
    // Without links the "Object Path" key is left out altogether, so the element sees an absent
    // path and not an empty sequence.
    KelTable table;
    for (const auto& [key, value] : atoms)
        table.set(KelAtom(key), KelData(KelAtom(value)));
    if (path.size() > 0)
        table.set(KelAtom("Object Path"), KelData(new KelTypedSeq(objectPath(path))));
    return table;
}

std::string joined(KelPrimitiveArray<KelAtom>& atoms)
{
    std::string all;
    for (long i = 0; i < atoms.length(); ++i)
        all += (i ? " " : "") + text(*static_cast<KelAtom*>(atoms.getElementPtr(i)));
    return all;
}

// Labels contain blanks themselves, as in "TEOrder (Left)", so a bar separates them.
std::string joined(KelPrimitiveArray<KelString>& labels)
{
    std::string all;
    for (long i = 0; i < labels.length(); ++i)
        all += (i ? " | " : "") + text(*static_cast<KelString*>(labels.getElementPtr(i)));
    return all;
}

// getProperties makes a new table for each call and leaves it to the caller, so it is deleted once
// its text is taken. The dump shows the entries that were written, which makes omitted defaults
// visible.
std::string stored(KelTypeElementEl& element)
{
    KelTable* table = element.getProperties();
    std::string dump = kelDumpTable(*table);
    delete table;
    return dump;
}

class TypeElements : public ::testing::Test {
protected:
    // The classes form the chain TEOrder, TECustomer, TEAddress. The pairs buyer and seller, home
    // and work give parallel paths of the same types, and friend leads from TECustomer back to
    // itself, so a path can meet one class twice.
    TypeElements()
    {
        fTypes = new ListAdapter("Type Adapter", "Types List");
        fScope.project().addProjInfoAdp(fTypes);
        fOrder = cls("TEOrder", "KelObject");
        field(*fOrder, "TECustomer", "buyer");
        field(*fOrder, "TECustomer", "seller");
        field(*fOrder, "KelNum<int>", "count");
        KelRef<KelClassEl> customer = cls("TECustomer", "KelObject");
        field(*customer, "TEAddress", "home");
        field(*customer, "TEAddress", "work");
        field(*customer, "KelString", "name");
        field(*customer, "TECustomer", "friend");
        KelRef<KelClassEl> address = cls("TEAddress", "KelObject");
        field(*address, "KelString", "city");
    }

    // Adding the class to the adapter is what lets getClassEl and the path walks find it by name.
    KelRef<KelClassEl> cls(const char* name, const char* super)
    {
        KelRef<KelClassEl> made = new KelClassEl(KelAtom(name), false);
        made->superClass(KelAtom(super));
        fTypes->fElements.add(made);
        return made;
    }

    // Returns the field as well, although the field list of the owner now holds it.
    static KelFieldEl* field(KelClassEl& owner, const char* type, const char* name)
    {
        auto* made = new KelFieldEl(KelAtom(type), KelAtom(name), &owner, false);
        owner.fFields.add(made);
        return made;
    }

    // Declared first, so the scope exists before the constructor registers the adapter with its
    // project, and it is destroyed after the other members.
    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
    KelRef<KelClassEl> fOrder;
    SideMapper fMapper;
};

} // namespace

TEST_F(TypeElements, StoredFormsLeaveDefaultsOutAndPathsStartAtTheRoot)
{
    // Each row gives the stored input, the expected table dump and the expected path array. In the
    // last row the links buyer, home, city are put behind the left root, giving "TEOrder buyer
    // home city", and the path is stored because it has more than one link. In the second row the
    // candidate kind comes back as KelFieldElement.
    struct Case {
        Entries atoms;
        std::initializer_list<const char*> path;
        bool pointer;
        const char* stored;
        const char* pathArray;
    } cases[] = {
        { {}, {}, false, "\"Type Name\" atom #KelFieldElement\n", "TEOrder -" },
        { { { "Type Name", "KelFieldCandidate" },
            { "TypeElement Name", "buyer" },
            { "TypeElement Type", "TECustomer" },
            { "TypeElement Declarator", "TEOrder" } },
          {},
          false,
          "\"Type Name\" atom #KelFieldElement\n\"TypeElement Name\" atom #buyer\n"
          "\"TypeElement Type\" atom #TECustomer\n\"TypeElement Declarator\" atom #TEOrder\n",
          "TEOrder buyer" },
        { { { "Type Name", "KelFunctionElement" }, { "TypeElement Name", "recount" } },
          {},
          true,
          "\"Type Name\" atom #KelFunctionElement\n\"TypeElement Name\" atom #recount\n"
          "\"Is Pointer\" bool 1\n",
          "TEOrder recount" },
        // A path of one link is the member alone and is not stored.
        { { { "TypeElement Name", "name" } }, { "name" }, false,
          "\"Type Name\" atom #KelFieldElement\n\"TypeElement Name\" atom #name\n", "TEOrder name" },
        { { { "TypeElement Name", "city" } },
          { "buyer", "home", "city" },
          false,
          "\"Type Name\" atom #KelFieldElement\n\"TypeElement Name\" atom #city\n"
          "\"Object Path\" sequence of 13, 3\n  [0] atom #buyer\n  [1] atom #home\n  [2] atom #city\n",
          "TEOrder buyer home city" },
    };
    for (const Case& c : cases) {
        KelTable table = sideTable(c.atoms, c.path);
        if (c.pointer)
            table.set(KelAtom("Is Pointer"), KelData(true));
        // The element copies the table for itself, so the local one may end with the loop round.
        KelTypeElementEl element(table, true, &fMapper);
        EXPECT_EQ(stored(element), c.stored) << c.pathArray;
        EXPECT_EQ(joined(element.pathArray()), c.pathArray);
        ASSERT_NE(element.getRealTypeElement(), nullptr);
    }
    // The right side starts at the right type.
    KelTable right = sideTable({ { "TypeElement Name", "name" } });
    KelTypeElementEl element(right, false, &fMapper);
    EXPECT_EQ(joined(element.pathArray()), "TEOther name");
}

TEST_F(TypeElements, ResetTemplateKeepsNilNamesAndDropsAMissingPath)
{
    KelTable table = sideTable({ { "TypeElement Name", "city" }, { "TypeElement Declarator", "TEAddress" } },
                               { "buyer", "home", "city" });
    // The root is not part of the table; the element takes it from the left type of the mapper.
    KelTypeElementEl element(table, true, &fMapper);
    KelTypeElement* before = element.getRealTypeElement();

    KelObjectPath path = objectPath({ "seller", "work", "city" });
    // Nil for name and declarator means no change, so city and TEAddress stay while the root is
    // set and the links are replaced.
    element.resetTemplate(KelAtom("TEOrder"), KelAtom(), KelAtom(), &path);
    EXPECT_EQ(text(element.memberName()), "city");
    EXPECT_EQ(text(element.declarator()), "TEAddress");
    EXPECT_EQ(joined(element.pathArray()), "TEOrder seller work city");
    // The runtime element is made again from the new table.
    ASSERT_NE(element.getRealTypeElement(), before);
    EXPECT_EQ(text(element.getRealTypeElement()->getObjectPath().getInfoString()), "seller.work.city");

    // A null path, unlike a nil name, is a change: the stored links go, and the path array falls
    // back to the root followed by the member name.
    element.resetTemplate(KelAtom("TECustomer"), KelAtom("name"), KelAtom("TECustomer"), nullptr);
    EXPECT_EQ(element.getPath(), nullptr);
    EXPECT_EQ(joined(element.pathArray()), "TECustomer name");
    EXPECT_EQ(text(element.getRealTypeElement()->fName.getAtom()), "name");
    EXPECT_EQ(element.getRealTypeElement()->getObjectPath().getLength(), 0);
    // No "TypeElement Type" line appears, since neither the first table nor the two resets
    // supplied a type.
    EXPECT_EQ(stored(element), "\"Type Name\" atom #KelFieldElement\n\"TypeElement Name\" atom #name\n"
                               "\"TypeElement Declarator\" atom #TECustomer\n");
}

TEST_F(TypeElements, AutoGeneratedMembersTakeTheFirstFreeName)
{
    // The order of the rows matters. The first takes TEOrder_autoGenMember, so the second has to
    // get the suffix 1. In the third the given prefix replaces the class name and the stored
    // member name replaces autoGenMember, which gives Sum_total.
    struct Case {
        Entries atoms;
        const char* prefix;
        const char* name;
    } cases[] = {
        { {}, "", "TEOrder_autoGenMember" },
        { {}, "", "TEOrder_autoGenMember1" },
        { { { "TypeElement Name", "total" } }, "Sum", "Sum_total" },
    };
    for (const Case& c : cases) {
        KelTable table = sideTable(c.atoms);
        KelTypeElementEl element(table, true, &fMapper);
        // The member starts without a name, because one that already has a name keeps it and
        // nothing would be generated.
        KelRef<KelMemberEl> member = new KelFieldEl(KelAtom("KelNum<int>"), KelAtom(), fOrder, false);
        element.fixupMember(member, fOrder, KelObjectPath(), false, KelString(c.prefix), true);
        EXPECT_EQ(text(member->elementName()), c.name);
        EXPECT_EQ(text(element.memberName()), c.name);
        EXPECT_EQ(text(element.declarator()), "TEOrder");
        EXPECT_EQ(joined(element.pathArray()), std::string("TEOrder ") + c.name);
        // The member is in the class before the next case asks for a name.
        fOrder->fFields.add(static_cast<KelFieldEl*>(static_cast<KelMemberEl*>(member)));
    }
}

TEST_F(TypeElements, TemplateLabelsNameTheClassesAlongThePath)
{
    KelTable table = sideTable({ { "TypeElement Name", "city" }, { "TypeElement Type", "KelString" } },
                               { "buyer", "home", "city" });
    KelTypeElementEl element(table, true, &fMapper);
    KelPrimitiveArray<KelString> labels;
    // The root gives TEOrder, buyer leads to TECustomer and home to TEAddress. The last link is
    // the member itself, so its type KelString closes the list from the stored member type.
    element.getTemplateTypes(labels, KelString("Left"));
    EXPECT_EQ(joined(labels), "TEOrder (Left) | TECustomer (Left) | TEAddress (Left) | KelString (Left)");

    // A class met twice is told apart by the link that reaches it; a root
    // with a blank is no class.
    KelTable twice = sideTable({ { "TypeElement Name", "name" }, { "TypeElement Type", "KelString" } },
                               { "buyer", "friend", "name" });
    KelTypeElementEl again(twice, true, &fMapper);
    KelPrimitiveArray<KelString> more;
    // buyer reaches TECustomer first and takes the plain label; friend reaches it again and adds
    // its own name to the side.
    again.getTemplateTypes(more, KelString("Left"));
    EXPECT_EQ(joined(more), "TEOrder (Left) | TECustomer (Left) | TECustomer (Left::friend) | KelString (Left)");
    // Set before the element is made, because the constructor asks the mapper for the root.
    fMapper.fRight = KelAtom("Some Query");
    KelTable plain = sideTable({ { "TypeElement Name", "total" }, { "TypeElement Type", "KelString" } });
    KelTypeElementEl query(plain, false, &fMapper);
    KelPrimitiveArray<KelString> queryLabels;
    query.getTemplateTypes(queryLabels, KelString("Right"));
    EXPECT_EQ(joined(queryLabels), "KelString (Right)");

    // The children of a list share their labels as far as their paths agree.
    KelTable list;
    // The list kind keeps the base constructor from making a runtime element of its own; the
    // children come from a sequence of tables.
    list.set(KelAtom("Type Name"), KelData(KelAtom("KelTypeElementList")));
    auto* children = new KelTypedSeq(kelTableType, 8, true);
    // The two paths agree on buyer and part at the second link.
    for (const char* second : { "home", "work" }) {
        KelTable child = sideTable({ { "TypeElement Name", "city" } }, { "buyer", second, "city" });
        children->pushValue(KelData(new KelTable(child)));
    }
    list.set(KelAtom("TypeElementList Children"), KelData(children));
    KelTypeElementListEl side(list, true, &fMapper);
    ASSERT_EQ(side.children().length(), 2);
    // Each child puts its runtime element into the runtime list, so both counts have to match.
    EXPECT_EQ(side.getRealTypeElementList()->getLength(), 2);
    KelPrimitiveArray<KelString> listLabels;
    side.getTemplateTypes(listLabels, KelString("Left"));
    // The link buyer is common, so TECustomer is labelled. At home and work the labelling stops,
    // leaving out TEAddress and whatever would follow.
    EXPECT_EQ(joined(listLabels), "TEOrder (Left) | TECustomer (Left)");
}

TEST_F(TypeElements, RenamesOfClassesAndMembersAreFollowed)
{
    KelTable table = sideTable({ { "TypeElement Name", "city" },
                                 { "TypeElement Type", "KelString" },
                                 { "TypeElement Declarator", "TEAddress" } },
                               { "buyer", "home", "city" });
    KelTypeElementEl element(table, true, &fMapper);

    KelRef<KelClassEl> address = KelClassEl::getClassEl(KelAtom("TEAddress"));
    // Only the element is told of the new name; the class in the project stays TEAddress, which is
    // why it is still looked up under that name further down.
    element.changeDependencyName(address, KelAtom("TEAddress"), KelAtom("TEPlace"));
    EXPECT_EQ(text(element.declarator()), "TEPlace");
    EXPECT_EQ(text(element.getRealTypeElement()->fDeclarator.getAtom()), "TEPlace");

    // TEOrder is the first entry of the path array and the left type of the mapper, and both have
    // to change.
    element.changeDependencyName(fOrder, KelAtom("TEOrder"), KelAtom("TESale"));
    EXPECT_EQ(joined(element.pathArray()), "TESale buyer home city");
    EXPECT_EQ(text(fMapper.fLeft), "TESale");
    // Mapper and element both go back to TEOrder, because the project has no class TESale and the
    // walks below start by looking up the root by name.
    fMapper.fLeft = KelAtom("TEOrder");
    element.changeDependencyName(fOrder, KelAtom("TESale"), KelAtom("TEOrder"));

    // A member about to be renamed in its class: the path link that names
    // it follows, in the element and in its runtime element.
    KelRef<KelClassEl> customer = KelClassEl::getClassEl(KelAtom("TECustomer"));
    KelFieldEl* home = customer->getField(KelAtom("home"));
    // The element is told first, while the class still has a field named home. The walk finds
    // members by name and would miss the link if the field were renamed before.
    element.changeDependencyName(home, KelAtom("home"), KelAtom("residence"));
    // From here on the class answers to the new name, so the next walk can pass through residence
    // on its way to city.
    home->elementName(KelAtom("residence"));
    EXPECT_EQ(joined(element.pathArray()), "TEOrder buyer residence city");
    EXPECT_EQ(text(element.getRealTypeElement()->getObjectPath().getInfoString()), "buyer.residence.city");

    KelRef<KelClassEl> place = KelClassEl::getClassEl(KelAtom("TEAddress"));
    KelFieldEl* city = place->getField(KelAtom("city"));
    // city is both the member name and the last link, so the name, the runtime name and the path
    // all have to follow.
    element.changeDependencyName(city, KelAtom("city"), KelAtom("town"));
    city->elementName(KelAtom("town"));
    EXPECT_EQ(text(element.memberName()), "town");
    EXPECT_EQ(text(element.getRealTypeElement()->fName.getAtom()), "town");
    EXPECT_EQ(joined(element.pathArray()), "TEOrder buyer residence town");
}
