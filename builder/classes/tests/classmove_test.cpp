// Classes that move and are copied: the member-wise copy and assignment,
// a superclass change carried through the subclass lists and the types
// tab's roots in each presentation, the project's move with its dead list
// and its copy under a free name, the refusals that would close a ring, the
// sheet of a template superclass, and the names that follow a rename.
#include "tests/fixtures/projfixtures.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "window/propobj.hpp"
#include "window/typeview.hpp"

#include <metaobj.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace projtesting;

namespace {

// A nil atom is shown as "(nil)" and does not reach str(), so a name that is not set reads
// differently in a failure message from any ordinary text.
std::string text(const KelAtom& name)
{
    return name == KEL_NIL_ATOM ? std::string("(nil)") : std::string(name.str());
}

// Writes the element names in list order with one space between them, so comparing with "Base
// Zone" checks membership, order and duplicates at once. An entry that elementAt cannot resolve
// shows as "?", and an empty list gives "".
std::string names(KelObjectDataArray& list)
{
    std::string out;
    for (long i = 0; i < list.length(); ++i) {
        KelProjectElement* element = KelProjectElement::elementAt(list, i);
        out += (out.empty() ? "" : " ") + (element ? text(element->elementName()) : std::string("?"));
    }
    return out;
}

// Turns the recorded events into one string, so a single comparison checks which events came, how
// many and in what order. An empty log gives "", which the tests use to show that nothing was
// heard.
std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += (out.empty() ? "" : "; ") + line;
    return out;
}

// Writes the project's reparent notices into the same log as the recording clients, so their order
// relative to the child notices can be checked. A null newParent means that the class has become a
// root.
class ReparentListener : public KelProjectListener {
public:
    void reparentClass(KelClassEl* cls, KelClassEl* newParent) override
    {
        log().push_back("reparent " + text(cls->elementName()) + " under " +
                        (newParent ? text(newParent->elementName()) : std::string("(root)")));
    }
};

// Answers the dependency dialog with OK, so a move goes on without anyone at the screen. Tests
// install it in fDependencyDialogFunc.
KelDialogReason confirm(KelProjectElement&)
{
    return kelOKCallback;
}

// Answers the same dialog with Cancel, the answer on which a move has to leave the tree as it was.
KelDialogReason decline(KelProjectElement&)
{
    return kelCancelCallback;
}

// A project with a type list and a types tab whose roots the moves keep;
// the tab and the subclass lists of Base are watched by recording clients.
class ClassMoves : public ::testing::Test {
protected:
    // The type list and the tab join the project before the listener and the client are attached.
    // The log is cleared last, so that no notice from this set-up counts in a test.
    ClassMoves()
    {
        fTypes = new ListAdapter("Type Adapter", "Types List");
        project().addProjInfoAdp(fTypes);
        fTab = new KelTypesView;
        fTab->elementName(KelAtom("TypesView"));
        project().fProjectViewList.add(fTab);
        fListener = new ReparentListener;
        project().attach(fListener);
        fTab->addClient(&fTabClient);
        log().clear();
    }
    // The view type, the dialog function and fCurrentDeleted are static and would carry over into
    // the next test, so they are put back here. The tab's client goes first, which keeps the
    // emptying of the roots in reset() from being recorded.
    ~ClassMoves() override
    {
        fTab->removeClient(&fTabClient);
        reset();
        project().remove(fListener);
        project().fProjectViewList.removeAll(false);
        KelProjectElement::fCurrentViewType = 0;
        KelProjectElement::fDependencyDialogFunc = fSavedDialog;
        KelProject::fCurrentDeleted = nullptr;
        log().clear();
    }

    KelProject& project() { return fScope.project(); }

    // The classes go, so that the next ones may take their names.
    void reset()
    {
        // Their registrations go too: a library class's element, kept for
        // the builder's run, would hold them.
        for (KelRef<KelClassEl>& cls : fWatched) {
            // The client is a member of the fixture, so it has to be detached from each class
            // before the fixture goes, whoever else still holds the class.
            cls->removeClient(&fClassClient);
            cls->computeDependencies(true);
        }
        fWatched.clear();
        fTab->fHierachyView.removeAll(false);
        fTypes->fElements.removeAll(false);
    }

    // A project class; a root is placed among the tab's roots by name.
    KelRef<KelClassEl> define(const char* name, const char* super)
    {
        KelRef<KelClassEl> cls = new KelClassEl(KelAtom(name), false);
        // The class joins the type list before its superclass is set, so that lookups by name can
        // find it from then on.
        fTypes->fElements.add(cls);
        cls->superClass(KelAtom(super));
        // A class that stays under KelObject has not moved: it is put among
        // the roots as the tab does when it opens.
        if (!projectClass(super) && KelProjectElement::getElementIndex(fTab->fHierachyView, cls) < 0)
            fTab->fHierachyView.insertDataAt(KelProjectElement::findInsertLocation(cls->elementName(),
                                                                                   fTab->fHierachyView),
                                             KelData(static_cast<const KelProbeObject*>(cls)), 1);
        // Attached only after the superclass is set, so the first placement is not recorded
        // through this client. The tab's client is already listening, which is why tests clear the
        // log after their definitions.
        cls->addClient(&fClassClient);
        fWatched.push_back(cls);
        return cls;
    }

    // Gives null when the name does not stand for a project class, as with KelObject or KelView.
    // define() relies on that null to tell a root from a subclass.
    KelClassEl* projectClass(const char* name)
    {
        return dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(KelAtom(name)));
    }

    // Declared first and therefore destroyed last: the project outlives the references held by the
    // members below.
    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
    KelRef<KelTypesView> fTab;
    KelRef<ReparentListener> fListener;
    // The dependency tool's dialog, which a test replaces by its answer.
    KelDialogReason (*fSavedDialog)(KelProjectElement&) { KelProjectElement::fDependencyDialogFunc.get() };
    // The name given to a client starts its log entries, so "tab child 1 Moved" was heard from the
    // types tab and "class child 0 Moved" from a watched class.
    Client fTabClient { "tab" };
    Client fClassClient { "class" };
    // Holds a reference to each class that has fClassClient attached, so that reset() can detach
    // it. A test that attaches the client itself has to add the class here too.
    std::vector<KelRef<KelClassEl>> fWatched;
};

} // namespace

// ---- copies

TEST_F(ClassMoves, ACopySharesMembersAndMetaObjectAndLeavesThemTheOriginals)
{
    KelRef<KelClassEl> order = define("Order", "KelObject");
    // Gives Order a subclass, without which the check that the copy has none would prove nothing.
    KelRef<KelClassEl> rush = define("RushOrder", "Order");
    order->fFields.add(new KelFieldEl(KelAtom("KelNum<int>"), KelAtom("quantity"), order, false));
    auto* total = new KelFunctionEl(KelAtom("total"));
    // The field is given its parent in the constructor, but this function is made from a name
    // alone. Its parent has to be set by hand for the ownership check at the end to hold.
    total->setParent(order);
    order->fFunctions.add(total);
    order->setPersistent(true);
    order->getPropertyTable()->set(KelAtom("Note"), KelData(KelString("kept")));
    {
        // The copy lives only as long as this block. Its destruction is part of the test, because
        // it shares members and a meta-object that must not go with it.
        KelRef<KelClassEl> copy = new KelClassEl(*order);
        EXPECT_EQ(copy->fSubclasses.length(), 0) << "a copy has no subclasses";
        EXPECT_EQ(copy->fFields[0], order->fFields[0]) << "the same member elements";
        EXPECT_EQ(copy->fFunctions[0], order->fFunctions[0]);
        EXPECT_EQ(copy->getMetaObject(), order->getMetaObject()) << "the same meta-object";
        EXPECT_EQ(copy->getClassId(), order->getClassId());
        EXPECT_TRUE(copy->getPersistent());
        EXPECT_EQ(text(copy->superClass()), "KelObject");
        // The tables differ as objects, yet the next check finds "Note" in the copy's table: the
        // entries were carried over into a table of its own.
        EXPECT_NE(copy->getPropertyTable(), order->getPropertyTable()) << "the kept properties are its own";
        EXPECT_TRUE(copy->getPropertyTable()->entryExists(KelAtom("Note")));
    }
    // The copy is gone: the original still owns its members and its
    // meta-object, which still answers for it.
    EXPECT_EQ(order->fFields[0]->parent(), static_cast<KelClassEl*>(order));
    EXPECT_EQ(order->fFunctions[0]->parent(), static_cast<KelClassEl*>(order));
    ASSERT_NE(order->getMetaObject(), nullptr);
    // Sharing the meta-object must not turn its back pointer to the copy, or it would be left
    // pointing at an element that no longer exists.
    EXPECT_EQ(order->getMetaObject()->getClassElement(), static_cast<KelProjectElement*>(order));
    EXPECT_EQ(KelMetaObject::getMetaObject(KelAtom("Order"), false), order->getMetaObject());
}

TEST_F(ClassMoves, AssignmentTakesTheSubclassesAndMembersAndKeepsItsOwnGeneratedName)
{
    KelRef<KelClassEl> order = define("Order", "KelObject");
    define("RushOrder", "Order");
    order->fFields.add(new KelFieldEl(KelAtom("KelNum<int>"), KelAtom("quantity"), order, false));
    order->headerFile(KelString("shop"));
    KelRef<KelClassEl> target = new KelClassEl(KelAtom("Scratch"), false);
    // The target is given a generated name, a Java mark and a dependent before the assignment, so
    // that each later check can tell a kept value from one that was replaced or emptied.
    target->lastClassGenerated(KelString("ScratchGen"));
    target->setJavaDirty();
    KelRef<Dependent> user = named<Dependent>("user");
    target->updateDependency(*user, false);
    *target = *order;
    // Here assignment differs from the copy constructor, which leaves the new element's subclass
    // list empty.
    EXPECT_EQ(names(target->fSubclasses), "RushOrder");
    EXPECT_EQ(target->fFields[0], order->fFields[0]);
    EXPECT_EQ(target->getMetaObject(), order->getMetaObject());
    EXPECT_EQ(std::string(static_cast<const char*>(target->headerFile())), "shop");
    EXPECT_EQ(std::string(static_cast<const char*>(target->lastClassGenerated())), "ScratchGen");
    EXPECT_TRUE(static_cast<bool>(target->fJavaDirty)) << "unchanged by assignment";
    EXPECT_EQ(target->getDependencies()->length(), 0) << "the dependency list starts again";
    EXPECT_EQ(KelMetaObject::getMetaObject(KelAtom("Scratch"), false), nullptr)
        << "its own meta-object no longer stands for it";
    // Lets go of the target while Order is still in use. The shared field must still name Order as
    // its parent afterwards.
    target = nullptr;
    EXPECT_EQ(order->fFields[0]->parent(), static_cast<KelClassEl*>(order));
}

// ---- the superclass moves the class in the tree

TEST_F(ClassMoves, ASuperclassChangeMovesTheClassInEveryPresentation)
{
    // One move per row: the presentation, the old and new superclass, then the expected roots, the
    // expected subclasses of Base and of Middle, and the exact log. View type 1 is the hierarchy.
    struct Case {
        int viewType;
        const char* from;
        const char* to;
        const char* roots;
        const char* base;
        const char* middle;
        const char* heard;
    };
    // Moved is the class that moves; the roots start as Base Moved Zone.
    const Case cases[] = {
        // Only the hierarchy tells of the removal and the addition; the
        // change is told in every presentation.
        { 1, "KelObject", "Base", "Base Zone", "Middle Moved", "",
          "tab child 1 Moved; class child 0 Moved; class child 2 Moved; reparent Moved under Base" },
        { 0, "KelObject", "Base", "Base Zone", "Middle Moved", "", "class child 2 Moved; reparent Moved under Base" },
        { 1, "Base", "Middle", "Base Zone", "Middle", "Moved",
          "class child 1 Moved; class child 0 Moved; class child 2 Moved; reparent Moved under Middle" },
        { 0, "Base", "Middle", "Base Zone", "Middle", "Moved", "class child 2 Moved; reparent Moved under Middle" },
        { 1, "Middle", "KelView", "Base Moved Zone", "Middle", "",
          "class child 1 Moved; tab child 0 Moved; tab child 2 Moved; reparent Moved under (root)" },
        { 2, "Middle", "KelView", "Base Moved Zone", "Middle", "", "tab child 2 Moved; reparent Moved under (root)" },
        { 1, "KelObject", "KelView", "Base Moved Zone", "Middle", "",
          "tab child 1 Moved; tab child 0 Moved; tab child 2 Moved; reparent Moved under (root)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to + " in view " + std::to_string(c.viewType));
        // The rows use the same four names again, so the classes of the row before have to go
        // first.
        reset();
        define("Zone", "KelObject");
        define("Base", "KelObject");
        define("Middle", "Base");
        // Defined last because its first superclass may be Base or Middle, which must exist by
        // then to take it as a subclass.
        KelRef<KelClassEl> moved = define("Moved", c.from);
        // Set after the definitions and followed by a cleared log, so that only the move itself is
        // seen in the row's presentation.
        KelProjectElement::fCurrentViewType = c.viewType;
        log().clear();
        moved->superClass(KelAtom(c.to));
        EXPECT_EQ(text(moved->superClass()), c.to);
        EXPECT_EQ(names(fTab->fHierachyView), c.roots);
        EXPECT_EQ(names(projectClass("Base")->fSubclasses), c.base);
        EXPECT_EQ(names(projectClass("Middle")->fSubclasses), c.middle);
        // In a child notice 1 is a removal, 0 an addition and 2 a change. Moving from KelObject to
        // Base in view 1 gives "tab child 1" as the class leaves the roots, "class child 0" as
        // Base takes it, "class child 2" for the change, and the reparent notice last. In view 0
        // only the last two remain. From KelObject to KelView the class leaves the roots and comes
        // back to the same place.
        EXPECT_EQ(joined(log()), c.heard);
        KelProjectElement::fCurrentViewType = 0;
    }
}

TEST_F(ClassMoves, ARootIsPlacedAmongTheRootsByItsName)
{
    // Made in this order, the names' atoms do not sort as their text does.
    define("MvZulu", "KelObject");
    define("MvMike", "KelObject");
    KelRef<KelClassEl> base = define("MvBase", "KelObject");
    KelRef<KelClassEl> alpha = define("MvAlpha", "MvBase");
    KelRef<KelClassEl> november = define("MvNovember", "MvBase");
    // MvAlpha and MvNovember are under MvBase and so are missing here. The other three stand in
    // the order of their text, though they were defined from Z to B.
    EXPECT_EQ(names(fTab->fHierachyView), "MvBase MvMike MvZulu");
    // The two classes go to opposite parts of the list: MvNovember between MvMike and MvZulu,
    // MvAlpha before MvBase. A class simply added at either end would fail the check.
    november->superClass(KelAtom("KelView"));
    alpha->superClass(KelAtom("KelView"));
    EXPECT_EQ(names(fTab->fHierachyView), "MvAlpha MvBase MvMike MvNovember MvZulu");
}

TEST_F(ClassMoves, TheSameSuperclassOrAnEnumerationLeavesTheTreeButRegistersAgain)
{
    // Records each dependency computation in the log, which shows that setting the superclass
    // still registers the class when the tree does not change.
    KelRef<RecordingAdapter> adapter = new RecordingAdapter;
    project().getDependencyAdpList().add(adapter);
    KelRef<KelClassEl> base = define("Base", "KelObject");
    KelRef<KelClassEl> middle = define("Middle", "Base");
    // Made without define(), which builds only plain classes; the true makes this one an
    // enumeration.
    KelRef<KelClassEl> colour = new KelClassEl(KelAtom("Colour"), true);
    fTypes->fElements.add(colour);
    // The hierarchy is the presentation that tells of removals and additions, so silence here
    // means that no move took place.
    KelProjectElement::fCurrentViewType = 1;
    log().clear();
    middle->superClass(KelAtom("Base"));
    colour->superClass(KelAtom("Base"));
    EXPECT_EQ(joined(log()), "adapter compute Middle; adapter compute Colour") << "no move is heard";
    EXPECT_EQ(names(base->fSubclasses), "Middle");
    // An enumeration keeps KelEnumeration as its superclass whatever name it is given, and so Base
    // does not list it as a subclass.
    EXPECT_EQ(text(colour->superClass()), "KelEnumeration");
    // The fixture's destructor does not empty this list, so the test takes its adapter out itself.
    project().getDependencyAdpList().removeAll(false);
}

// ---- refusals: a class never goes under itself or below itself

TEST_F(ClassMoves, EveryRouteRefusesTheClassItselfAndItsSubclasses)
{
    // The three ways to a new superclass: the project's move, the "Super Class" property set as a
    // whole, and the "Name" entry changed inside that property's table.
    enum Route { byProject, bySheet, bySheetTable };
    struct Case {
        Route route;
        const char* to;
    };
    // Base is the class itself, Middle its direct subclass and Leaf a subclass one level further
    // down. A check that looked only at direct subclasses would let Leaf through and close the
    // ring Base, Middle, Leaf.
    const Case cases[] = { { byProject, "Base" }, { byProject, "Middle" }, { byProject, "Leaf" },
                           { bySheet, "Base" },   { bySheet, "Middle" },   { bySheet, "Leaf" },
                           { bySheetTable, "Base" }, { bySheetTable, "Leaf" } };
    KelRef<KelClassEl> base = define("Base", "KelObject");
    KelRef<KelClassEl> middle = define("Middle", "Base");
    KelRef<KelClassEl> leaf = define("Leaf", "Middle");
    KelProjectElement::fCurrentViewType = 1;
    // Whatever the dead list holds is confirmed: the refusal alone stops it.
    KelProjectElement::fDependencyDialogFunc = &confirm;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.route) + " to " + c.to);
        // Cleared for each row, so the later check shows that a refused change does not mark the
        // class as modified.
        base->isDirty(false);
        log().clear();
        KelData value(KelAtom(c.to));
        // Starts as true, so that a route which did not set it would fail the test.
        bool answer = true;
        switch (c.route) {
        case byProject: answer = project().moveElement(base, projectClass(c.to)); break;
        case bySheet: answer = base->setProperty(KelAtom("Super Class"), value); break;
        case bySheetTable: {
            // The path leads to the property that holds the table, here "Super Class" alone; the
            // entry changed inside it is passed separately as "Name".
            KelTypedSeq path(kelAtomType, 1, true);
            path.pushValue(KelData(KelAtom("Super Class")));
            KelData whole;
            answer = base->propertyChanged(path, whole, KelAtom("Name"), value);
            break;
        }
        }
        EXPECT_FALSE(answer);
        EXPECT_EQ(text(base->superClass()), "KelObject");
        EXPECT_EQ(names(fTab->fHierachyView), "Base");
        EXPECT_EQ(names(base->fSubclasses), "Middle");
        EXPECT_EQ(names(middle->fSubclasses), "Leaf");
        EXPECT_FALSE(base->isDirty());
        EXPECT_EQ(joined(log()), "") << "nobody hears of a move";
    }
    // The sheet takes a sound superclass and marks the class.
    KelData value(KelAtom("KelView"));
    // Leaf takes KelView by the same route that refused Base, which shows that the refusals came
    // from the ring and not from a sheet that accepts nothing.
    EXPECT_TRUE(leaf->setProperty(KelAtom("Super Class"), value));
    EXPECT_EQ(text(leaf->superClass()), "KelView");
    EXPECT_TRUE(leaf->isDirty());
}

// ---- the project's move and copy

TEST_F(ClassMoves, TheProjectsMoveAsksAboutWhatItLeavesDeadAndMovesOnlyWhenConfirmed)
{
    KelRef<KelClassEl> base = define("Base", "KelObject");
    KelRef<KelClassEl> other = define("Other", "KelObject");
    KelRef<KelClassEl> moved = define("Moved", "Base");
    KelRef<Dependent> user = named<Dependent>("user");
    // Registers a dependent on Moved, so that the move has something to ask about; the dialog's
    // answer then decides the outcome.
    moved->updateDependency(*user, false);
    // Set on purpose to a class that is not being moved, so the null check after the move shows
    // that moveElement clears it.
    KelProject::fCurrentDeleted = base;
    moved->isDirty(false);

    // Declined: nothing moves.
    KelProjectElement::fDependencyDialogFunc = &decline;
    EXPECT_FALSE(project().moveElement(moved, other));
    EXPECT_EQ(KelProject::fCurrentDeleted, nullptr) << "a move deletes nothing";
    // These statics describe the move being computed. They have to be cleared on both answers,
    // because memberStillValid works with fSuperClassChanging and a value left over would affect
    // the next computation.
    EXPECT_EQ(KelClassEl::fCurrentParent, nullptr) << "the computation is forgotten, declined as confirmed";
    EXPECT_EQ(KelClassEl::fSuperClassChanging, KelAtom());
    EXPECT_EQ(text(moved->superClass()), "Base");
    EXPECT_EQ(names(base->fSubclasses), "Moved");
    EXPECT_FALSE(moved->isDirty());

    KelProjectElement::fDependencyDialogFunc = &confirm;
    // Drops what the declined attempt recorded, so the prefix check below sees the confirmed move
    // alone.
    log().clear();
    EXPECT_TRUE(project().moveElement(moved, other));
    EXPECT_EQ(text(moved->superClass()), "Other");
    EXPECT_EQ(names(base->fSubclasses), "");
    EXPECT_EQ(names(other->fSubclasses), "Moved");
    EXPECT_TRUE(moved->isDirty());
    const std::string heard = joined(log());
    // rfind with position 0 can match only at the start, so this is a "starts with" test: the
    // dependent is asked and then deleted before anything else is heard. The reparent notice may
    // come anywhere later.
    EXPECT_EQ(heard.rfind("valid? user on Moved; delete user of Moved", 0), 0u) << heard;
    EXPECT_NE(heard.find("reparent Moved under Other"), std::string::npos) << heard;
    EXPECT_EQ(KelClassEl::fCurrentParent, nullptr);
    EXPECT_EQ(KelClassEl::fSuperClassChanging, KelAtom());
}

TEST_F(ClassMoves, ACopyTakesTheNextFreeNameAndJoinsItsNewParent)
{
    struct Case {
        const char* under;
        const char* copy;
        const char* base;
        const char* other;
    };
    // The rows build on each other and must stay in this order. The first copy takes Order1; the
    // second finds that name in use and takes Order2. Numbering goes on across parents, so the
    // copy under Other is Order3.
    const Case cases[] = {
        { "Base", "Order1", "Order Order1", "" },
        { "Base", "Order2", "Order Order1 Order2", "" },
        { "Other", "Order3", "Order Order1 Order2", "Order3" },
        { "KelObject", "Order4", "Order Order1 Order2", "Order3" },
    };
    KelRef<KelClassEl> base = define("Base", "KelObject");
    KelRef<KelClassEl> other = define("Other", "KelObject");
    KelRef<KelClassEl> order = define("Order", "Base");
    order->fFields.add(new KelFieldEl(KelAtom("KelNum<int>"), KelAtom("quantity"), order, false));
    KelProjectElement::fCurrentViewType = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copy);
        // The parent is looked up through KelClassEl because the last row copies under KelObject,
        // for which projectClass() gives null.
        project().copyElement(order, KelClassEl::getClassEl(KelAtom(c.under)));
        KelClassEl* copy = projectClass(c.copy);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(text(copy->superClass()), c.under);
        EXPECT_EQ(names(base->fSubclasses), c.base);
        EXPECT_EQ(names(other->fSubclasses), c.other);
        EXPECT_TRUE(copy->isDirty());
        EXPECT_TRUE(copy->isNew());
        // The project's copy makes new member elements whose parent is the copy, unlike the copy
        // constructor, which shares those of the original.
        EXPECT_NE(copy->getField(KelAtom("quantity")), order->getField(KelAtom("quantity"))) << "its own members";
        EXPECT_EQ(copy->getField(KelAtom("quantity"))->parent(), copy);
        // The project made this class, not define(), so it is added to the watched list and given
        // the client by hand. reset() removes the client from each class in that list.
        fWatched.push_back(copy);
        copy->addClient(&fClassClient);
    }
    EXPECT_EQ(names(fTypes->fElements), "Base Other Order Order1 Order2 Order3 Order4");
    // Order4 is placed by name between Base and Other. The three other copies have project classes
    // as parents and are not roots.
    EXPECT_EQ(names(fTab->fHierachyView), "Base Order4 Other") << "a copy under KelObject is a root, once";
}

// ---- a template superclass on the sheet

TEST_F(ClassMoves, ATemplateSuperclassIsEditedByTemplateAndArgument)
{
    KelTable map(4);
    map.set(KelAtom("Name"), KelData(KelAtom("Map")));
    map.set(KelAtom("Super Class"), KelData(KelAtom("KelObject")));
    // This function serves only to turn the signature descriptor into property entries, which are
    // then handed to the class's own table.
    KelRef<KelFunctionEl> holder = new KelFunctionEl(KelAtom("Map"));
    KelSignatureDescriptor parameters(KelAtom("void"), static_cast<KelIndirectionType>(0));
    KelParameterDescriptor key(KelAtom("class"), static_cast<KelIndirectionType>(0), KelAtom("#K"), KelString(""));
    KelParameterDescriptor value(KelAtom("class"), static_cast<KelIndirectionType>(0), KelAtom("#V"),
                                 KelString("int"));
    parameters.add(&key);
    parameters.add(&value);
    holder->signature(parameters);
    KelTable& signatureTable = holder->getProperties(false);
    for (const char* entry : { "signature", "paramNames", "paramInits" })
        if (signatureTable.entryExists(KelAtom(entry)))
            map.set(KelAtom(entry), signatureTable.get(KelAtom(entry)));
    // getProperties returns a reference to a table that the caller has to delete, so the entries
    // are taken into the map before this line.
    delete &signatureTable;
    KelRef<KelClassEl> templ = new KelClassEl(map, false);
    fTypes->fElements.add(templ);
    ASSERT_TRUE(templ->isClassTemplate());
    KelRef<KelClassEl> index = define("Index", "KelObject");
    ASSERT_NE(templ->getTemplateSignature(), nullptr);
    EXPECT_EQ(templ->getTemplateParamCount(), 2);
    EXPECT_NE(templ->getTemplateDependencies(), nullptr);
    EXPECT_EQ(index->getTemplateSignature(), nullptr) << "a plain class has no parameters";
    EXPECT_EQ(index->getTemplateDependencies(), nullptr);
    EXPECT_EQ(index->getTemplateParamCount(), 0);
    // Naming the parameters themselves as arguments leaves both open. The superclass is still
    // recognised as the template Map.
    index->superClass(KelAtom("Map<#K,#V>"));
    EXPECT_TRUE(index->superClassIsClassTemplate());
    EXPECT_EQ(index->superClassTemplateClassEl(), static_cast<KelClassEl*>(templ));
    EXPECT_EQ(index->getSuperClassTemplateProperties(false), nullptr);

    struct Entry {
        const char* key;
        const char* value;
    };
    // Compares the sheet's table entry by entry, in order. The lambda returns nothing, as gtest's
    // fatal assertions require, and the table it asks for with true is its own to delete.
    auto entries = [&](std::initializer_list<Entry> expected) {
        KelTable* table = index->getSuperClassTemplateProperties(true);
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->getLength(), static_cast<long>(expected.size()));
        long i = 0;
        for (const Entry& e : expected) {
            EXPECT_EQ(text(table->getAtomFromIndex(i)), e.key);
            // Each entry is a type property object the sheet edits.
            KelData value = table->get(i);
            // Both types are accepted because either holds a pointer to a probe object. The type
            // has to be checked before the untyped pointer is cast, since dynamic_cast needs a
            // real object to look at.
            ASSERT_TRUE(value.getType() == kelObjectType || value.getType() == kelProbeObjectType) << e.key;
            auto* type = dynamic_cast<KelTypePropertyObject*>(static_cast<KelProbeObject*>(value.getPtr()));
            ASSERT_NE(type, nullptr) << e.key;
            EXPECT_EQ(text(type->getTypeName()), e.value) << e.key;
            ++i;
        }
        delete table;
    };
    // Arguments left open show the parameter's initial value, or nothing.
    entries({ { "Name", "Map" }, { "Parameter  1 <K>", "(nil)" }, { "Parameter  2 <V>", "int" } });

    KelTypedSeq path(kelAtomType, 1, true);
    path.pushValue(KelData(KelAtom("Super Class")));
    KelData whole;
    KelData date(KelAtom("Date"));
    // Only the first argument is replaced: "Map<#K,#V>" becomes "Map<Date,#V>". The second stays
    // open in the name, while the sheet goes on showing its initial value, int.
    EXPECT_TRUE(index->propertyChanged(path, whole, KelAtom("Parameter  1 <K>"), date));
    EXPECT_EQ(text(index->superClass()), "Map<Date,#V>");
    entries({ { "Name", "Map" }, { "Parameter  1 <K>", "Date" }, { "Parameter  2 <V>", "int" } });

    KelData stack(KelAtom("KelView"));
    // Changing "Name" replaces the whole superclass, arguments included, so nothing of "<Date,#V>"
    // is left behind.
    EXPECT_TRUE(index->propertyChanged(path, whole, KelAtom("Name"), stack));
    EXPECT_EQ(text(index->superClass()), "KelView");
    EXPECT_FALSE(index->superClassIsClassTemplate());
}

// ---- names that follow a rename

TEST_F(ClassMoves, TheSuperclassAndTemplateArgumentsFollowARename)
{
    struct Case {
        const char* cls;
        bool enumeration;
        const char* super;
        const char* oldName;
        const char* newName;
        const char* afterName;
        const char* afterSuper;
        bool dirty;
    };
    // Names are matched whole: renaming A to B turns "List<A,C>" into "List<B,C>" but leaves
    // "List<AB,C>" alone. Both the template's name and its arguments follow. Only the row whose
    // superclass name changes expects the class to be dirty; a change in the class's own name does
    // not mark it.
    const Case cases[] = {
        { "SubA", false, "Old", "Old", "New", "SubA", "New", true },
        { "SubB", false, "Other", "Old", "New", "SubB", "Other", false },
        { "Tags", true, "Old", "Old", "New", "Tags", "KelEnumeration", false },
        { "List<A,C>", false, "KelObject", "A", "B", "List<B,C>", "KelObject", false },
        { "List<A,C>", false, "KelObject", "List", "Seq", "Seq<A,C>", "KelObject", false },
        { "List<AB,C>", false, "KelObject", "A", "B", "List<AB,C>", "KelObject", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.oldName + "->" + c.newName);
        KelRef<KelClassEl> parent = new KelClassEl(KelAtom("Parent"), false);
        KelRef<KelClassEl> cls = new KelClassEl(*parent, KelAtom(c.cls), c.enumeration);
        cls->superClass(KelAtom(c.super));
        // Cleared after the superclass is set, so that the flag checked below tells of the rename
        // alone.
        cls->isDirty(false);
        cls->changeDependencyName(nullptr, KelAtom(c.oldName), KelAtom(c.newName));
        EXPECT_EQ(text(cls->elementName()), c.afterName);
        EXPECT_EQ(text(cls->superClass()), c.afterSuper);
        EXPECT_EQ(cls->isDirty(), c.dirty);
        // Looked up by the new name: for "Seq<A,C>" this has to find the meta-object that the
        // class already had as "List<A,C>".
        KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom(c.afterName), false);
        EXPECT_EQ(meta, cls->getMetaObject()) << "the registration follows the name";
        // These classes are not in the watched list, but setting a superclass can place them among
        // the tab's roots. The roots are emptied before the next row uses the name Parent again.
        reset();
    }
}

// ---- what a move leaves valid

TEST_F(ClassMoves, AnInheritedMemberStaysValidUnderANewParentThatDerivesFromItsOwner)
{
    // The tree is Owner over Middle over Sub, with Sibling also under Owner and Stranger apart
    // from them. The field count belongs to Owner and reaches Sub through Middle.
    KelRef<KelClassEl> owner = define("Owner", "KelObject");
    owner->fFields.add(new KelFieldEl(KelAtom("KelNum<int>"), KelAtom("count"), owner, false));
    define("Middle", "Owner");
    KelRef<KelClassEl> sub = define("Sub", "Middle");
    sub->fFields.add(new KelFieldEl(KelAtom("KelNum<int>"), KelAtom("own"), sub, false));
    define("Sibling", "Owner");
    define("Stranger", "KelObject");
    struct Case {
        const char* member;
        const char* newParent;
        bool valid;
    };
    const Case cases[] = {
        { "count", "Sibling", true },   // the new parent derives from the owner
        { "count", "Owner", true },     // the owner itself
        { "count", "Stranger", false }, // the member is lost
        { "own", "Stranger", true },    // the class's own member goes with it
    };
    // Middle moves; Sub, below it, keeps what it inherits only through the
    // new parent.
    KelClassEl::fSuperClassChanging = KelAtom("Middle");
    // With Middle under Sibling, Sub reaches Owner through Middle and Sibling, so count stays
    // valid. Under Stranger the chain no longer passes Owner and count is lost, while own is
    // declared in Sub itself and does not depend on the parent.
    for (const Case& c : cases)
        EXPECT_EQ(sub->memberStillValid(KelAtom(c.member), projectClass(c.newParent), KelProjectElement::kelFieldKind),
                  c.valid)
            << c.member << " under " << c.newParent;
    // The class being moved is static state that the fixture's destructor does not put back, so
    // the computation is ended here.
    KelClassEl::endCompute();
}
