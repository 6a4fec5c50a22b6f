// The connection wizard's side editors and steps: what a tree selection
// shows, what a double click picks, the transformers offered when the
// right side is left, and where a finished mapping is stored as a template.
#include "connections/tests/connfixtures.hpp"

#include "project/projdata.hpp"
#include "project/project.hpp"
#include "window/conwiz.hpp"

#include <platform/user.hpp>
#include <tabledump.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace conntesting;

namespace {

// The tree path the tree reports while a node is selected.
class TreePath : public KelPathContext {
public:
    // Appends the rows from the outermost class to the selected node, the order in which the
    // manager reads the path.
    void getPath(KelObjectDataArray& array) override
    {
        for (KelProjViewEl* row : fRows)
            array.addData(KelData(static_cast<const KelProbeObject*>(row)));
    }
    // Plain pointers; the fixture's own fRows holds the references that keep the rows alive.
    std::vector<KelProjViewEl*> fRows;
};

class ConnectionWizard : public ConnectionClasses {
protected:
    ConnectionWizard()
    {
        // A static pointer to a member of this fixture. The destructor clears it, and its body
        // runs before fPath is destroyed, so the pointer does not outlast the object.
        KelPathContext::fCurrentPath = &fPath;
        // Message boxes are recorded across tests, and later checks count them or expect none.
        twResetMessageBoxes();
    }
    ~ConnectionWizard() override { KelPathContext::fCurrentPath = nullptr; }

    // The element must not be null, since its name and type are read here. The reference stored in
    // fRows keeps the row alive until the test ends, so callers may hold the plain pointer.
    KelProjViewEl* row(KelProjectElement* element)
    {
        fRows.push_back(new KelProjViewEl(element->fName, element->fType, element, nullptr, nullptr, true));
        return fRows.back();
    }
    // Null when the project data knows no class of that name. The result goes straight into row(),
    // so a misspelt class fails there.
    KelFieldEl* fieldOf(const char* cls, const char* name)
    {
        auto* owner = dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(KelAtom(cls)));
        return owner ? owner->getField(KelAtom(name)) : nullptr;
    }
    // Selects the rows as the tree does, the last one the node picked.
    void select(KelTypeElementManager& side, std::vector<KelProjViewEl*> path)
    {
        // The path has to stand before the selection is reported, because the manager asks for it
        // while handling the selection. It must hold at least one row, as back() is taken from it.
        fPath.fRows = path;
        side.fListView.setCurrentSelect(path.back(), nullptr, 0);
    }
    // Selects first, as a real double click does: the pick acts on the element that the selection
    // left as current.
    void doubleClick(KelTypeElementManager& side, std::vector<KelProjViewEl*> path)
    {
        select(side, path);
        side.fListView.setCurrentSuperSelect(path.back(), nullptr, 0);
    }
    // For lists of KelString alone: getElementPtr() returns an untyped pointer, and the cast
    // cannot notice another element type.
    static std::vector<std::string> entries(KelPrimitiveArray<KelString>& list)
    {
        std::vector<std::string> all;
        for (long i = 0; i < list.length(); ++i)
            all.push_back(text(*static_cast<KelString*>(list.getElementPtr(i))));
        return all;
    }

    TreePath fPath;
    std::vector<KelRef<KelProjViewEl>> fRows;
};

TEST_F(ConnectionWizard, ATreeSelectionDescribesAMemberAndAnythingElseIsAnInvalidElement)
{
    KelConnectionWizard wizard;
    KelTypeElementManager& left = wizard.fLeft;
    KelProjViewEl* order = row(fOrder);
    KelProjViewEl* buyer = row(fieldOf("TEOrder", "buyer"));
    KelProjViewEl* home = row(fieldOf("TECustomer", "home"));

    // The class row is left out of the path; the fields along it are kept.
    select(left, { order, buyer, home });
    EXPECT_TRUE(static_cast<bool>(left.fCanAddElement));
    // Three rows give two names: TEOrder is dropped, and buyer and home remain in the order in
    // which they are followed.
    EXPECT_EQ(left.pathNames(), (std::vector<KelAtom> { KelAtom("buyer"), KelAtom("home") }));
    EXPECT_NE(text(left.fCurrentSelectedElement), "Invalid Element");
    EXPECT_FALSE(text(left.fCurrentSelectedElement).empty());

    KelRef<KelObjectConnection> group = new KelObjectConnection(KelAtom("Connection Group"), fOrder);
    // Two rounds: an element that is no member, and no element at all. The casts give both the one
    // type that the braced list needs.
    for (KelProjectElement* other : { static_cast<KelProjectElement*>(group), static_cast<KelProjectElement*>(nullptr) }) {
        // Starts each round from a valid selection, so the checks below show that the old state
        // was cleared and not merely that it was never set.
        select(left, { order, buyer, home });
        // Set by hand because select() reports the last row of the path, and here the selected
        // node is not part of it.
        fPath.fRows = { order };
        left.fListView.setCurrentSelect(other ? row(other) : nullptr, nullptr, 0);
        EXPECT_EQ(text(left.fCurrentSelectedElement), "Invalid Element");
        EXPECT_FALSE(static_cast<bool>(left.fCanAddElement));
        EXPECT_EQ(left.fCurrentElement, nullptr);
        // Nothing selected: a double click picks nothing.
        EXPECT_EQ(left.elementSuperSelected(true), nullptr);
        EXPECT_EQ(left.fTypeElementList.length(), 0);
    }
}

TEST_F(ConnectionWizard, PickingAndRemovingMembersDecidesWhetherTheWizardMayGoOn)
{
    KelConnectionWizard wizard;
    KelTypeElementManager& left = wizard.fLeft;
    KelProjViewEl* order = row(fOrder);
    EXPECT_EQ(left.getTypeElement(), nullptr);

    doubleClick(left, { order, row(fieldOf("TEOrder", "count")) });
    ASSERT_EQ(left.fTypeElementList.length(), 1);
    EXPECT_TRUE(static_cast<bool>(wizard.fCanIncrementWizard));
    KelRef<KelTypeElement> one = left.getTypeElement();
    // With one pick the manager hands out the list's own entry. With two, further down, it wraps
    // them in an element of the list type.
    EXPECT_EQ(one, left.fTypeElementList[0]);
    EXPECT_EQ(text(KelAtom(one->fName)), "count");

    doubleClick(left, { order, row(fieldOf("TEOrder", "buyer")) });
    KelRef<KelTypeElement> both = left.getTypeElement();
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->getElementType(), kelListElementType);
    KelObjectDataArray listed;
    both->getElementList(listed);
    EXPECT_EQ(listed.length(), 2);

    // Nothing selected in the list: nothing goes.
    left.removeFromConnection();
    EXPECT_EQ(left.fTypeElementList.length(), 2);
    for (long remaining : { 1L, 0L }) {
        // Selected anew for each removal, since removing acts on the selected entry. After the
        // first removal one pick is left and the wizard may go on; after the second none is, and
        // it may not.
        left.fTypeElementList.singleSelectAt(0);
        left.removeFromConnection();
        EXPECT_EQ(left.fTypeElementList.length(), remaining);
        EXPECT_EQ(static_cast<bool>(wizard.fCanIncrementWizard), remaining > 0);
        EXPECT_TRUE(wizard.fElementSuperSelected);
    }
}

TEST_F(ConnectionWizard, AManagerWithoutAWizardStillPicksAndATableObjectWithoutOneRefusesEdits)
{
    KelTypeElementManager alone;
    doubleClick(alone, { row(fOrder), row(fieldOf("TEOrder", "count")) });
    EXPECT_EQ(alone.fTypeElementList.length(), 1);
    alone.fTypeElementList.singleSelectAt(0);
    alone.removeFromConnection();
    EXPECT_EQ(alone.fTypeElementList.length(), 0);

    KelTypeElementTableObject table;
    KelData value(KelAtom("anything"));
    // Without a wizard there is no mapping to change, so the edit is answered with false.
    EXPECT_FALSE(table.propertyChanged(KelAtom("kelMapType"), value));
}

TEST_F(ConnectionWizard, TheClassWalkVisitsEachOfTwoMutuallyTypedClassesOnce)
{
    KelRef<KelClassEl> husband = cls("TEHusband", "KelObject");
    KelRef<KelClassEl> wife = cls("TEWife", "KelObject");
    field(*husband, "TEWife", "wife");
    field(*wife, "TEHusband", "husband");
    // A second way back to TEHusband, so the class is met again both through the cycle and through
    // a repeated field type. A walk that did not remember its classes would not end.
    field(*wife, "TEHusband", "former");
    field(*wife, "KelString", "name");

    KelTypeElementManager manager;
    manager.computeSuperClass(husband, false);
    std::vector<std::string> visited;
    for (const KelString& name : manager.visitedClasses())
        visited.push_back(text(name));
    // In the order of the visit, beginning with the class the walk started from. The KelString
    // field adds no entry.
    EXPECT_EQ(visited, (std::vector<std::string> { "TEHusband", "TEWife" }));
}

TEST_F(ConnectionWizard, TheMemberOfATemplateTypeIsWhatFollowsTheDoubleColon)
{
    struct Case {
        const char* type;
        const char* member;
    } cases[] = {
        { "Address (Right::fStreet)", "fStreet" },
        { "Address (Right)", "-" },
        { "Order (Left::buyer)", "buyer" },
        { "Order (Left)", "-" },
        { "Order", "-" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(KelConnectionWizard::getConnTempFieldName(KelString(c.type))), c.member) << c.type;
}

TEST_F(ConnectionWizard, TheEmptyFirstTemplateTypeStandsExactlyWhileCreateTemplateIsOff)
{
    KelConnectionWizard wizard;
    wizard.fTemplateOwnerTypes.add(KelString("TEOrder (Left)"));
    wizard.addAsTemplateChanged();
    // With a single type there is nothing to choose between, and no empty entry is put in front of
    // it.
    EXPECT_EQ(entries(wizard.fTemplateOwnerTypes), (std::vector<std::string> { "TEOrder (Left)" }));

    wizard.fTemplateOwnerTypes.add(KelString("TEOther (Right)"));
    const std::vector<std::string> two { "TEOrder (Left)", "TEOther (Right)" };
    std::vector<std::string> withBlank { "" };
    withBlank.insert(withBlank.end(), two.begin(), two.end());
    // Each state comes twice in a row: the second false must not add another empty entry, and the
    // second true must not take a real type away. The last false brings the empty entry back.
    for (bool on : { false, false, true, true, false }) {
        wizard.fAddAsTemplate = on;
        wizard.addAsTemplateChanged();
        EXPECT_EQ(entries(wizard.fTemplateOwnerTypes), on ? two : withBlank) << on;
        // The selection returns to the first entry after each change, whether that is the empty
        // one or a type.
        EXPECT_EQ(wizard.fTemplateOwnerTypes.fSelectedAt.getValue(nullptr), 0);
    }
}

// A wizard whose left side is the order's count and whose right side is
// the customer's name, stepped to the transformer.
class WizardSteps : public ConnectionWizard {
protected:
    // Leaves the wizard on card 1 with both sides picked. The left pick has to come first, since
    // the wizard does not go on from an empty side.
    WizardSteps() : fHeld(newConnection()), fWizard(fHeld, new KelMapperEl())
    {
        doubleClick(fWizard.fLeft, { row(fOrder), row(fieldOf("TEOrder", "count")) });
        fWizard.incrementWizard();
        // The customer's name is reached through the order's buyer field, so the path starts at
        // that field and not at a class.
        doubleClick(fWizard.fRight, { row(fieldOf("TEOrder", "buyer")), row(fieldOf("TECustomer", "name")) });
    }
    // The wizard holds its connection: one of its own, not the fixture's.
    static KelObjectConnection* newConnection()
    {
        auto* made = new KelObjectConnection();
        made->setLeftType(KelAtom("TEOrder"));
        made->setRightType(KelAtom("TECustomer"));
        return made;
    }
    std::string transformer() { return text(fWizard.fMapperEl->getTransformer()->getPrintName()); }
    std::string selected()
    {
        // A negative index means that no transformer is selected, shown as "-". An index beyond
        // the list makes at() throw, which fails the test instead of reading past the end.
        const long at = fWizard.selectedMapper();
        return at < 0 ? std::string("-") : entries(fWizard.fMapperList).at(static_cast<std::size_t>(at));
    }

    // Declared before fWizard because the wizard is built from it; members are initialised in the
    // order of their declaration.
    KelRef<KelObjectConnection> fHeld;
    KelConnectionWizard fWizard;
};

TEST_F(WizardSteps, LeavingTheRightSideOffersFittingTransformersAndKeepsTheCurrentOneWhenItFits)
{
    EXPECT_EQ(static_cast<int>(fWizard.fCard), 1);
    fWizard.incrementWizard();
    EXPECT_EQ(static_cast<int>(fWizard.fCard), 2);
    std::vector<std::string> offered = entries(fWizard.fMapperList);
    // Two are needed because the second one is selected below.
    ASSERT_GE(offered.size(), 2u);
    for (const std::string& name : offered)
        EXPECT_NE(name, "Invalid Transformer");
    // A new mapping takes the first transformer that fits, and the sheet
    // shows its properties without the transformer choice.
    EXPECT_EQ(selected(), offered[0]);
    EXPECT_EQ(transformer(), offered[0]);
    ASSERT_NE(fWizard.fTableObject.getTable(), nullptr);
    EXPECT_FALSE(fWizard.fTableObject.getTable()->entryExists(KelAtom("Transformer")));

    // Another transformer that fits is kept across the steps.
    fWizard.fMapperList.singleSelectAt(1);
    // Selecting in the list is enough to change the mapping's transformer; no further call is
    // made.
    EXPECT_EQ(transformer(), offered[1]);
    fWizard.decrementWizard();
    EXPECT_TRUE(static_cast<bool>(fWizard.fCanIncrementWizard));
    // Entering the card again works out the list afresh. The choice of offered[1] has to survive
    // that and not fall back to the first entry.
    fWizard.incrementWizard();
    EXPECT_EQ(selected(), offered[1]);
    EXPECT_EQ(transformer(), offered[1]);

    // To the summary: "Finish" stands for ">>" and the template types are
    // there; back again, ">>" returns.
    fWizard.incrementWizard();
    EXPECT_EQ(static_cast<int>(fWizard.fCard), 3);
    EXPECT_EQ(static_cast<int>(fWizard.fFinishCard), 1);
    EXPECT_EQ(text(fWizard.fMapperEl->getPrettyName()), offered[1]);
    EXPECT_FALSE(entries(fWizard.fTemplateOwnerTypes).empty());
    // Card 3 is the last one, so a further step leaves the wizard where it is.
    fWizard.incrementWizard();
    EXPECT_EQ(static_cast<int>(fWizard.fCard), 3);
    fWizard.decrementWizard();
    EXPECT_EQ(static_cast<int>(fWizard.fCard), 2);
    EXPECT_EQ(static_cast<int>(fWizard.fFinishCard), 0);
}

TEST_F(WizardSteps, ATransformerThatNoLongerFitsGivesWayToTheFirstThatDoes)
{
    fWizard.incrementWizard();
    std::vector<std::string> offered = entries(fWizard.fMapperList);
    // A transformer that these sides do not take.
    KelAtom misfit;
    // Looks through the known transformers for the first whose name was not offered, and stops as
    // soon as one is found.
    for (long i = 0; i < KelMapperEl::fMapElementList.length() && misfit == KEL_NIL_ATOM; ++i) {
        auto* prototype =
            dynamic_cast<KelMapElement*>(static_cast<KelProbeObject*>(KelMapperEl::fMapElementList.getElementPtr(i)));
        const std::string name = text(prototype->getPrintName());
        // The invalid mapper is not offered either, so without this test it could be taken for the
        // misfit.
        if (prototype->getClassName() != KelAtom("KelInvalidMapper") &&
            std::find(offered.begin(), offered.end(), name) == offered.end())
            misfit = prototype->getClassName();
    }
    ASSERT_NE(misfit, KEL_NIL_ATOM);
    fWizard.decrementWizard();
    // Changed while the wizard is back on the right side, so that stepping forward has to judge
    // the current transformer again.
    fWizard.fMapperEl->changeTransformer(misfit);
    fWizard.incrementWizard();
    EXPECT_EQ(selected(), offered[0]);
    EXPECT_EQ(transformer(), offered[0]);
}

TEST_F(WizardSteps, AnEmptyRightSideStopsTheWizardBeforeTheTransformer)
{
    // A wizard of its own, since the fixture's already has a right side.
    KelConnectionWizard wizard(fHeld, new KelMapperEl());
    doubleClick(wizard.fLeft, { row(fOrder), row(fieldOf("TEOrder", "count")) });
    EXPECT_TRUE(static_cast<bool>(wizard.fCanIncrementWizard));
    wizard.incrementWizard();
    EXPECT_FALSE(static_cast<bool>(wizard.fCanIncrementWizard));
    // The flag belongs to the card being shown: off for the empty right side, on again for the
    // left side with its one pick.
    wizard.decrementWizard();
    EXPECT_TRUE(static_cast<bool>(wizard.fCanIncrementWizard));
    EXPECT_EQ(static_cast<int>(wizard.fCard), 0);
}

// An object on the left and a list of three objects on the right fit no
// transformer: the card shows an empty list and an empty table, and ">>"
// stays off until the right side changes.
TEST_F(WizardSteps, WhenNoTransformerFitsTheCardIsEmptyAndTheWizardStops)
{
    KelConnectionWizard wizard(fHeld, new KelMapperEl());
    doubleClick(wizard.fLeft, { row(fOrder), row(fieldOf("TEOrder", "buyer")) });
    wizard.incrementWizard();
    // The same field is picked three times. Duplicates are kept, which is what makes the right
    // side a list of three.
    for (int i = 0; i < 3; ++i)
        doubleClick(wizard.fRight, { row(fOrder), row(fieldOf("TEOrder", "buyer")) });
    wizard.incrementWizard();
    // The wizard does move to the card, and it is the next step that is barred.
    EXPECT_EQ(static_cast<int>(wizard.fCard), 2);
    EXPECT_EQ(wizard.fMapperList.length(), 0);
    EXPECT_EQ(wizard.fTableObject.getTable(), nullptr);
    EXPECT_FALSE(static_cast<bool>(wizard.fCanIncrementWizard));

    wizard.decrementWizard();
    // Counts from 3 down to 2, so two picks are removed and one remains. Entry 0 is taken each
    // time because the others move up.
    for (long left = wizard.fRight.fTypeElementList.length(); left > 1; --left) {
        wizard.fRight.fTypeElementList.singleSelectAt(0);
        wizard.fRight.removeFromConnection();
    }
    wizard.incrementWizard();
    // One object on each side is a pair that some transformer takes, and the way on is open again.
    EXPECT_GT(wizard.fMapperList.length(), 0);
    EXPECT_TRUE(static_cast<bool>(wizard.fCanIncrementWizard));
}

TEST_F(WizardSteps, ATemplateOfAProjectClassGoesIntoItsTemplatesAndOneOfARuntimeClassIntoTheBuilders)
{
    fWizard.incrementWizard();
    fWizard.incrementWizard();
    fWizard.fTemplateName = KelString("Count To Name");
    fWizard.fAddAsTemplate = true;

    // Replaces the types the wizard worked out by a single known one, so the test decides where
    // the template goes.
    fWizard.fTemplateOwnerTypes.removeAll();
    fWizard.fTemplateOwnerTypes.add(KelString("TEOrder (Left)"));
    fWizard.fTemplateOwnerTypes.singleSelectAt(0);
    KelTable* stored = fWizard.addAsTemplate();
    ASSERT_NE(stored, nullptr);
    // "(Left)" in the chosen type makes the template left based; the "(Right::name)" below gives
    // false.
    EXPECT_TRUE(static_cast<bool>(stored->get(KelAtom("Left Based"))));
    EXPECT_TRUE(stored->entryExists(KelAtom("Member Properties")));
    KelTable* templates = fOrder->getConnectionTemplateTable();
    ASSERT_NE(templates, nullptr);
    EXPECT_EQ(templates->getType(KelAtom("Count To Name")), kelTableType);
    // The class's table as its class file stores it: the mapping, rooted
    // in the class, with the member it needs on the other side.
    EXPECT_EQ(kelCompareWithGolden(kelDumpTable(*templates), "conntemplates-class.golden"), "");

    fWizard.fTemplateOwnerTypes.removeAll();
    fWizard.fTemplateOwnerTypes.add(KelString("KelString (Right::name)"));
    fWizard.fTemplateOwnerTypes.singleSelectAt(0);
    stored = fWizard.addAsTemplate();
    ASSERT_NE(stored, nullptr);
    EXPECT_FALSE(static_cast<bool>(stored->get(KelAtom("Left Based"))));
    // KelString is no class of the project, so its template is looked up in the list that the
    // project data keeps for that class name.
    KelTable* builder = KelProjectData::getConnectionTemplateList(KelAtom("KelString"));
    ASSERT_NE(builder, nullptr);
    EXPECT_TRUE(builder->entryExists(KelAtom("Count To Name")));
    EXPECT_EQ(kelCompareWithGolden(kelDumpTable(*builder), "conntemplates-builder.golden"), "");
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

TEST_F(WizardSteps, WithoutATemplateTypeOrNameNothingIsStoredAndTheUserIsTold)
{
    fWizard.incrementWizard();
    fWizard.incrementWizard();
    const long before = fOrder->getConnectionTemplateTable()->getLength();
    struct Case {
        // The three ways to fail: null adds no type at all, "" selects the empty entry, and the
        // last case has a type but no name.
        const char* type;
        const char* name;
    } cases[] = { { nullptr, "Count To Name" }, { "", "Count To Name" }, { "TEOrder (Left)", "" } };
    for (const Case& c : cases) {
        // Cleared for each case, so the count of 1 below is this case's own message.
        twResetMessageBoxes();
        fWizard.fTemplateName = KelString(c.name);
        fWizard.fTemplateOwnerTypes.removeAll();
        // The null stands for an empty list and must not be turned into a string.
        if (c.type) {
            fWizard.fTemplateOwnerTypes.add(KelString(c.type));
            fWizard.fTemplateOwnerTypes.singleSelectAt(0);
        }
        EXPECT_EQ(fWizard.addAsTemplate(), nullptr);
        EXPECT_EQ(twLastMessageBoxes().size(), 1u);
        EXPECT_EQ(fOrder->getConnectionTemplateTable()->getLength(), before);
    }
}

} // namespace
