// The design-time meta-object of a project class, reached through the
// core's registry as the libraries reach it: indexes along the chain from a
// compiled class, the attribute tables, the attachment to a compiled class
// of the same name, a rename, the fresh tables, and the two iterators.
#include "tests/fixtures/projfixtures.hpp"

#include "classes/classel.hpp"
#include "classes/projmo.hpp"
#include "project/projdata.hpp"

#include <kelappbase.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>
#include <string>
#include <vector>

using namespace projtesting;

namespace {

// The nil atom is named before str() is called, so an index out of range shows as "(nil)" in the
// comparisons.
std::string text(const KelAtom& name)
{
    return name == KEL_NIL_ATOM ? std::string("(nil)") : std::string(name.str());
}

// The fixture sets up a project with one list of types, and classes put in that list are the ones
// the registry and the iterators find. fScope is declared before fTypes, so it exists when the
// constructor body uses it and is destroyed after the reference to the list has been released.
class ProjectMetaObject : public ::testing::Test {
protected:
    ProjectMetaObject()
    {
        fTypes = new ListAdapter("Type Adapter", "Types List");
        fScope.project().addProjInfoAdp(fTypes);
    }

    // The class is held twice, by the list and by the reference returned. A test that wants its
    // end must empty the list and let go of its own reference.
    KelRef<KelClassEl> project(const char* name, const char* super)
    {
        KelRef<KelClassEl> cls = new KelClassEl(KelAtom(name), false);
        cls->superClass(KelAtom(super));
        fTypes->fElements.add(cls);
        return cls;
    }

    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
};

// An application, so that the fresh tables are posted to its queue; the
// program's resource table and timer stay the program's.
class QueueApp : public KELAppBase {
public:
    // The two pointers are saved in the initializer list, before the body clears the globals they
    // come from.
    QueueApp() : fTable(KEL::fResourceTable), fTimer(KEL::timer())
    {
        KEL::fResourceTable = nullptr;
        KEL::timer() = nullptr;
        MSG none;
        // Peeking makes Windows create the message queue of this thread, which otherwise may not
        // exist yet when the first table is posted. PM_NOREMOVE leaves a waiting message where it
        // is.
        PeekMessage(&none, nullptr, 0, 0, PM_NOREMOVE);
    }
    // The body of this destructor runs before that of the base class, so the program's own table
    // and timer are already back when the base is torn down.
    ~QueueApp() override
    {
        KEL::fResourceTable = fTable;
        KEL::timer() = fTimer;
    }
    // One pass: the posted values are taken, then the queue is emptied.
    void pass()
    {
        MSG message;
        // Peeking leaves the message for PumpMessage to take, and the loop stops once none is
        // waiting, so PumpMessage is not entered on an empty queue, where it would wait.
        while (PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE))
            PumpMessage();
        // A count of 0 marks the first idle call since the queue ran dry.
        OnIdle(0);
    }

private:
    // Borrowed pointers, kept to be put back and not deleted here.
    KelTable* fTable;
    KelTimer* fTimer;
};

} // namespace

TEST_F(ProjectMetaObject, AProjectClassNumbersItsMembersAfterItsCompiledBase)
{
    // The base is a compiled class, so the numbering has to cross from the project's class into
    // the libraries.
    KelRef<KelClassEl> order = project("Order", "BldSampleRoot");
    order->fFields.add(new KelFieldEl(KelAtom("KelNum<int>"), KelAtom("quantity"), order, false));
    order->fFields.add(new KelFieldEl(KelAtom("Customer"), KelAtom("customer"), order, false));
    order->getField(KelAtom("customer"))->fieldIsPointer(true);
    order->fFunctions.add(new KelFunctionEl(KelAtom("total")));
    // The constructor used for the function takes just a name, so the parent is set separately;
    // the fields got theirs as an argument.
    order->getFunction(KelAtom("total"))->setParent(order);

    // With false the project's class is preferred where one exists; with true the registration
    // itself answers. The test of attachment below shows both for one name.
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("Order"), false);
    ASSERT_NE(meta, nullptr);
    EXPECT_TRUE(meta->isProjectMO());
    // The element comes back as an untyped pointer. The inner cast gets the KelClassEl address out
    // of the reference first, so both sides point at the same type before the type is dropped.
    EXPECT_EQ(meta->getClassElement(), static_cast<void*>(static_cast<KelClassEl*>(order)));
    KelMetaObject* root = KelMetaObject::getMetaObject(KelAtom("BldSampleRoot"), true);
    ASSERT_NE(root, nullptr);
    // The count is read from the compiled class and not written as a number, so the test survives
    // new fields in the sample. If it were 5, quantity would be 5, customer 6, the total 7, and
    // index 7 would have no name.
    const long base = root->getFieldCount();
    EXPECT_EQ(meta->getFieldBaseIndex(), base);
    EXPECT_EQ(meta->getFunctionBaseIndex(), root->getFunctionCount());
    EXPECT_EQ(meta->getFieldCount(), base + 2);
    EXPECT_EQ(meta->getFieldIndex(KelAtom("customer")), base + 1);
    EXPECT_EQ(meta->getFieldIndex(KelAtom("fCount")), root->getFieldIndex(KelAtom("fCount"))) << "inherited";
    EXPECT_TRUE(meta->fieldExists(KelAtom("fCount"), true));
    // With false the base classes are left out of the search, so an inherited field does not
    // exist.
    EXPECT_FALSE(meta->fieldExists(KelAtom("fCount"), false));
    EXPECT_EQ(text(meta->getFieldName(base)), "quantity");
    EXPECT_EQ(text(meta->getFieldName(base + 2)), "(nil)");
    EXPECT_EQ(meta->getFunctionIndex(KelAtom("total")), root->getFunctionCount());
    EXPECT_TRUE(meta->isA(KelAtom("BldSampleRoot")));

    // Index 0 is "this": its type is the project's class, yet its "class" attribute names the
    // compiled base, whereas customer names Order. The caller's default is 7 in every call, so a
    // row expecting anything else also proves that the attribute was found.
    struct Case {
        long index;
        const char* attribute;
        KelData expected;
    } cases[] = {
        { 0, "Name", KelData(KelAtom("this")) },
        { 0, "pointer", KelData(true) },
        { 0, "kel_type", KelData(KelAtom("Order")) },
        { 0, "class", KelData(KelAtom("BldSampleRoot")) },
        { base + 1, "Name", KelData(KelAtom("customer")) },
        { base + 1, "pointer", KelData(true) },
        { base + 1, "kel_type", KelData(KelAtom("Customer")) },
        { base + 1, "class", KelData(KelAtom("Order")) },
        { base, "Unknown", KelData(7) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(meta->getFieldAttributeByIndex(c.index, KelAtom(c.attribute), KelData(7)), c.expected)
            << c.index << " " << c.attribute;
    EXPECT_EQ(text(meta->getFieldTypeName(0)), "Order");

    // A named object, because the attribute comes back by reference and the test compares its
    // address with this one.
    KelData fallback(KelAtom("fallback"));
    long total = meta->getFunctionIndex(KelAtom("total"));
    EXPECT_EQ(meta->getFunctionAttributeByIndex(total, KelAtom("Name"), fallback), KelData(KelAtom("total")));
    EXPECT_EQ(&meta->getFunctionAttributeByIndex(total, KelAtom("Unknown"), fallback), &fallback)
        << "an unknown attribute answers the caller's default itself";
    // The default passed here is empty, so it could not be mistaken for the superclass.
    EXPECT_EQ(meta->getClassAttribute(KelAtom("Super Class"), KelData()), KelData(KelAtom("BldSampleRoot")));

    KelTable* table = static_cast<KelProjectMetaObject*>(meta)->getClassTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->get(KelAtom("Name")), KelData(KelAtom("Order"))) << "a fresh table of the element";
}

TEST_F(ProjectMetaObject, ItAttachesToACompiledClassOfItsNameAndFollowsARename)
{
    KelMetaObject* compiled = KelMetaObject::getMetaObject(KelAtom("BldSampleStranger"), true);
    ASSERT_NE(compiled, nullptr);
    {
        // The reference lives in this block. Together with removeAll() its end releases the class,
        // after which the compiled meta-object must hold no design-time partner.
        KelRef<KelClassEl> shadow = project("BldSampleStranger", "KelObject");
        EXPECT_EQ(KelMetaObject::getMetaObject(KelAtom("BldSampleStranger"), true), compiled)
            << "the registration stays the compiled class's";
        EXPECT_EQ(KelMetaObject::getMetaObject(KelAtom("BldSampleStranger"), false), shadow->getMetaObject())
            << "at design time the project's class answers";
        fTypes->fElements.removeAll();
    }
    EXPECT_EQ(compiled->getDTMetaObject(), nullptr) << "its end detaches it";

    KelRef<KelClassEl> cls = project("Before", "KelObject");
    KelMetaObject* meta = cls->getMetaObject();
    // The name is set first and the change announced after it. The same meta-object must then
    // answer to the new name, and the old name must find nothing.
    cls->elementName(KelAtom("After"));
    cls->metaObjectNameChanged();
    EXPECT_EQ(KelMetaObject::getMetaObject(KelAtom("After"), true), meta);
    EXPECT_EQ(KelMetaObject::getMetaObject(KelAtom("Before"), true), nullptr);
    EXPECT_EQ(meta->getClassAttribute(KelAtom("Name"), KelData()), KelData(KelAtom("After")));
    // Both holders have to go before the registration disappears. From here on meta must not be
    // used.
    fTypes->fElements.removeAll();
    cls = nullptr;
    EXPECT_EQ(KelMetaObject::getMetaObject(KelAtom("After"), true), nullptr) << "the moved registration goes with it";
}

TEST_F(ProjectMetaObject, ARingOfProjectClassesCountsFromNothing)
{
    // Only a damaged file can hold a ring: setting a superclass refuses one.
    auto read = [&](const char* name, const char* super) {
        // The class is built from a stored table, as loading a file does, so the superclass is
        // taken as read and can name a class that does not exist yet, as LoopB does when LoopA is
        // made.
        KelTable table(4);
        table.set(KelAtom("Name"), KelData(KelAtom(name)));
        table.set(KelAtom("Super Class"), KelData(KelAtom(super)));
        KelRef<KelClassEl> cls = new KelClassEl(table, false);
        fTypes->fElements.add(cls);
        return cls;
    };
    KelRef<KelClassEl> a = read("LoopA", "LoopB");
    KelRef<KelClassEl> b = read("LoopB", "LoopA");
    a->fFields.add(new KelFieldEl(KelAtom("KelNum<int>"), KelAtom("x"), a, false));
    KelMetaObject* meta = a->getMetaObject();
    // Following the superclasses would lead from LoopA to LoopB and back without end. The base
    // counts as empty, so x is number 0.
    EXPECT_EQ(meta->getFieldBaseIndex(), 0);
    // A name found nowhere is the case that would search the whole chain, so this call must come
    // to an end and answer -1.
    EXPECT_EQ(meta->getFieldIndex(KelAtom("y")), -1);
    EXPECT_EQ(meta->getFieldIndex(KelAtom("x")), 0);
}

TEST_F(ProjectMetaObject, IteratorsWalkTheProjectAndTheLibraries)
{
    {
        // An iterator over an empty project is done from the start and answers null, without a
        // reset.
        KelProjectMetaObjectIterator empty;
        EXPECT_TRUE(empty.isDone());
        EXPECT_EQ(empty.getCurrentMetaObject(), nullptr);
    }
    KelRef<KelClassEl> first = project("First", "KelObject");
    KelRef<KelClassEl> second = project("Second", "KelObject");
    std::vector<std::string> names;
    KelProjectMetaObjectIterator own;
    for (own.reset(); !own.isDone(); own.next())
        names.push_back(text(own.getCurrentMetaObject()->className()));
    // The classes come in the order in which they were added to the list.
    EXPECT_EQ(names, (std::vector<std::string> { "First", "Second" }));

    // The flag decides which group is walked first. The project has two classes, so they are the
    // last two entries with the libraries first, and entries 0 and 1 otherwise.
    for (bool librariesFirst : { true, false }) {
        KelBuilderMetaObjectIterator all(librariesFirst);
        std::vector<bool> project;
        for (all.reset(); !all.isDone(); all.next())
            project.push_back(all.getCurrentMetaObject()->isProjectMO());
        // The checks below read entry 2 and count back from the end, so a shorter walk must stop
        // the test here.
        ASSERT_GT(project.size(), 2u);
        if (librariesFirst)
            EXPECT_TRUE(project[project.size() - 1] && project[project.size() - 2] && !project[0]);
        else
            EXPECT_TRUE(project[0] && project[1] && !project[2]);
    }
}

// The sanitizer build shows that every fresh table is freed: the queued ones
// at the next pass of the application's queue, and those made with no
// application to post to when the next is made or at exit.
TEST_F(ProjectMetaObject, FreshTablesGoAtTheNextPassOfTheQueue)
{
    KelRef<KelClassEl> cls = project("Fresh", "KelObject");
    auto* meta = static_cast<KelProjectMetaObject*>(cls->getMetaObject());
    // No QueueApp exists yet, so there is no queue for the table to go to.
    ASSERT_NE(meta->getClassTable(), nullptr) << "no application: held";
    ASSERT_NE(meta->getClassTable(), nullptr) << "the one held before goes";
    {
        // From here an application exists and the fresh tables are posted to its queue. It is
        // destroyed at the end of the block, which puts the program's globals back.
        QueueApp app;
        KelTable* first = meta->getClassTable();
        // The first table is still alive because the queue has not run, so two different addresses
        // do prove two copies.
        KelTable* second = meta->getClassTable();
        ASSERT_NE(first, nullptr);
        EXPECT_NE(first, second) << "each call a new copy";
        EXPECT_EQ(second->get(KelAtom("Name")), KelData(KelAtom("Fresh")));
        // This pass frees both tables, so neither pointer may be used after it.
        app.pass();
    }
}

namespace {

// The shell classes register no meta-objects of their own: the built
// object's own class tells.
std::string classOf(const KelObject& object)
{
    // typeid on a reference to a polymorphic object gives the class it was built as, not
    // KelObject. The name is mangled and has to be turned into the readable one the cases expect.
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status);
    std::string answer = status == 0 && name ? name : typeid(object).name();
    // __cxa_demangle allocates its result with malloc, so it is released with free, which accepts
    // the null of a failed call. The answer was copied before.
    std::free(name);
    return answer;
}

// A class whose stored views are one composed view and one control.
KelTable* viewsWith(const char* shellType, const char* constructor)
{
    auto* views = new KelTable(4);
    auto* view = new KelTable(4);
    view->set(KelAtom("Constructor"), KelData(KelAtom(constructor)));
    view->set(KelAtom("Local Descriptor"), KelData(new KelTable(4)));
    view->set(KelAtom("Parent Descriptor"), KelData(new KelTable(4)));
    // Without a shell type the key is left out altogether, which is how the case of the default
    // shell is made.
    if (shellType)
        view->set(KelAtom("kelShellType"), KelData(KelAtom(shellType)));
    views->set(KelAtom("MFC Main"), KelData(view));
    // This entry has no "Local Descriptor" and is expected to be found as a control. Its
    // constructor names a class that does not exist, so it can be found but not built.
    auto* control = new KelTable(4);
    control->set(KelAtom("Constructor"), KelData(KelAtom("NoSuchViewClass")));
    control->set(KelAtom("Parent Descriptor"), KelData(new KelTable(4)));
    views->set(KelAtom("Broken"), KelData(control));
    return views;
}

} // namespace

TEST_F(ProjectMetaObject, ShellsAreBuiltFromTheStoredViews)
{
    // Boxes recorded by earlier tests would spoil the check for none after the loop.
    twResetMessageBoxes();
    // A missing shell type and an unknown one both fall back to KelFrameView; the five known names
    // build the class they name.
    struct Case {
        const char* shellType;
        const char* built;
    } cases[] = {
        { nullptr, "KelFrameView" },
        { "KelControlBarView", "KelControlBarView" },
        { "KelMDIChildView", "KelMDIChildView" },
        { "KelMDIFrameView", "KelMDIFrameView" },
        { "KelMiniFrameView", "KelMiniFrameView" },
        { "KelCWndShellView", "KelCWndShellView" },
        { "SomethingElse", "KelFrameView" },
    };
    int n = 0;
    for (const Case& c : cases) {
        KelTable table(4);
        // The classes stay in the list through the loop, so each needs a name of its own, Viewed0
        // to Viewed6. The first is looked up again after the loop.
        const std::string name = "Viewed" + std::to_string(n++);
        table.set(KelAtom("Name"), KelData(KelAtom(name.c_str())));
        table.set(KelAtom("Super Class"), KelData(KelAtom("KelObject")));
        table.set(KelAtom("Views"), KelData(viewsWith(c.shellType, "KelEmbeddedView")));
        KelRef<KelClassEl> cls = new KelClassEl(table, false);
        fTypes->fElements.add(cls);
        KelMetaObject* meta = cls->getMetaObject();
        // The composed view and the control are counted together.
        EXPECT_EQ(meta->getLocalConnectionCount(), 2);
        EXPECT_TRUE(meta->composedViewExists(KelAtom("MFC Main"), kelMFCDialogType, false));
        // The same stored name asked for as a Java dialog must not be found: the kind of dialog is
        // part of the lookup.
        EXPECT_FALSE(meta->composedViewExists(KelAtom("MFC Main"), kelJavaDialogType, false));
        EXPECT_TRUE(meta->controlExists(KelAtom("Broken"), false));

        KelProbeObject* shell = nullptr;
        ASSERT_TRUE(meta->createViewShellFromName(shell, KelAtom("MFC Main"), KEL_NIL_ATOM, kelMFCDialogType))
            << name;
        ASSERT_NE(shell, nullptr);
        // The shell comes back as a KelProbeObject, and the cast finds the KelObject in the same
        // instance, which both classOf() and the reference need.
        auto* object = dynamic_cast<KelObject*>(shell);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(classOf(*object), c.built) << (c.shellType ? c.shellType : "none");
        // The reference takes hold of the shell, so it is released at the end of each turn of the
        // loop.
        KelRef<KelObject> release(object);

        // The pointer starts out non-null on purpose: it shows that a failed call sets it to null
        // and does not leave the old value.
        KelProbeObject* none = shell;
        EXPECT_FALSE(meta->createViewShellFromName(none, KelAtom("MFC Absent"), KEL_NIL_ATOM, kelMFCDialogType));
        EXPECT_EQ(none, nullptr);
    }
    EXPECT_TRUE(twLastMessageBoxes().empty()) << "a missing shell view asks nothing";

    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("Viewed0"), false);
    KelProbeObject* view = nullptr;
    // Unlike the shells, control views report their failure. A view that is not stored and a view
    // whose class is unknown give different messages, compared below in the order of the two
    // calls.
    EXPECT_FALSE(meta->createControlViewFromName(view, KelAtom("Absent"), nullptr, kelViewInteractorType));
    EXPECT_FALSE(meta->createControlViewFromName(view, KelAtom("Broken"), nullptr, kelViewInteractorType));
    std::vector<std::string> shown;
    for (const TwMessageBoxRecord& box : twLastMessageBoxes())
        shown.push_back(box.caption + ": " + box.text);
    EXPECT_EQ(shown, (std::vector<std::string> {
                         "Create View Error: Unable to find dialog Absent, on class Viewed0,\ndefault will be loaded.",
                         "Create View Error: View 'NoSuchViewClass' not found." }));
    // The records are shared by the whole program, so the two errors provoked here are cleared for
    // the tests that follow.
    twResetMessageBoxes();
}
