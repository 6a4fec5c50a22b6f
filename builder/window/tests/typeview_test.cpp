// The class tabs over a small project read by the adapter of the project's
// classes: a chain Base <- Middle <- Leaf, a class derived from a framework
// class, and an enumeration. Hierarchy roots and subclass lists, the member
// filters against a class row's children and the "Primitives" page, making
// classes from the factory, the drops the tab refuses, the system types
// tab, and class files other users change.
#include "window/typeview.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "connections/conectel.hpp"
#include "connections/dialogel.hpp"
#include "connections/mapping.hpp"
#include "frame/deskmgr.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "tests/fixtures/appstate.hpp"
#include "tests/fixtures/projfixtures.hpp"
#include "window/typemgr.hpp"
#include "design/contree.hpp"
#include "design/trough.hpp"
#include "tests/fixtures/boundview.hpp"
#include "tests/fixtures/forkviews.hpp"

#include <dbfield.hpp>
#include <ddrop.hpp>
#include <framewk.hpp>
#include <kelappbase.hpp>
#include <listbox.hpp>
#include <tool.hpp>
#include <bmptoggle.hpp>
#include <client.hpp>
#include <shell.hpp>
#include <viewhooks.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

// A KelString can convert to a null pointer. It becomes an empty string here, because std::string
// must not be built from null.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// The space goes in front of a part, and only once the output holds something, so { "a", "b" }
// gives "a b" and an empty list gives "". An empty first part leaves no leading space.
std::string joined(const std::vector<std::string>& parts)
{
    std::string out;
    for (const std::string& part : parts)
        out += (out.empty() ? "" : " ") + part;
    return out;
}

// The element names of a list, as "a b c".
std::string names(KelObjectDataArray& list)
{
    // An entry that is no project element shows as "?" rather than being dropped, so a wrong entry
    // changes the compared string instead of hiding.
    std::vector<std::string> parts;
    for (long i = 0; i < list.length(); ++i) {
        KelProjectElement* element = KelProjectElement::elementAt(list, i);
        parts.push_back(element ? element->elementName().str() : "?");
    }
    return joined(parts);
}

// The element names of a row's children.
std::string children(KelProjViewEl& row)
{
    // Reads only the rows already computed. A row whose children were not yet asked for must go
    // through open() first, or the string describes an unfilled list.
    std::vector<std::string> parts;
    for (long i = 0; i < row.fChildren.length(); ++i) {
        KelProjViewEl* child = row.childAt(i);
        KelProjectElement* element = child ? child->getProjectElement() : nullptr;
        parts.push_back(element ? element->elementName().str() : "?");
    }
    return joined(parts);
}

// Searches the direct children only and returns the first whose element has this name, or null
// when none has. As with children(), the parent row must have been opened. Names are compared as
// atoms, so case and spelling must match the stored name.
KelProjViewEl* rowOf(KelProjViewEl& parent, const char* name)
{
    for (long i = 0; i < parent.fChildren.length(); ++i) {
        KelProjViewEl* child = parent.childAt(i);
        if (child && child->getProjectElement() && child->getProjectElement()->elementName() == KelAtom(name))
            return child;
    }
    return nullptr;
}

// Child rows are computed on demand: firing the probes of sComputeChildren makes the row fill
// fChildren. The tests call this before they read a row's children for the first time, and again
// on a class row found after the filters changed.
void open(KelProjViewEl& row)
{
    row.fChildren.sComputeChildren.fireProbes();
}

// One member in shorthand, turned into a real element by define(). The kind settles both the list
// it joins and its flags: fields go to fFields, functions to fFunctions, and connections, dialogs
// and menus share fConnections.
struct Member {
    enum Kind { field, staticField, virtualFunction, plainFunction, staticFunction, connection, dialog, menu };
    Kind kind;
    const char* name;
};

// Fixture for the tests of the tabs. The usual order in a test is define() or defineShop(), then
// openProject(), then openTab(). The classes are first turned into stored tables and read back
// through the adapter, so the tests look at what a project load produces and not at the objects
// define() built.
class TypesTab : public ::testing::Test {
protected:
    // Much of what the tabs use is static and shared between tests, so it is put into a known
    // state here: message boxes forgotten, the two tree flags on, and the shared primitives page
    // emptied before an adapter or a tab can fill it.
    TypesTab()
    {
        twResetMessageBoxes();
        KelProjViewTreeAdp::fExpandAddedElements = true;
        KelProjViewTreeAdp::fSelectAddedElements = true;
        KelTypeTreeAdp::sysPrimTypes().removeAll(false);
        fAdapter = new KelTypesInfoAdp;
        project().addProjInfoAdp(fAdapter);
        KelProject::fProjectOpen = true;
    }
    // Undoes the setup in dependency order: the tabs close while the adapter still has its
    // classes, and the adapter closes after the tabs and the selection have let go of them. The
    // statics are put back last, so that the next test does not inherit a view type or the
    // superclass toggle.
    ~TypesTab() override
    {
        KelProject& own = project();
        own.fCurrentProjectView = nullptr;
        // Elements in the list that are not project views are skipped by the cast. The list is
        // emptied only after this loop, since closing needs the tabs still in it.
        for (long i = 0; i < own.fProjectViewList.length(); ++i)
            if (auto* tab = dynamic_cast<KelProjectView*>(KelProjectElement::elementAt(own.fProjectViewList, i)))
                tab->closeProject();
        own.fProjectViewList.removeAll(false);
        // Some tests select a class or the tab itself. The selection is dropped before the adapter
        // closes, so it does not go on naming an element of a closed project. The cast picks the
        // overload for a single element.
        own.fSelectManager->setSelect(static_cast<KelProjectElement*>(nullptr), nullptr);
        fAdapter->closeProject();
        KelTypeTreeAdp::sysPrimTypes().removeAll(false);
        KelProject::fProjectOpen = false;
        KelProjectElement::fCurrentViewType = 0;
        KelProjectView::fShowSuperClass = false;
        twResetMessageBoxes();
    }

    KelProject& project() { return fScope.project(); }
    KelTypeMgr& manager() { return fScope.fFrame.fTypeManager; }

    // A class of the stored project, in its table form.
    void define(const char* name, const char* super, std::initializer_list<Member> members = {},
                bool enumeration = false)
    {
        // Builds a live class only to get its stored form: the members are added, getProperties()
        // turns the class into a table, and that table goes into the types list under the class
        // name. The project later makes its own class from the table.
        KelRef<KelClassEl> cls = new KelClassEl(KelAtom(name), enumeration);
        cls->superClass(KelAtom(super));
        for (const Member& m : members) {
            switch (m.kind) {
            case Member::field:
            case Member::staticField: {
                auto* field = new KelFieldEl(KelAtom("KelNum<int>"), KelAtom(m.name), cls, false);
                // Static and ordinary fields are the same element type and differ in this flag
                // alone, which the data filter tells apart.
                field->fieldIsStatic(m.kind == Member::staticField);
                cls->fFields.add(field);
                break;
            }
            case Member::virtualFunction:
            case Member::plainFunction:
            case Member::staticFunction: {
                auto* function = new KelFunctionEl(KelAtom(m.name));
                function->setParent(cls);
                // A function's kind is carried by its linkage. The chain names virtual and plain,
                // and what is left is static, because only the three function kinds reach this
                // case.
                function->linkage(m.kind == Member::virtualFunction ? KelFunctionEl::kelVirtualLinkage
                                  : m.kind == Member::plainFunction ? KelFunctionEl::kelPlainLinkage
                                                                    : KelFunctionEl::kelStaticLinkage);
                cls->fFunctions.add(function);
                break;
            }
            case Member::connection: cls->fConnections.add(new KelObjectConnection(KelAtom(m.name), cls)); break;
            case Member::dialog:
                cls->fConnections.add(new KelDialogEl(KelAtom(m.name), static_cast<KelClassEl*>(cls), false));
                break;
            case Member::menu: cls->fConnections.add(new KelMenuEl(KelAtom(m.name), cls)); break;
            }
        }
        // The caller owns the table that getProperties() returns. Here it is handed on to the
        // types list, while writeClass() in the other fixture deletes it once it is written.
        KelTable& form = cls->getProperties(false);
        fTypesList->set(KelAtom(name), KelData(&form));
        // Its own meta-object would stand for the class the project reads.
        cls->removeMetaObject();
        // Keeps the class alive until the fixture goes, beyond the end of this method.
        fDefined.push_back(cls);
    }

    // The fixture project: a chain, a class of a framework superclass, an
    // enumeration.
    void defineShop()
    {
        // Base gets one member for each of several filters: an ordinary and a static field, a
        // virtual function and a connection. Its superclass KelObject is not a project class,
        // which makes Base the top of the chain.
        define("Base", "KelObject",
               { { Member::field, "baseField" },
                 { Member::staticField, "baseCount" },
                 { Member::virtualFunction, "baseDraw" },
                 { Member::connection, "BaseEdit" } });
        define("Middle", "Base", { { Member::field, "middleField" }, { Member::staticFunction, "middleMake" } });
        // Leaf has one member of each kind in Member, so a filter setting can be read off directly
        // from which of the eight names remain.
        define("Leaf", "Middle",
               { { Member::field, "leafField" },
                 { Member::staticField, "leafCount" },
                 { Member::virtualFunction, "leafDraw" },
                 { Member::plainFunction, "leafPlain" },
                 { Member::staticFunction, "leafMake" },
                 { Member::connection, "LeafEdit" },
                 { Member::dialog, "LeafDialog" },
                 { Member::menu, "LeafMenu" } });
        define("Widget", "KelView");
        define("Colour", "KelEnumeration", {}, true);
    }

    void openProject()
    {
        // Ownership of the types list moves to the project table, and fTypesList is null
        // afterwards, so define() must not be called after this. A test that defined no class
        // leaves the entry out, and the adapter opens a table without a types list.
        if (fTypesList->getLength() > 0)
            fProjectTable.set(KelAtom("Types List"), KelData(fTypesList.release()));
        fAdapter->openProject(fProjectTable);
    }

    // Makes a tab and takes it through the steps of opening: it learns its project, joins the
    // project's view list, becomes the current view, opens, and is told it was selected. Joining
    // the list also matters for the end of the test, because the fixture's destructor closes the
    // tabs it finds there.
    template <class Tab = KelTypesView>
    KelRef<Tab> openTab()
    {
        KelRef<Tab> tab = new Tab;
        tab->setProject(&project());
        project().fProjectViewList.add(tab);
        project().fCurrentProjectView = static_cast<Tab*>(tab);
        tab->openProject();
        tab->projectViewSelected();
        return tab;
    }

    // Finds the class the opened project holds, not the one define() built. Null when the name is
    // unknown or belongs to an element that is no class.
    KelClassEl* cls(const char* name) { return dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(KelAtom(name))); }

    // Declared first, so it is built before the other members and destroyed after them. The
    // constructor and destructor bodies both reach the project through it.
    projtesting::FrameScope fScope;
    KelRef<KelTypesInfoAdp> fAdapter;
    KelTable fProjectTable;
    std::unique_ptr<KelTable> fTypesList { new KelTable };
    std::vector<KelRef<KelClassEl>> fDefined;
};

// ---- the tree

TEST_F(TypesTab, HierarchyRootsAreClassesOutsideAProjectChainAndSubclassListsHangBelow)
{
    defineShop();
    openProject();
    EXPECT_EQ(names(fAdapter->fClasses), "Base Colour Leaf Middle Widget") << "sorted by name";
    KelRef<KelTypesView> tab = openTab();
    // Middle and Leaf have a superclass in the project and so are no roots. Widget and Colour
    // derive from KelView and KelEnumeration, which the project does not define, so they are roots
    // like Base.
    EXPECT_EQ(names(tab->fHierachyView), "Base Colour Widget");
    EXPECT_EQ(names(cls("Base")->fSubclasses), "Middle");
    EXPECT_EQ(names(cls("Middle")->fSubclasses), "Leaf");
    EXPECT_EQ(names(cls("Leaf")->fSubclasses), "");

    KelProjViewEl& root = *tab->fProjViewRoot;
    open(root);
    EXPECT_EQ(children(root), "Base Colour Leaf Middle Widget") << "the alphabetical view lists every class";
    // Filter type 1 is the inheritance view, 0 the alphabetical one. Setting the field is followed
    // by filterChanged(), which recomputes the children of the root that is already open, so the
    // root needs no second open().
    tab->fTreeAdapter->fFilterType = 1;
    tab->fTreeAdapter->filterChanged();
    EXPECT_EQ(children(root), "Base Colour Widget");
    KelProjViewEl* base = rowOf(root, "Base");
    ASSERT_NE(base, nullptr);
    open(*base);
    EXPECT_EQ(children(*base), "Middle");
    // Each level computes its own children, so Middle has to be opened before Leaf can show below
    // it.
    open(*rowOf(*base, "Middle"));
    EXPECT_EQ(children(*rowOf(*base, "Middle")), "Leaf");
}

TEST_F(TypesTab, TheMemberFiltersDecideAClassRowsChildren)
{
    defineShop();
    openProject();
    KelRef<KelTypesView> tab = openTab();
    // One setting of the three member filters and the superclass switch, with the children the
    // Leaf row must then have, in order.
    struct Case {
        const char* name;
        int data, functions, dialogs;
        bool showSuperclass;
        const char* leaf;
    };
    // As the cases show, data 0 is all, 1 static, 2 non-static, 3 none. Functions 0 is all, 1
    // virtual, 2 static, 3 non-virtual, 4 non-static, 5 plain, 6 none. Dialogs 0 is all, 1
    // connections, 2 and 3 dialogs with menus, 4 Java dialogs, 5 none. Most cases switch two
    // groups off, so one group is seen alone: 3, 3, 5 leaves leafPlain and leafMake.
    const Case cases[] = {
        { "all", 0, 0, 0, false, "leafField leafCount leafDraw leafPlain leafMake LeafEdit LeafDialog LeafMenu" },
        { "none", 3, 6, 5, false, "" },
        { "static data only", 1, 6, 5, false, "leafCount" },
        { "non-static data only", 2, 6, 5, false, "leafField" },
        { "virtual functions", 3, 1, 5, false, "leafDraw" },
        { "static functions", 3, 2, 5, false, "leafMake" },
        { "non-virtual functions", 3, 3, 5, false, "leafPlain leafMake" },
        { "non-static functions", 3, 4, 5, false, "leafDraw leafPlain" },
        { "plain functions", 3, 5, 5, false, "leafPlain" },
        { "connections", 3, 6, 1, false, "LeafEdit" },
        { "dialogs", 3, 6, 2, false, "LeafDialog LeafMenu" },
        { "MFC dialogs", 3, 6, 3, false, "LeafDialog LeafMenu" },
        { "Java dialogs", 3, 6, 4, false, "" },
        { "superclass members top-most first", 2, 1, 1, true,
          "baseField middleField leafField baseDraw leafDraw BaseEdit LeafEdit" },
    };
    KelProjViewEl& root = *tab->fProjViewRoot;
    open(root);
    for (const Case& c : cases) {
        // The filters are plain settings on the tab's tree adapter. They are all written first and
        // take effect together through one filterChanged().
        KelProjViewTreeAdp& adapter = *tab->fTreeAdapter;
        adapter.fDataFilter = c.data;
        adapter.fFunctionFilter = c.functions;
        adapter.fDialogFilter = c.dialogs;
        adapter.fShowSuperclass = c.showSuperclass;
        adapter.filterChanged();
        // The row is looked up afresh in each case, since a row found before filterChanged() need
        // not be the one the tree shows after it.
        KelProjViewEl* leaf = rowOf(root, "Leaf");
        ASSERT_NE(leaf, nullptr) << c.name;
        open(*leaf);
        // The last case shows the order with superclasses: members are grouped by kind first, and
        // within a kind the top-most class comes first. With 2, 1, 1 the static baseCount and
        // leafCount drop out, as does the static middleMake.
        EXPECT_EQ(children(*leaf), c.leaf) << c.name;
    }
    // A class derived from KelObject shows only its own members.
    KelProjViewEl* base = rowOf(root, "Base");
    open(*base);
    // The settings of the last case still hold here: baseCount is missing because data filter 2
    // leaves static fields out, not because of the superclass.
    EXPECT_EQ(children(*base), "baseField baseDraw BaseEdit");

    // The toolbar's toggle reaches the tree.
    KelProjectView::fShowSuperClass = false;
    // The last case left the adapter's own flag true, and filterChanged() is not called here, so
    // false can only have come from the static toggle.
    EXPECT_FALSE(static_cast<bool>(tab->fTreeAdapter->fShowSuperclass));
    KelProjViewEl* leaf = rowOf(root, "Leaf");
    open(*leaf);
    EXPECT_EQ(children(*leaf), "leafField leafDraw LeafEdit");
    KelProjectView::fShowSuperClass = true;
    // Found and opened again after the toggle, like the row after a filter change.
    leaf = rowOf(root, "Leaf");
    open(*leaf);
    EXPECT_EQ(children(*leaf), "baseField middleField leafField baseDraw leafDraw BaseEdit LeafEdit");
}

TEST_F(TypesTab, EditableOnlyLeavesReadOnlyClassesOut)
{
    defineShop();
    openProject();
    // Marked before the tab opens, on the class the project holds. Widget is the only class the
    // editable filter may then drop; the enumeration Colour stays, as it is not read-only.
    cls("Widget")->isReadOnly(true);
    KelRef<KelTypesView> tab = openTab();
    KelProjViewEl& root = *tab->fProjViewRoot;
    open(root);
    tab->fTreeAdapter->fEditable = true;
    tab->fTreeAdapter->filterChanged();
    EXPECT_EQ(children(root), "Base Colour Leaf Middle");
    tab->fTreeAdapter->fEditable = false;
    // Turning the filter off must bring Widget back in its sorted place, which shows that the
    // class was only hidden and never left the list.
    tab->fTreeAdapter->filterChanged();
    EXPECT_EQ(children(root), "Base Colour Leaf Middle Widget");
}

TEST_F(TypesTab, ThePrimitivesPageFollowsTheFilters)
{
    manager().fPrimitives.add(KelAtomString(KelAtom("KelString")));
    // A configured name that matches no known type. It must be passed over, so it appears in none
    // of the expected pages.
    manager().fPrimitives.add(KelAtomString(KelAtom("NoSuchPrimitive")));
    openProject();
    KelRef<KelTypesView> tab = openTab();
    struct Case {
        const char* name;
        int data, functions, dialogs;
        const char* page;
    };
    // Class and Enum stay in each case. Data filter 3 removes KelString and Enum Tag, function
    // filter 6 removes function, and the dialog filter chooses between the three connection
    // entries (1), the dialogs with Menu (2), both (0) or neither (5). The names are sorted
    // without regard to case, so function stands between Enum Tag and KelString.
    const Case cases[] = {
        { "everything", 0, 0, 0,
          "Class Connection Connection Group Control Connection Group Dialog Dialog (Wizard) Enum Enum Tag function "
          "KelString Menu" },
        { "no data: no primitives, no tag", 3, 0, 5, "Class Enum function" },
        { "no functions", 0, 6, 5, "Class Enum Enum Tag KelString" },
        { "connections only", 0, 6, 1, "Class Connection Connection Group Control Connection Group Enum Enum Tag KelString" },
        { "dialogs only", 0, 6, 2, "Class Dialog Dialog (Wizard) Enum Enum Tag KelString Menu" },
    };
    for (const Case& c : cases) {
        KelArray<KelProjectElement> page;
        KelProjViewTreeAdp& adapter = *tab->fTreeAdapter;
        adapter.fDataFilter = c.data;
        adapter.fFunctionFilter = c.functions;
        adapter.fDialogFilter = c.dialogs;
        // Fills the array it is given from the adapter's present filters, without going through
        // the rows of the tree. A new page is therefore made for each case, and no filterChanged()
        // is needed.
        adapter.buildFactoryPrimitiveTypes(page);
        EXPECT_EQ(names(page), c.page) << c.name;
    }
    EXPECT_EQ(static_cast<KelArray<KelProjectElement>*>(KelProjectView::fProjElFactory),
              &KelTypeTreeAdp::sysPrimTypes())
        << "the tab in front offers the shared primitives";
}

// Stored data may name superclasses in a cycle; no walk follows it for
// ever, and the classes on it still show.
TEST_F(TypesTab, ASuperclassCycleEndsEveryWalk)
{
    // Egg and Hen name each other as superclass, and Chick hangs from the cycle without being on
    // it, so the walks are tested both from inside and from outside.
    define("Egg", "Hen", { { Member::field, "yolk" } });
    define("Hen", "Egg", { { Member::field, "feather" } });
    define("Chick", "Hen", { { Member::field, "fluff" } });
    openProject();
    KelRef<KelTypesView> tab = openTab();
    // Neither Egg nor Hen has a top-most ancestor, so a rule that looked only for classes without
    // a project superclass would show neither. Both are roots, and Chick is found below Hen.
    EXPECT_EQ(names(tab->fHierachyView), "Egg Hen");
    // Egg names Hen as its superclass too, but is not listed here: as a root it would otherwise
    // appear twice, and opening the rows could go round the cycle.
    EXPECT_EQ(names(cls("Hen")->fSubclasses), "Chick");
    open(*tab->fProjViewRoot);
    tab->fTreeAdapter->fShowSuperclass = true;
    tab->fTreeAdapter->filterChanged();
    KelProjViewEl* chick = rowOf(*tab->fProjViewRoot, "Chick");
    ASSERT_NE(chick, nullptr);
    open(*chick);
    // The walk goes up from Chick to Hen to Egg and stops there, because Egg's superclass Hen was
    // already met. Shown from the top down, that is yolk, feather, fluff, each once.
    EXPECT_EQ(children(*chick), "yolk feather fluff");
}

// ---- making classes

TEST_F(TypesTab, TheFactoryMakesClassesAndEnumerations)
{
    defineShop();
    openProject();
    KelRef<KelTypesView> tab = openTab();
    // The shared page is emptied by the fixture and filled again when the tab opens, so the
    // templates can be looked up only after openTab().
    KelArray<KelProjectElement>& page = KelTypeTreeAdp::sysPrimTypes();
    KelProjectElement* classTemplate = KelProjectElement::getElement(page, KelAtom("Class"));
    KelProjectElement* enumTemplate = KelProjectElement::getElement(page, KelAtom("Enum"));
    ASSERT_TRUE(classTemplate && enumTemplate);

    // Alphabetical view: no parent, even when one is given.
    KelRef<KelProjectElement> made = tab->createProjectElement(classTemplate, cls("Base"), true);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->elementName(), KelAtom("Class1"));
    EXPECT_EQ(dynamic_cast<KelClassEl*>(static_cast<KelProjectElement*>(made))->superClass(), KelAtom("KelObject"));
    // An index of -1 means the element is not in the list.
    EXPECT_NE(KelProjectElement::getElementIndex(fAdapter->fClasses, made), -1);
    // Class1 got KelObject as its superclass, which lies outside the project, so it also turns up
    // as a hierarchy root, in its sorted place.
    EXPECT_EQ(names(tab->fHierachyView), "Base Class1 Colour Widget");

    // Inheritance view: under the selected class.
    tab->fTreeAdapter->fFilterType = 1;
    tab->fTreeAdapter->filterChanged();
    // This call passes no parent, so the parent comes from the selection. In the inheritance view
    // the new class becomes a subclass of Middle.
    project().fSelectManager->setSelect(cls("Middle"), nullptr);
    made = tab->createProjectElement(classTemplate, true);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->elementName(), KelAtom("Class2"));
    // The new class stands behind Leaf: here it is added at the end, not sorted in by name.
    EXPECT_EQ(names(cls("Middle")->fSubclasses), "Leaf Class2");
    // The tab itself selected: a new root.
    project().fSelectManager->setSelect(static_cast<KelProjectElement*>(tab), nullptr);
    made = tab->createProjectElement(classTemplate, true);
    ASSERT_TRUE(made);
    EXPECT_NE(KelProjectElement::getElementIndex(tab->fHierachyView, made), -1);

    // An enumeration comes with its first tag and its database field class.
    tab->fTreeAdapter->fFilterType = 0;
    tab->fTreeAdapter->filterChanged();
    made = tab->createProjectElement(enumTemplate, true);
    auto* enumeration = dynamic_cast<KelClassEl*>(static_cast<KelProjectElement*>(made));
    ASSERT_NE(enumeration, nullptr);
    // Enumerations are class elements like the others; the kind tells them apart. Their names are
    // numbered separately, so this one is Enum1 although Class1 and later classes exist.
    EXPECT_EQ(enumeration->getKind(), KelProjectElement::kelOtherClassKind);
    EXPECT_EQ(enumeration->elementName(), KelAtom("Enum1"));
    ASSERT_EQ(enumeration->fFields.length(), 1);
    EXPECT_TRUE(enumeration->fFields[0]->fieldIsEnumTag());
    EXPECT_EQ(KelDBField::getFieldName(KelAtom("Enum1")), KelAtom("KelDBEnumField"));
    // The field registration is reached through static functions and does not belong to this
    // project, so the test takes the entry out itself before another test can meet it.
    KelDBField::unregisterField(KelAtom("Enum1"));

    // Anything but a class template is refused with the hint.
    twResetMessageBoxes();
    // Counted after the makings above, so that the refusal can be shown to leave the list as it
    // was. The message boxes are reset just before for the same reason: the hint must then be the
    // single one recorded.
    const long before = fAdapter->fClasses.length();
    KelProjectElement* tag = KelProjectElement::getElement(page, KelAtom("Enum Tag"));
    EXPECT_FALSE(tab->createProjectElement(tag, true));
    EXPECT_EQ(fAdapter->fClasses.length(), before);
    ASSERT_EQ(twLastMessageBoxes().size(), 1u);
    EXPECT_EQ(twLastMessageBoxes()[0].caption, "Tarnwick Factory");
    EXPECT_NE(twLastMessageBoxes()[0].text.find("you must first select a class or member"), std::string::npos);
}

// A class that records the members it is asked to make.
class RecordingClass : public KelClassEl {
public:
    RecordingClass(const char* name, bool enumeration) : KelClassEl(KelAtom(name), enumeration) { }
    // Only notes the template's name and returns an empty reference, so no member comes to exist.
    // The drop cases still expect true from acceptDrop() for such a class, so the tab's answer
    // does not depend on an element coming back.
    KelRef<KelProjectElement> createProjectElement(KelProjectElement* item, bool) override
    {
        fMade.push_back(item ? item->elementName().str() : "?");
        return KelRef<KelProjectElement>();
    }
    // Would take anything: the tab must refuse what it refuses first.
    bool mightAcceptDrop(KelDragDropData&) override { return true; }
    // Names of the templates handed to this class, in order. The drop test clears it before each
    // case.
    std::vector<std::string> fMade;
};

TEST_F(TypesTab, DropsOnTheTab)
{
    openProject();
    KelRef<RecordingClass> order = new RecordingClass("Order", false);
    KelRef<RecordingClass> state = new RecordingClass("State", true);
    // Put straight into the adapter's list, not read from a stored table, because the list must
    // hold these recording objects and not classes the project would make itself.
    fAdapter->fClasses.add(order);
    fAdapter->fClasses.add(state);
    KelRef<KelTypesView> tab = openTab();
    KelArray<KelProjectElement>& page = KelTypeTreeAdp::sysPrimTypes();
    // Makes the templates page the current factory; the source index given with each drop below is
    // a row of this page.
    KelProjectData::setCurrentFactory(&page);
    KelProjViewEl& root = *tab->fProjViewRoot;
    open(root);
    // Plays the list the items are dragged from: a view that is not the tab's own tree.
    KelListbox factoryList;

    // A factory item, the place it is dropped on, and three results: the answer while hovering,
    // the answer to the drop, and what was made.
    struct Case {
        const char* name;
        const char* item;  // a factory row
        const char* onto;  // a row of the tab; null: between rows
        bool readOnly;
        bool might;
        bool accepted;
        const char* made;  // "class" or the class that made a member
    };
    // The two answers are stated separately because they can differ. Connection onto Order answers
    // false to the hover and true to the drop, while Enum Tag onto Order answers true to the hover
    // and false to the drop. What was made agrees with the second answer.
    const Case cases[] = {
        { "a class template between rows makes a class", "Class", nullptr, false, true, true, "class" },
        { "a mapper element is refused", "Connection", nullptr, false, false, false, "" },
        { "a mapper element onto a class is refused", "Connection", "Order", false, false, true, "Order" },
        { "a read-only project refuses", "Class", nullptr, true, false, false, "" },
        { "a tag onto an enumeration", "Enum Tag", "State", false, true, true, "State" },
        { "a tag onto a class changes nothing", "Enum Tag", "Order", false, true, false, "" },
        { "a function onto an enumeration changes nothing", "function", "State", false, true, false, "" },
        { "a function onto a class", "function", "Order", false, true, true, "Order" },
    };
    for (const Case& c : cases) {
        order->fMade.clear();
        state->fMade.clear();
        project().isReadOnly(c.readOnly);
        const long before = fAdapter->fClasses.length();
        const long row = KelProjectElement::getElementNameIndex(page, KelAtom(c.item));
        ASSERT_GE(row, 0) << c.name;
        KelDragDropData data;
        // The list is made anew for each case and deleted by hand at the end of the loop, where
        // the pointer is cleared so that the data does not keep a dead address.
        data.fItems = new KelDragDropList;
        data.fItems->addItem(KelData(static_cast<const KelProbeObject*>(KelProjectElement::elementAt(page, row))), 0,
                             nullptr, nullptr);
        data.fSourceView = &factoryList;
        data.fSourceIndex = row;
        // The place of the drop is given from the outside in: first the tab, then the row whose
        // children take it, here the root. The drop index then counts among that row's children.
        data.fItems->getItem(0).fFirstDestination = static_cast<KelTypesView*>(tab);
        data.fItems->getItem(0).fSecondDestination = static_cast<KelProjViewEl*>(tab->fProjViewRoot);
        // -1 stands for a place between rows. Otherwise the index is the class's place in the
        // adapter's list, which the alphabetical view shows row for row. It is looked up in each
        // case, since the first case adds a class and can move the others.
        data.fDropIndex = c.onto ? KelProjectElement::getElementNameIndex(fAdapter->fClasses, KelAtom(c.onto)) : -1;
        EXPECT_EQ(tab->mightAcceptDrop(data), c.might) << c.name;
        // The data goes to mightAcceptDrop() by non-const reference, so the index is set again in
        // case the hover changed it.
        data.fDropIndex = c.onto ? KelProjectElement::getElementNameIndex(fAdapter->fClasses, KelAtom(c.onto)) : -1;
        EXPECT_EQ(tab->acceptDrop(data), c.accepted) << c.name;
        // Puts the outcome into one word: "class" when the project's list grew, or the name of the
        // recording class that was asked for a member. An empty string means nothing happened, and
        // an unexpected pair would show as a joined word.
        std::string made = fAdapter->fClasses.length() > before ? "class" : "";
        made += order->fMade.empty() ? "" : "Order";
        made += state->fMade.empty() ? "" : "State";
        EXPECT_EQ(made, c.made) << c.name;
        delete data.fItems;
        data.fItems = nullptr;
        data.fSourceView = nullptr;
    }
    project().isReadOnly(false);

}


// A class element marked as an interface element cannot be dragged.
TEST_F(TypesTab, AnInterfaceClassCannotBeDragged)
{
    openProject();
    KelRef<KelTypesView> tab = openTab();
    KelRef<KelClassEl> order = new KelClassEl(KelAtom("Order"), false);
    KelRef<KelClassEl> idl = new KelClassEl(KelAtom("Remote"), false);
    // Called for its effect, not its result: the class needs a property table before the mark can
    // be set in it, as the next check confirms.
    idl->getConnectionTemplateTable();
    ASSERT_NE(idl->getPropertyTable(), nullptr);
    idl->getPropertyTable()->set(KelAtom("IDL Element"), KelData(1));
    KelDragDropData drag;
    drag.fItems = new KelDragDropList;
    drag.fItems->addItem(KelData(static_cast<const KelProbeObject*>(static_cast<KelClassEl*>(idl))), 0, nullptr,
                         nullptr);
    EXPECT_FALSE(tab->isDragSource(drag));
    // Each drag gets its own item list, so the second answer is about Order alone and not about
    // both classes.
    delete drag.fItems;
    drag.fItems = new KelDragDropList;
    drag.fItems->addItem(KelData(static_cast<const KelProbeObject*>(static_cast<KelClassEl*>(order))), 0, nullptr,
                         nullptr);
    EXPECT_TRUE(tab->isDragSource(drag));
    delete drag.fItems;
    drag.fItems = nullptr;
    // Neither class ever joined the adapter's list, so closing the project does not reach them and
    // their meta-objects are removed by hand.
    idl->removeMetaObject();
    order->removeMetaObject();
}

// The project's class register hears of classes joining and leaving the
// list, not of enumerations joining; closing lets every class's own
// meta-object go.
class ClassRegister : public KelProjectListener {
public:
    // Joinings are logged with a plus and leavings with a minus, so one string shows both what
    // happened and in which order.
    void addClass(KelClassEl* cls) override { fLog.push_back("+" + std::string(cls->elementName().str())); }
    void removeClass(KelClassEl* cls) override { fLog.push_back("-" + std::string(cls->elementName().str())); }
    std::vector<std::string> fLog;
};

TEST_F(TypesTab, TheClassRegisterFollowsTheList)
{
    openProject();
    KelRef<ClassRegister> listener = new ClassRegister;
    project().attach(listener);
    KelRef<KelClassEl> order = new KelClassEl(KelAtom("Order"), false);
    KelRef<KelClassEl> state = new KelClassEl(KelAtom("State"), true);
    fAdapter->fClasses.add(order);
    fAdapter->fClasses.add(state);
    // State was added as well but leaves no entry, because it is an enumeration.
    EXPECT_EQ(joined(listener->fLog), "+Order");
    fAdapter->removeElement(fAdapter->fClasses, order, true);
    EXPECT_EQ(joined(listener->fLog), "+Order -Order");
    // Detached before the project closes, so the log compared above is only about the explicit
    // adds and the one removal.
    project().remove(listener);
    // Checked before closing, so that finding null afterwards proves that closing removed the
    // meta-object and not that there never was one.
    ASSERT_NE(state->getMetaObject(), nullptr);
    fAdapter->closeProject();
    EXPECT_EQ(state->getMetaObject(), nullptr);
    EXPECT_EQ(fAdapter->fClasses.length(), 0);
    // Order had left the list before the project closed, so closing did not reach its meta-object.
    order->removeMetaObject();
}

// A field row hears of the class it holds by value (an array of the class
// adds no listener), and lets go when it goes.
TEST_F(TypesTab, AFieldRowListensToTheClassItHolds)
{
    defineShop();
    openProject();
    KelClassEl* leaf = cls("Leaf");
    // The type name Base is a project class, so this field holds that class by value. The second
    // field has the same type but is marked as an array, which makes it the one that must not
    // listen.
    auto* single = new KelFieldEl(KelAtom("Base"), KelAtom("owner"), leaf, false);
    auto* many = new KelFieldEl(KelAtom("Base"), KelAtom("owners"), leaf, false);
    many->fieldIsArray(true);
    leaf->fFields.add(single);
    leaf->fFields.add(many);
    KelRef<KelTypesView> tab = openTab();
    KelProjViewEl& root = *tab->fProjViewRoot;
    open(root);
    KelClassEl* base = cls("Base");
    // The client count before the rows exist. Other listeners may already be there, so the checks
    // compare against this number and not against a fixed one.
    const long before = base->getClientList()->getLength();
    KelProjViewEl* row = rowOf(root, "Leaf");
    open(*row);
    // Two fields of type Base are shown but the count rises by one: owner listens and owners does
    // not.
    EXPECT_EQ(base->getClientList()->getLength(), before + 1);
    // Makes the tree renew the rows below Leaf. New rows listen again, so without the old ones
    // letting go the count would climb by one more at each renewal.
    tab->fTreeAdapter->pingProjViewEl(row);
    EXPECT_EQ(base->getClientList()->getLength(), before + 1) << "rows that go let go";
    // A field of a class type expands as that class.
    KelProjViewEl* owner = rowOf(*row, "owner");
    ASSERT_NE(owner, nullptr);
    open(*owner);
    // The tab's filters are untouched in this test, so the field row shows each of Base's members,
    // the static baseCount too.
    EXPECT_EQ(children(*owner), "baseField baseCount baseDraw BaseEdit");
}

// ---- the system types tab

TEST_F(TypesTab, TheSystemTypesTabListsPrimitivesSystemTypesThenControls)
{
    manager().fPrimitives.add(KelAtomString(KelAtom("KelString")));
    manager().fSystemTypes.add(KelAtomString(KelAtom("KelDataSource")));
    manager().fSystemTypes.add(KelAtomString(KelAtom("NoSuchSystemType")));
    // A control that is not registered must be left out, while one configured twice is listed
    // twice: names are checked against the registry but not made unique.
    for (const char* control : { "KelPushButton", "KelJavaButtonNotRegistered", "KelPushButton" }) {
        auto* descriptor = new KelControlDescriptor;
        descriptor->fName = KelAtomString(KelAtom(control));
        manager().fControls.add(descriptor);
    }
    openProject();
    KelRef<KelSystemTypesView> tab = openTab<KelSystemTypesView>();
    EXPECT_EQ(text(tab->fName), "System types");
    KelObjectDataArray* listed = tab->getAlphabeticalView();
    ASSERT_NE(listed, nullptr);
    // Three groups stand one after the other and are not merged into one sorting: the primitives
    // page from Class to Menu, then KelDataSource, then the controls. The two names without a
    // matching type appear nowhere.
    EXPECT_EQ(names(*listed),
              "Class Connection Connection Group Control Connection Group Dialog Dialog (Wizard) Enum Enum Tag "
              "function KelString Menu KelDataSource KelPushButton KelPushButton");
    EXPECT_EQ(names(tab->fBusinessTypes), "KelDataSource");
    EXPECT_EQ(static_cast<KelArray<KelProjectElement>*>(KelProjectView::fRuntimes), &tab->fBusinessTypes);
    EXPECT_EQ(static_cast<int>(tab->fType), 72);

    KelDragDropData data;
    KelRef<KelListbox> here = new KelListbox;
    data.fSourceView = here;
    data.fDestinationView = here;
    // In this tab a drag is allowed when source and destination are the same view. Without a
    // destination it is refused, and drops are not taken.
    EXPECT_TRUE(tab->isDragSource(data));
    data.fDestinationView = nullptr;
    EXPECT_FALSE(tab->isDragSource(data));
    EXPECT_FALSE(tab->mightAcceptDrop(data));
    EXPECT_FALSE(tab->acceptDrop(data));
    data.fSourceView = nullptr;
    tab->closeProject();
    // The list itself outlives the closing, as the test still holds the tab, but it must have been
    // emptied.
    EXPECT_EQ(listed->length(), 0);
}

} // namespace

// ---- class files of a multi-user project

namespace {

using projtesting::KeptApplicationState;
using projtesting::PostApp;

// Records on which thread each change arrives.
class WatchedTypes : public KelTypesInfoAdp {
public:
    void changeNotification(const KelFilePath& file, unsigned long change) override
    {
        // The thread is noted before the base class handles the change, so the record is there
        // even while that handling is showing a message box.
        fThreads.push_back(std::this_thread::get_id());
        KelTypesInfoAdp::changeNotification(file, change);
    }
    std::vector<std::thread::id> fThreads;
};

// ---- the tab's views

template <class T>
T* viewOfClass(KelView* view)
{
    // Searches depth first and tests a view before its children, so the outermost match on the
    // first branch that has one is returned. The null check also covers an empty child slot met on
    // the way down.
    if (!view)
        return nullptr;
    if (auto* found = dynamic_cast<T*>(view))
        return found;
    for (long i = 0; i < view->numChildren(); ++i) {
        if (T* inner = viewOfClass<T>(view->childView(i)))
            return inner;
    }
    return nullptr;
}

// The tab's view: the class tree of connection mode with the trough beside
// it, under the toolbar; the connection mode's buttons reach both.
TEST_F(TypesTab, ItsViewHoldsTheConnectionTreeBesideTheTroughAndTheModeButtonsReachBoth)
{
    defineShop();
    openProject();
    KelRef<KelTypesView> tab = openTab();
    twResetWindows();
    {
        // A client is needed as the current one while dialogs exist. The block ends the switch and
        // the client before the window records are reset at the end of the test.
        KelLocalClient client;
        KelCurrentClientSwitch current(&client);
        KelDialogArg projectView(KelAtom("Project View"));
        KelRef<KelDialog> dialog(tab->createDialog(projectView));
        KelShell* shell = kelShellOfDialog(dialog);
        ASSERT_NE(shell, nullptr);
        // Building the views may report trouble through message boxes. Each is turned into a
        // failure with its own text, which says more than a missing view further down.
        for (const auto& box : twLastMessageBoxes())
            ADD_FAILURE() << box.caption << ": " << box.text;
        auto* tree = boundView<KelConnectionTree>(shell, "fRoot");
        auto* trough = viewOfClass<KelTroughControl>(shell);
        ASSERT_NE(tree, nullptr);
        ASSERT_NE(trough, nullptr);
        EXPECT_EQ(tree->getParentContainer(), trough->getParentContainer()) << "side by side in one row";
        EXPECT_LE(tree->getBounds().right, trough->getBounds().left) << "the tree on the left";

        KelDialogArg modeView(KelAtom("Connection Mode"));
        KelRef<KelDialog> modes(tab->createDialog(modeView));
        KelShell* buttons = kelShellOfDialog(modes);
        ASSERT_NE(buttons, nullptr);
        // The order makes each press a real change, 1 to 2 to 0, and ends on 0, so the static mode
        // of the connection trees is left at 0.
        for (int mode : { 1, 2, 0 }) {
            SCOPED_TRACE(mode);
            // The button of each mode, found by the value it sets.
            KelBitmapValue* button = nullptr;
            // The buttons lie two levels down, each inside a box of the shell. The outer loop
            // stops once a button is found.
            for (long i = 0; i < buttons->numChildren() && !button; ++i) {
                KelView* box = buttons->childView(i);
                for (long j = 0; box && j < box->numChildren(); ++j) {
                    auto* value = dynamic_cast<KelBitmapValue*>(box->childView(j));
                    if (value && static_cast<long>(value->fChoiceValue) == mode)
                        button = value;
                }
            }
            ASSERT_NE(button, nullptr);
            // The button is pressed from the keyboard: a space character sent as WM_CHAR, which
            // needs no mouse position.
            KelKeyInfo space;
            space.fMessage = WM_CHAR;
            space.fKey = 32;
            button->key(space);
            EXPECT_EQ(static_cast<int>(tab->fConnectionMode), mode);
            EXPECT_EQ(static_cast<int>(trough->fConnectionMode), mode) << "the trough follows the tab";
            EXPECT_EQ(static_cast<int>(KelConnectionTree::fConnectionMode), mode) << "and the trees follow it";
        }
        modes->close(kelCloseCancel);
        dialog->close(kelCloseCancel);
        // The closed windows go once their messages are handled.
        modes = nullptr;
        dialog = nullptr;
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    twResetWindows();
}

// The connection mode's choices: the buttons' tips and pictures and the
// menu's entries, each with its mode; every binding reaches a member.
TEST(TypesTabViews, TheConnectionModeChoicesCarryTheirTipsPicturesAndMenuCaptions)
{
    // No project is needed here: the test reads the registered view descriptions of the class, so
    // it runs without the fixture. Comparing whole sets makes an added view fail as well as a lost
    // one.
    EXPECT_EQ(forkviews::viewNames("KelTypesView"),
              (std::set<std::string> { "MFC Project View", "MFC Connection Mode", "MFC Menu View", "Trough Control",
                                       "Connection Tree Control", "Types Mapper", "MFC New Project View" }));
    // Collects the bindings for which no member was found. Comparing with the empty set prints the
    // offending names on failure.
    std::set<std::string> unbound;
    forkviews::walkViews("KelTypesView", unbound);
    EXPECT_EQ(unbound, std::set<std::string> {});

    struct Choice {
        std::string tip;
        long image;
        long value;
    };
    std::vector<Choice> buttons;
    KelTable* modes = forkviews::entry(forkviews::entry(forkviews::views("KelTypesView"), "MFC Connection Mode"),
                                       "Parent Descriptor");
    ASSERT_NE(modes, nullptr);
    forkviews::forEachChild(*modes, [&](KelTable& button) {
        EXPECT_EQ(forkviews::text(button, "Interactor Name"), "Bitmap Value");
        EXPECT_EQ(forkviews::text(button, "Bitmaps"), "Connect List");
        buttons.push_back({ text(KelString(button.get(KelAtom("Tool Tip Text")))),
                            static_cast<long>(button.get(KelAtom("Up State"))),
                            static_cast<long>(button.get(KelAtom("Value"))) });
    });
    // The picture number and the mode are different numbers: Hide has picture 2 but sets mode 0.
    // The modes are 0 for hidden, 1 for all and 2 for selected connections.
    const Choice expected[] = { { "Hide Connections", 2, 0 }, { "Show All Connections", 0, 1 },
                                { "Show Selected Connections", 1, 2 } };
    // Stops the test when the counts differ, because the loop below indexes the expected choices
    // by the number of buttons found.
    ASSERT_EQ(buttons.size(), std::size(expected));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i].tip, expected[i].tip);
        EXPECT_EQ(buttons[i].image, expected[i].image) << expected[i].tip;
        EXPECT_EQ(buttons[i].value, expected[i].value) << expected[i].tip;
    }

    std::vector<std::pair<std::string, long>> entries;
    KelTable* menu = forkviews::entry(forkviews::entry(forkviews::views("KelTypesView"), "MFC Menu View"),
                                      "Local Descriptor");
    ASSERT_NE(menu, nullptr);
    // The menu has two levels, popups and the items in them, and the entries are gathered across
    // the popups in order.
    forkviews::forEachChild(*menu, [&](KelTable& popup) {
        forkviews::forEachChild(popup, [&](KelTable& item) {
            EXPECT_EQ(forkviews::text(item, "Field Name"), "fConnectionMode");
            entries.emplace_back(text(KelString(item.get(KelAtom("Caption")))),
                                 static_cast<long>(item.get(KelAtom("Value"))));
        });
    });
    // The menu lists hiding last while the buttons have it first, but a choice sets the same mode
    // in both places. The ampersand marks the letter that picks the entry from the keyboard.
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, long>> { { "Show &All Connections", 1 },
                                                                    { "Show &Selected Connections", 2 },
                                                                    { "&Hide Connections", 0 } }));
}

// Fixture for a multi-user project, where each class lives in its own file under "meta" and
// changes to those files are reported while the project is open. It works in a real folder, so the
// tests change files on disk and then pump messages until the change has arrived.
class ClassFiles : public ::testing::Test {
protected:
    ClassFiles()
    {
        twResetMessageBoxes();
        fDirectory = fScope.fDirectory;
        std::filesystem::create_directory(fDirectory + "/meta");
        // Gives the project a file path, so that names such as "meta/Order.tbl" have a folder to
        // be resolved against.
        KelSaveAsTool::fCurrentFilePath = KelFilePath((fDirectory + "/Shop.kpj").c_str());
        std::ofstream(fDirectory + "/Shop.kpj") << "eTab {}\n";
        // Set before the adapter is made and joins the project, so the adapter meets a multi-user
        // project from the start.
        project().fMultiUser = true;
        fAdapter = new WatchedTypes;
        project().addProjInfoAdp(fAdapter);
        pump(1);
    }
    ~ClassFiles() override
    {
        // Closing is announced first and the messages are then pumped, so changes already on their
        // way are handled while the adapter still has its classes. Only after that is the adapter
        // closed.
        project().closeProjectBegin();
        pump(20);
        fAdapter->closeProject();
        project().fMultiUser = false;
        twResetMessageBoxes();
        // A test may stop while the file is read-only. Making it writable again keeps that state
        // from staying behind in the folder; when there is no such file the call merely fails.
        chmod((fDirectory + "/meta/Order.tbl").c_str(), 0644);
    }

    KelProject& project() { return fScope.project(); }

    // A class file with the fields named.
    void writeClass(const char* name, std::initializer_list<const char*> fields)
    {
        // Makes a class in memory, writes its table as text to meta/<name>.tbl, replacing an
        // earlier file, and drops the class again. The project can then learn of it only by
        // reading the file.
        KelRef<KelClassEl> cls = new KelClassEl(KelAtom(name), false);
        for (const char* field : fields)
            cls->fFields.add(new KelFieldEl(KelAtom("KelNum<int>"), KelAtom(field), cls, false));
        KelTable& form = cls->getProperties(false);
        form.write(KelFilePath((fDirectory + "/meta/" + name + ".tbl").c_str()), kelTextTableFormat, true, ' ', 2);
        // The table was needed only for writing and belongs to the caller.
        delete &form;
        cls->removeMetaObject();
    }

    // The project names each class with its file.
    void openProject(std::initializer_list<std::pair<const char*, const char*>> entries)
    {
        auto* list = new KelTable;
        // An entry holds nothing but the file's name under "MetaFile", so the class's members have
        // to come from the file. The path is passed on as given, which lets a test name places
        // outside the folder.
        for (const auto& [name, file] : entries) {
            auto* entry = new KelTable;
            entry->set(KelAtom("MetaFile"), KelData(KelString(file)));
            list->set(KelAtom(name), KelData(entry));
        }
        fProjectTable.set(KelAtom("Types List"), KelData(list));
        fAdapter->openProject(fProjectTable);
    }

    static void pump(int milliseconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        // Runs at least once however short the time, so pump(1) still handles what is waiting.
        // Synchronised data is delivered through these messages, so without pumping a change seen
        // on another thread would not reach the adapter. The short sleep keeps the wait from using
        // the processor fully.
        do {
            MSG message;
            while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
                KelProbeObject::dispatchSyncData(message);
            Sleep(5);
        } while (std::chrono::steady_clock::now() < end);
    }
    // Waits up to four seconds for a condition, pumping in slices of 20 ms, and returns as soon as
    // it holds. The condition is asked once more at the end, so one met during the last slice
    // still counts.
    template <class Done>
    static bool pumpUntil(Done done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
        while (!done() && std::chrono::steady_clock::now() < end)
            pump(20);
        return done();
    }

    KelClassEl* cls(const char* name) { return dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(KelAtom(name))); }

    // Members are built in this order and destroyed in reverse: the kept state first and last,
    // then the application, then the frame. The constructor body needs fScope for the folder.
    KeptApplicationState fKept;
    PostApp fApp;
    projtesting::FrameScope fScope;
    std::string fDirectory;
    KelRef<WatchedTypes> fAdapter;
    KelTable fProjectTable;
};

} // namespace

// Names outside the project folder are refused; a missing file is told
// and the rest opens.
TEST_F(ClassFiles, AClassFileNameResolvesInsideTheProjectFolderOnly)
{
    writeClass("Order", { "total" });
    // This file really exists in the project folder. The "Up" entry names the same file name
    // through a path that goes one folder down and two up, ending one level above the project
    // folder.
    std::ofstream(fDirectory + "/Secret.tbl") << "eTab { }\n";
    openProject({ { "Order", "meta/Order.tbl" },
                  { "Absolute", "/etc/passwd" },
                  { "Up", "meta/../../Secret.tbl" },
                  { "Drive", "C:\\Secret.tbl" },
                  { "Missing", "meta/Missing.tbl" } });
    // The three refused names give no class at all. The missing file does give one, empty and
    // read-only, so the project keeps its entry for it.
    EXPECT_EQ(names(fAdapter->fClasses), "Missing Order");
    ASSERT_NE(cls("Order"), nullptr);
    EXPECT_EQ(names(cls("Order")->fFields), "total");
    ASSERT_NE(cls("Missing"), nullptr);
    EXPECT_TRUE(cls("Missing")->isReadOnly());
    std::vector<std::string> told;
    for (const TwMessageBoxRecord& box : twLastMessageBoxes())
        told.push_back(box.text);
    // One message for the missing file and one for each of the three refused names. Order was read
    // without a message.
    ASSERT_EQ(told.size(), 4u) << joined(told);
    auto toldOf = [&](const std::string& part) {
        for (const std::string& t : told)
            if (t.find(part) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(toldOf("\"meta/Missing.tbl\" could not be read"));
    for (const char* refused : { "/etc/passwd", "meta/../../Secret.tbl", "C:\\Secret.tbl" })
        EXPECT_TRUE(toldOf(std::string("\"") + refused + "\" named by the project lies outside")) << refused;
    EXPECT_TRUE(fAdapter->monitorChanges());
    KelFilePath watched;
    unsigned long filter = 28;
    // Starts as true, so the check for false further down shows that the call wrote it and did not
    // just leave it alone.
    bool subtree = true;
    fAdapter->getMonitoredDirectory(watched, filter, subtree);
    // Both paths are brought to a normal form first, so a different way of writing the same folder
    // does not count as a difference.
    EXPECT_EQ(std::filesystem::path(kelDiskPath(static_cast<const char*>(watched))).lexically_normal(),
              std::filesystem::path(fDirectory + "/meta/").lexically_normal());
    EXPECT_FALSE(subtree);
}

// Changes other users make reach the adapter on the main thread: a
// read-only file makes the class read-only, a rewritten one asks and, on
// Yes, is read again.
TEST_F(ClassFiles, ChangesOutsideReachTheClassOnTheMainThread)
{
    writeClass("Order", { "total" });
    openProject({ { "Order", "meta/Order.tbl" } });
    ASSERT_NE(cls("Order"), nullptr);
    EXPECT_FALSE(cls("Order")->isReadOnly());
    // The project is fully open, and messages have been pumped for a while, before the file is
    // touched, so the changes below come from outside an open project.
    project().openProjectEnd();
    pump(100);

    const std::string file = fDirectory + "/meta/Order.tbl";
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    // The class is looked up by name at each try and not held by pointer, so the condition stays
    // valid if the project replaces the object.
    EXPECT_TRUE(pumpUntil([&] { return cls("Order")->isReadOnly(); })) << "the class follows its file";
    ASSERT_EQ(chmod(file.c_str(), 0644), 0);
    EXPECT_TRUE(pumpUntil([&] { return !cls("Order")->isReadOnly(); }));
    EXPECT_TRUE(twLastMessageBoxes().empty()) << "an attribute change asks nothing";

    // The answer is laid down before the file changes, because the question comes up while
    // messages are being pumped and there is nobody to press a button.
    twScriptMessageBoxAnswers({ IDYES });
    // More than a second passes, so the rewritten file gets a later modification time even where
    // times are kept in whole seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    writeClass("Order", { "total", "discount" });
    EXPECT_TRUE(pumpUntil([&] { return !twLastMessageBoxes().empty(); }));
    // The box is recorded when the question is asked, and the reading follows the answer. The
    // extra pumping leaves time for the class to be read again before its fields are compared.
    pump(100);
    ASSERT_FALSE(twLastMessageBoxes().empty());
    EXPECT_NE(twLastMessageBoxes()[0].text.find("The metadata for class \"Order\" has been changed outside of"),
              std::string::npos)
        << twLastMessageBoxes()[0].text;
    EXPECT_NE(twLastMessageBoxes()[0].text.find("You will need to reload this class"), std::string::npos);
    EXPECT_EQ(names(cls("Order")->fFields), "total discount") << "Yes reads the class again";

    // With no recorded change the loop below would pass without checking anything.
    ASSERT_FALSE(fAdapter->fThreads.empty());
    for (const std::thread::id& id : fAdapter->fThreads)
        EXPECT_EQ(id, std::this_thread::get_id());
}
