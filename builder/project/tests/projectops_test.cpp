// The project as the root of the class tree: a class name looked up in
// the project and then the tabs' and the library's lists, styles by name,
// the inspect command, drops of the factory's "Class" entry, and the field
// names a class renames when it moves under a superclass whose chain
// already has them.
#include "tests/fixtures/projfixtures.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "window/projview.hpp"
#include "window/styleel.hpp"
#include "window/typeview.hpp"

#include <ddrop.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace projtesting;

namespace {

// A nil atom is spelled out as "(nil)", so str() is not called on it and a missing name shows up
// readably in a failed comparison.
std::string text(const KelAtom& name)
{
    return name == KEL_NIL_ATOM ? std::string("(nil)") : std::string(name.str());
}

// Stands in for the dependency dialog while a ProjectOps test runs: it answers kelOKCallback at
// once, so nothing waits for a user.
KelDialogReason confirm(KelProjectElement&)
{
    return kelOKCallback;
}

// A tab that records what it is asked to make.
class MakingView : public KelProjectElement {
public:
    using KelProjectElement::createProjectElement;
    // Returns a nil reference, so no element is made and the log of names is the only effect; a
    // null entry is logged as "?". The using declaration above keeps the base class's other
    // overloads visible, which this override would otherwise hide.
    KelRef<KelProjectElement> createProjectElement(KelProjectElement* entry, bool) override
    {
        fMade.push_back(entry ? text(entry->elementName()) : "?");
        return KelRef<KelProjectElement>();
    }
    std::vector<std::string> fMade;
};

class Inspected : public KelProjectElement {
public:
    // Counts the call in place of the base class's inspect, so a test can tell one call from none
    // or several.
    void inspect() override { ++fInspected; }
    int fInspected { 0 };
};

// A project with a type list, a style list, the types tab and the system
// types tab.
class ProjectOps : public ::testing::Test {
protected:
    // fScope is already built when this body runs, so project() can be used from the first line.
    ProjectOps()
    {
        fTypes = new ListAdapter("Type Adapter", "Types List");
        project().addProjInfoAdp(fTypes);
        fStyles = new ListAdapter("Style Adapter", "Styles List");
        project().addProjInfoAdp(fStyles);
        fTab = new KelTypesView;
        fTab->elementName(KelAtom("TypesView"));
        project().fProjectViewList.add(fTab);
        fSystemTab = new KelSystemTypesView;
        fSystemTab->elementName(KelAtom("SystemTypesView"));
        project().fProjectViewList.add(fSystemTab);
        // The dialog function is static and outlives the test. Its former value was read by
        // fSavedDialog's initialiser, before this line replaces it, and the destructor puts it
        // back.
        KelProjectElement::fDependencyDialogFunc = &confirm;
    }
    ~ProjectOps() override
    {
        // The body of a destructor runs before the members are destroyed, so the project, the
        // lists and the tabs are all still there to be emptied. The classes go first, because
        // clearClasses works through the tabs and the type list.
        clearClasses();
        fStyles->fElements.removeAll(false);
        project().fProjectViewList.removeAll(false);
        KelProjectElement::fDependencyDialogFunc = fSavedDialog;
        // Static as well, so it is set to null here lest the next test start with an element of
        // this one.
        KelProject::fCurrentDeleted = nullptr;
        log().clear();
    }

    KelProject& project() { return fScope.project(); }
    // The system types tab's list beside its business types.
    KelArray<KelProjectElement>& systemList()
    {
        // The view must be a KelArray of project elements, since the result of the cast is
        // dereferenced at once.
        return *dynamic_cast<KelArray<KelProjectElement>*>(fSystemTab->getAlphabeticalView());
    }

    // The classes and the tabs' lists go, so that the next case may reuse
    // the names; so do their registrations.
    void clearClasses()
    {
        // Runs while fDefined still refers to the classes; clearing the vector first would leave
        // nothing to walk. KelClassEl::fClassElList is not touched here, so a test that adds to it
        // has to take its entries out itself.
        for (KelRef<KelClassEl>& cls : fDefined)
            cls->computeDependencies(true);
        fDefined.clear();
        fTab->fHierachyView.removeAll(false);
        fTab->fExtensionTypes.removeAll(false);
        fSystemTab->fBusinessTypes.removeAll(false);
        systemList().removeAll(false);
        fTypes->fElements.removeAll(false);
    }

    // Makes a class, lists it in the project and gives it its superclass. A superclass from the
    // project must be defined before its subclasses: define("Base", "KelObject") and then
    // define("Mid", "Base") puts only Base at the top of the hierarchy, while the reverse order
    // would put Mid there too.
    KelRef<KelClassEl> define(const char* name, const char* super)
    {
        KelRef<KelClassEl> cls = new KelClassEl(KelAtom(name), false);
        fTypes->fElements.add(cls);
        cls->superClass(KelAtom(super));
        // The lookup covers the project's own classes, so KelObject is not found and a class
        // directly under it becomes a root of the types tab.
        if (!KelProjectData::getClassEl(KelAtom(super)))
            fTab->fHierachyView.add(cls);
        fDefined.push_back(cls);
        return cls;
    }

    // The field goes straight into fFields under the name given, with no renaming, so a test can
    // set up a clash and then watch it being resolved.
    static void addField(KelClassEl& cls, const char* name)
    {
        cls.fFields.add(new KelFieldEl(KelAtom("KelNum<int>"), KelAtom(name), &cls, false));
    }

    // Joins the names in list order with single spaces, so one string comparison checks both the
    // names and their order. A class without fields gives an empty string.
    static std::string fieldNames(KelClassEl& cls)
    {
        std::string out;
        for (long i = 0; i < cls.fFields.length(); ++i)
            out += (out.empty() ? "" : " ") + text(cls.fFields[i]->elementName());
        return out;
    }

    // Declared first and therefore destroyed last: the references below are released while the
    // project still exists.
    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
    KelRef<ListAdapter> fStyles;
    KelRef<KelTypesView> fTab;
    KelRef<KelSystemTypesView> fSystemTab;
    // The initialiser runs before the constructor body, which is what makes it the value from
    // before the test.
    KelDialogReason (*fSavedDialog)(KelProjectElement&) { KelProjectElement::fDependencyDialogFunc.get() };
    std::vector<KelRef<KelClassEl>> fDefined;
};

} // namespace

// ---- lookups

TEST_F(ProjectOps, AClassNameIsAnsweredByTheFirstListThatHoldsIt)
{
    // The values double as indexes into placed, from project_ at 0 to nowhere at 5, and they stand
    // in the order in which the lookup is expected to search.
    enum Where { project_, business, system, library, extension, nowhere };
    struct Case {
        const char* name;
        std::vector<Where> held;  // a class element in each, in this order
        bool lastIsNoClass;       // the last placed is a plain element
        Where answer;
    };
    // The first four rows each put a class in two neighbouring places, which together fix the
    // whole search order. In the row with extension and system, the plain element is the one in
    // the system list; that list is searched earlier, so the class among the extension types is
    // not reached and the answer is null.
    const Case cases[] = {
        { "a name held by the project and a system list is the project's", { project_, business }, false, project_ },
        { "the business types before the other system list", { business, system }, false, business },
        { "the system list before the library classes", { system, library }, false, system },
        { "the library classes before the extension types", { library, extension }, false, library },
        { "the extension types last", { extension }, false, extension },
        { "a name found that is no class element is null", { business }, true, nowhere },
        { "a plain element found first hides a class further on", { extension, system }, true, nowhere },
        { "an unknown name is null", {}, false, nowhere },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KelAtom name("LookedUp");
        // Null wherever the row places nothing; the facade check below relies on that for
        // placed[project_].
        std::vector<KelProjectElement*> placed(6, nullptr);
        std::vector<KelRef<KelProjectElement>> made;
        for (std::size_t i = 0; i < c.held.size(); ++i) {
            const Where where = c.held[i];
            const bool plain = c.lastIsNoClass && i + 1 == c.held.size();
            KelRef<KelProjectElement> element;
            // define already puts the class in the type list, so project_ falls to the default
            // branch of the switch and is not added a second time.
            if (where == project_)
                element = define("LookedUp", "KelObject");
            else if (plain)
                element = named<Target>("LookedUp");
            else
                element = named<KelClassEl>("LookedUp");
            placed[where] = element;
            made.push_back(element);
            switch (where) {
            case business: fSystemTab->fBusinessTypes.add(element); break;
            case system: systemList().add(element); break;
            // The list takes class elements, and no row places a plain element in the library, so
            // the cast does not give null here.
            case library: KelClassEl::fClassElList.add(dynamic_cast<KelClassEl*>(static_cast<KelProjectElement*>(element))); break;
            case extension: fTab->fExtensionTypes.add(element); break;
            default: break;
            }
        }
        KelClassEl* found = project().getClassElement(name);
        if (c.answer == nowhere)
            EXPECT_EQ(found, nullptr);
        else
            EXPECT_EQ(static_cast<KelProjectElement*>(found), placed[c.answer]);
        // The facade keeps to the project's own classes.
        EXPECT_EQ(KelProjectData::getClassEl(name), placed[project_]);

        // fClassElList is static and clearClasses leaves it alone, so a library class left in it
        // would answer the next row's lookup. Elements that were never added give a negative index
        // and are passed over.
        for (KelRef<KelProjectElement>& element : made) {
            const long at = KelProjectElement::getElementIndex(KelClassEl::fClassElList, element);
            if (at >= 0)
                KelClassEl::fClassElList.removeAt(at, 1, false);
        }
        clearClasses();
    }
}

TEST_F(ProjectOps, StylesAreFoundByNameAndNewStyleNamesAreFree)
{
    KelRef<KelStyleEl> heading = new KelStyleEl(KelAtom("Heading"), KelAtom("System"));
    fStyles->fElements.add(heading);
    fStyles->fElements.add(named<Target>("Plain"));
    // A plain element, yet it still takes up the name: the next free style name below is Heading2,
    // not Heading1.
    fStyles->fElements.add(named<Target>("Heading1"));
    EXPECT_EQ(project().getStyleElement(KelAtom("Heading")), static_cast<KelStyleEl*>(heading));
    EXPECT_EQ(project().getStyleElement(KelAtom("Plain")), nullptr) << "not a style element";
    EXPECT_EQ(project().getStyleElement(KelAtom("Missing")), nullptr);
    EXPECT_EQ(text(project().getDefaultStyleName(KelString("Heading"))), "Heading2");
    // The same base name gives a different number because no class is called Heading1, although an
    // entry in the style list is.
    EXPECT_EQ(text(project().getDefaultName(KelString("Heading"))), "Heading1") << "the classes' names, not the styles'";
}

TEST_F(ProjectOps, InspectOpensTheSheetOfTheSelectedElementOnly)
{
    KelProjElSelectMgr* manager = project().fSelectManager;
    ASSERT_NE(manager, nullptr);
    manager->removeAllSelect();
    project().inspect();  // nothing selected: nothing happens
    KelRef<Inspected> selected = named<Inspected>("Picked");
    manager->setSelect(selected, nullptr);
    ASSERT_EQ(manager->getSelect(), static_cast<KelProjectElement*>(selected));
    project().inspect();
    EXPECT_EQ(selected->fInspected, 1);
    // inspect passes the command on to the selected element, so here it would come back to the
    // project. There is nothing to compare afterwards: that the call returns at all is the check.
    manager->setSelect(&project(), nullptr);
    project().inspect();  // the project selected does not call itself for ever
    manager->removeAllSelect();
}

// ---- drops on the project

TEST_F(ProjectOps, OnlyTheClassEntryDraggedFromTheTypesTabMayBeDroppedOnAWritableProject)
{
    KelArray<KelProjectElement> factory;
    factory.add(named<Target>("Enum"));
    factory.add(named<Target>("Class"));
    // The factory is a local array, so the former one has to be put back before the test ends, or
    // the project data would keep a pointer to a dead object.
    KelObjectDataArray* savedFactory = KelProjectData::getCurrentFactory();
    KelProjectData::setCurrentFactory(&factory);
    KelRef<Target> otherTab = named<Target>("StylesView");

    struct Case {
        const char* name;
        long entry;
        bool fromTypesTab;
        bool readOnly;
        bool might;
    };
    // entry is an index into the factory: 0 is Enum, 1 is Class and 2 lies just past the end. The
    // first row meets every condition, and each later row changes just one of them, so a refusal
    // can be put down to that one.
    const Case cases[] = {
        { "the Class entry from the types tab", 1, true, false, true },
        { "a read-only project refuses it", 1, true, true, false },
        { "from another list it is refused", 1, false, false, false },
        { "another entry is refused", 0, true, false, false },
        { "an entry past the list is refused", 2, true, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew in each row, because the project is shared by the whole loop and the second row
        // makes it read-only.
        project().isReadOnly(c.readOnly);
        KelDragDropData data;
        data.fItems = new KelDragDropList;
        // The third argument is the object the drag comes from. Both arms are cast to KelObject*
        // because the conditional operator needs a common type.
        data.fItems->addItem(KelData(0), 0, c.fromTypesTab ? static_cast<KelObject*>(fTab) : static_cast<KelObject*>(otherTab), nullptr);
        data.fSourceIndex = c.entry;
        EXPECT_EQ(project().mightAcceptDrop(data), c.might);
        delete data.fItems;
        data.fItems = nullptr;
    }
    // Writable again before the last check, so that the refusal there comes from the absent item
    // and not from the read-only state.
    project().isReadOnly(false);
    KelDragDropData empty;
    EXPECT_FALSE(project().mightAcceptDrop(empty)) << "no dragged item";
    KelProjectData::setCurrentFactory(savedFactory);
}

TEST_F(ProjectOps, ADropMakesTheEntryThroughTheCurrentTabAndAlwaysAnswersFalse)
{
    KelArray<KelProjectElement> factory;
    factory.add(named<Target>("Enum"));
    factory.add(named<Target>("Class"));
    // Saved and restored for the same reason as above: the factory list is static, while the array
    // it is pointed at is local.
    KelObjectDataArray* savedFactory = KelProject::fFactoryLists.fProjElFactory;
    KelProject::fFactoryLists.fProjElFactory = &factory;
    KelRef<KelProjectElement> savedView = project().fCurrentProjectView;
    KelRef<MakingView> view = named<MakingView>("TypesView");

    // Carries no items, only the index of the entry; that is enough for acceptDrop to find Class
    // in the factory.
    KelDragDropData data;
    data.fSourceIndex = 1;
    project().fCurrentProjectView = nullptr;
    EXPECT_FALSE(project().acceptDrop(data));
    EXPECT_TRUE(view->fMade.empty()) << "no current tab: nothing made";

    // From here the drop reaches the recording tab. It returns a nil reference, so the name in
    // fMade is the only trace.
    project().fCurrentProjectView = view;
    EXPECT_FALSE(project().acceptDrop(data)) << "the drag does nothing further";
    ASSERT_EQ(view->fMade.size(), 1u);
    EXPECT_EQ(view->fMade[0], "Class");

    data.fSourceIndex = 5;
    EXPECT_FALSE(project().acceptDrop(data));
    EXPECT_EQ(view->fMade.size(), 1u) << "an entry past the list makes nothing";

    project().fCurrentProjectView = savedView;
    KelProject::fFactoryLists.fProjElFactory = savedFactory;
}

// ---- field names after a move

TEST_F(ProjectOps, AMovedClassRenamesTheFieldsThatItsNewChainAlreadyHas)
{
    // Base { count, total() }, Mid : Base { count1 }; the moved class has
    // count, count2, total and name.
    struct Case {
        const char* name;
        const char* under;
        const char* fields;
    };
    // Under Mid, count clashes with Base's field; count1 is taken by Mid and count2 by the class
    // itself, so it becomes count3. The class's own count2 clashes with nothing and stays. Under
    // Base, Mid is not in the chain, so count1 is free. total clashes with Base's function and
    // becomes total1 in both rows.
    const Case cases[] = {
        { "clashes take the next number free along the chain and in the class", "Mid",
          "count3 count2 total1 name" },
        { "a function's name counts as taken", "Base", "count1 count2 total1 name" },
        { "nothing clashes under an unrelated class", "Other", "count count2 total name" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelRef<KelClassEl> base = define("Base", "KelObject");
        addField(*base, "count");
        auto* total = new KelFunctionEl(KelAtom("total"));
        total->setParent(base);
        base->fFunctions.add(total);
        // Comes after Base, which define has to find in the project if Mid is not to be entered as
        // a root.
        KelRef<KelClassEl> mid = define("Mid", "Base");
        addField(*mid, "count1");
        KelRef<KelClassEl> other = define("Other", "KelObject");
        // Starts directly under KelObject, so the four fields keep their names until the move.
        KelRef<KelClassEl> moved = define("Moved", "KelObject");
        for (const char* field : { "count", "count2", "total", "name" })
            addField(*moved, field);

        // The one call changes the superclass and renames the fields, so both are checked after
        // it.
        ASSERT_TRUE(project().moveElement(moved, KelProjectData::getClassEl(KelAtom(c.under))));
        EXPECT_EQ(text(moved->superClass()), c.under);
        EXPECT_EQ(fieldNames(*moved), c.fields);

        clearClasses();
    }
}

TEST_F(ProjectOps, UnderKelObjectNoFieldIsRenamed)
{
    // Even a member the root class's element has does not count.
    KelRef<KelClassEl> root = KelClassEl::getClassEl(KelAtom("KelObject"));
    ASSERT_NE(root, nullptr);
    // This element is not made by the test, so the extra field is taken off again at the end. That
    // removal drops the last field, which holds as long as nothing is added to the root after this
    // line.
    addField(*root, "count");
    KelRef<KelClassEl> moved = define("Moved", "KelObject");
    addField(*moved, "count");
    // Called directly, without a move, since the class is already under KelObject. If the root's
    // members counted, the result would be count1.
    moved->resolveMemberFieldNames();
    EXPECT_EQ(fieldNames(*moved), "count");
    root->fFields.removeAt(root->fFields.length() - 1, 1, false);
}

// ---- tree rows by name

TEST_F(ProjectOps, AChildRowIsFoundByItsElementsName)
{
    KelRef<Target> order = named<Target>("Order");
    KelRef<Target> total = named<Target>("total");
    KelRef<Target> again = named<Target>("total");
    KelRef<KelProjViewEl> node = new KelProjViewEl;
    std::vector<KelRef<KelProjViewEl>> rows;
    // Every row has the label "row", so a match can come only from the element's name. The row
    // without an element must be passed over but still counts as a position, which puts total at
    // 2; of the two rows named total, the first is the answer.
    for (KelProjectElement* element : { static_cast<KelProjectElement*>(order), static_cast<KelProjectElement*>(nullptr),
                                        static_cast<KelProjectElement*>(total), static_cast<KelProjectElement*>(again) }) {
        rows.push_back(new KelProjViewEl(KelString("row"), 0, element, nullptr, node, true));
        node->fChildren.addData(KelData(static_cast<const KelProbeObject*>(static_cast<KelProjViewEl*>(rows.back()))));
    }
    struct Case {
        const char* name;
        long index;
    };
    const Case cases[] = { { "Order", 0 }, { "total", 2 }, { "Missing", -1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kelFindProjViewChildIndex(node, KelAtom(c.name)), c.index);
        EXPECT_EQ(kelFindProjViewChild(node, KelAtom(c.name)),
                  c.index < 0 ? nullptr : static_cast<KelProjViewEl*>(rows[c.index]));
    }
    EXPECT_EQ(kelFindProjViewChildIndex(nullptr, KelAtom("Order")), -1);
    EXPECT_EQ(kelFindProjViewChild(nullptr, KelAtom("Order")), nullptr);
    // Emptied while the rows still exist: rows is declared after node and so is destroyed before
    // it.
    node->fChildren.removeAll(false);
}
