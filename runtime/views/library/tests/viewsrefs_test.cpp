// The views library's classes as a whole, walked over the library's class
// list: each class that exists is registered under "KEL_VIEWS" with its
// element number and creatable by name, and has its reference handle
// exported from the library, whose empty form answers for its class. The
// list's other classes join the walk as they are built. Beside them, the
// order in which a handle re-points.
#include "tests/fixtures/changecounter.hpp"
#include "tests/fixtures/samplecalls.hpp"

#include <shell.hpp>
#include <kelclass.hpp>
#include <kelref.hpp>
#include <metaobj.hpp>
#include <viewsrefs.hpp>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The library's classes that have a handle: the element number of each
// registered one, and for those that have no registration of their own, the
// class whose registration their empty handle answers.
struct ListedClass {
    // The C++ spelling of the class, with enumerations in their template form such as
    // "KelEnumT<KelHTMLHelpTabPos>". Code that compares it with the registry passes it through
    // registeredName first.
    const char* name;
    // Compared with the registration's class id. A class without a registration of its own carries
    // 0 here, and the walk leaves it before that comparison.
    long id;
    // Null for a class that is registered under its own name. Otherwise the class whose meta
    // object an empty handle returns: a KelRef to KelFrameView answers with KelShell's.
    const char* answeringBase;
};

// A class newly registered under the library's module needs a row here, or the registry walk below
// fails on it. Names must stay distinct, because listed returns the first row that matches.
const ListedClass kClassList[] = {
    { "KelActiveXView", 7390, nullptr },
    { "KelAltObjectView", 3, nullptr },
    { "KelAtomEditor", 5, nullptr },
    { "KelBBBox", 9, nullptr },
    { "KelBitmapBar", 11, nullptr },
    { "KelBitmapToggle", 12, nullptr },
    { "KelBitmapValue", 13, nullptr },
    { "KelBitmapView", 14, nullptr },
    { "KelBMPView", 15, nullptr },
    { "KelBox", 17, nullptr },
    { "KelBulletinBoard", 18, nullptr },
    { "KelButtonMenuView", 19, nullptr },
    { "KelButtonView", 20, nullptr },
    { "KelCheckboxView", 22, nullptr },
    { "KelCheckMenuView", 23, nullptr },
    { "KelChooseBitmapButton", 24, nullptr },
    { "KelChooseImageList", 25, nullptr },
    { "KelColorEditor", 28, nullptr },
    { "KelColorView", 30, nullptr },
    { "KelCombobox", 31, nullptr },
    { "KelContainer", 32, nullptr },
    { "KelContainerEditor", 33, nullptr },
    { "KelController", 34, nullptr },
    { "KelControllerView", 35, nullptr },
    { "KelCWndShellView", 0, "KelShell" },
    { "KelDeck", 71, nullptr },
    { "KelDeckChanger", 72, nullptr },
    { "KelDecoration", 73, nullptr },
    { "KelDoc", 75, nullptr },
    { "KelDocCreate", 76, nullptr },
    { "KelDocCreateList", 77, nullptr },
    { "KelDockViewManager", 78, nullptr },
    { "KelEmbeddedView", 84, nullptr },
    { "KelEmbeddedViewMenu", 85, nullptr },
    { "KelEmptyView", 86, nullptr },
    { "KelFrameView", 0, "KelShell" },
    { "KelFunctionButton", 101, nullptr },
    { "KelFunctionEditor", 103, nullptr },
    { "KelGlueView", 105, nullptr },
    { "KelGrid", 106, nullptr },
    { "KelHelpViewer", 107, nullptr },
    { "KelEnumT<KelHTMLFileExtensionType>", 976, nullptr },
    { "KelEnumT<KelHTMLHelpCurNavType>", 716, nullptr },
    { "KelEnumT<KelHTMLHelpTabPos>", 719, nullptr },
    { "KelHTMLHelpViewer", 667, nullptr },
    { "KelHTMLPropertyObject", 731, nullptr },
    { "KelIconDecoration", 109, nullptr },
    { "KelIconView", 110, nullptr },
    { "KelImageList", 111, nullptr },
    { "KelImageListView", 112, nullptr },
    { "KelImgLstChooser", 113, nullptr },
    { "KelImgLstSelector", 114, nullptr },
    { "KelJavaControllerView", 119, nullptr },
    { "KelListbox", 121, nullptr },
    { "KelListController", 355, nullptr },
    { "KelLumToColorMapper", 124, nullptr },
    { "KelMapProbeToEdit", 134, nullptr },
    { "KelMDIChildView", 0, "KelShell" },
    { "KelMDIFrameView", 0, "KelShell" },
    { "KelMenu", 139, nullptr },
    { "KelMenuBar", 140, nullptr },
    { "KelMenuBox", 141, nullptr },
    { "KelMenuBoxSeq", 142, nullptr },
    { "KelMenuButton", 143, nullptr },
    { "KelMenuCheck", 144, nullptr },
    { "KelMenuContainer", 145, nullptr },
    { "KelMenuDecoration", 146, nullptr },
    { "KelMenuItem", 147, nullptr },
    { "KelMenuItems", 148, nullptr },
    { "KelMenuObjectButton", 149, nullptr },
    { "KelMenuRegValue", 150, nullptr },
    { "KelMenuSeparator", 151, nullptr },
    { "KelMenuSepView", 152, nullptr },
    { "KelMenuValue", 153, nullptr },
    { "KelMenuView", 154, nullptr },
    { "KelMessageView", 156, nullptr },
    { "KelMFCController", 157, nullptr },
    { "KelMiniFrameView", 0, "KelShell" },
    { "KelMLI", 158, nullptr },
    { "KelMultiDocFrame", 160, nullptr },
    { "KelMultiMediaHelpViewer", 161, nullptr },
    { "KelNumericEditor", 166, nullptr },
    { "KelNumericEditorTypeIn", 167, nullptr },
    { "KelNumericRangeView", 168, nullptr },
    { "KelObjectButton", 171, nullptr },
    { "KelObjectButtonMenuView", 172, nullptr },
    { "KelObjectEditor", 174, nullptr },
    { "KelObjectList", 175, nullptr },
    { "KelObjectTabControl", 177, nullptr },
    { "KelObjectView", 178, nullptr },
    { "KelOcxController", 180, nullptr },
    { "KelOleControl", 185, nullptr },
    { "KelOleObject", 186, nullptr },
    { "KelOneShot", 187, nullptr },
    { "KelOwnerDrawListbox", 190, nullptr },
    { "KelOwnerDrawRow", 191, nullptr },
    { "KelPaneHandle", 192, nullptr },
    { "KelPaneHandleState", 193, nullptr },
    { "KelPictureButton", 196, nullptr },
    { "KelPopUp", 197, nullptr },
    { "KelProbeToEditPropertyObject", 202, nullptr },
    { "KelProgressCtrl", 204, nullptr },
    { "KelPropertyListView", 94, nullptr },
    { "KelPropertyNode", 0, "KelObject" },
    { "KelProportionalBox", 207, nullptr },
    { "KelPushButton", 209, nullptr },
    { "KelEnumT<KelPushButtonStyle>", 4970, nullptr },
    { "KelRearrangePopup", 214, nullptr },
    { "KelScrollView", 219, nullptr },
    { "KelShell", 220, nullptr },
    { "KelSignalBitmapButton", 682, nullptr },
    { "KelSignalButton", 671, nullptr },
    { "KelSignalMenuButton", 672, nullptr },
    { "KelSignalMenuButtonView", 673, nullptr },
    { "KelSingleDocFrame", 224, nullptr },
    { "KelSizePropertyObject", 225, nullptr },
    { "KelSliderCtrl", 226, nullptr },
    { "KelSpinButtonCtrl", 227, nullptr },
    { "KelStatusBar", 228, nullptr },
    { "KelStretchDecoration", 231, nullptr },
    { "KelStringType", 233, nullptr },
    { "KelStyle", 0, "KelObject" },
    { "KelTabCtrl", 234, nullptr },
    { "KelTabPropObject", 235, nullptr },
    { "KelTempBar", 237, nullptr },
    { "KelTextEditorView", 238, nullptr },
    { "KelTextView", 239, nullptr },
    { "KelTreeCtrl", 243, nullptr },
    { "KelUserView", 250, nullptr },
    { "KelValueButton", 252, nullptr },
    { "KelView", 253, nullptr },
    { "KelViewObj", 254, nullptr },
    { "KelViewStack", 255, nullptr },
    { "KelWinHelpViewer", 257, nullptr },
    { "KelWrapper", 258, nullptr },
    { "KelEnumT<KelWrapperCondition>", 4966, nullptr },
};

// "KelEnumT<KelHTMLHelpTabPos>" is registered as "KelHTMLHelpTabPos".
std::string registeredName(const std::string& name)
{
    // The prefix is 9 characters long and the closing bracket one more.
    // "KelEnumT<KelHTMLHelpTabPos>" has 27 characters, so substr(9, 17) leaves
    // "KelHTMLHelpTabPos". A name without the prefix comes back as it went in.
    const std::string enumPrefix = "KelEnumT<";
    if (name.compare(0, enumPrefix.size(), enumPrefix) == 0)
        return name.substr(enumPrefix.size(), name.size() - enumPrefix.size() - 1);
    return name;
}

// Writes a name the way the Itanium C++ ABI mangles an identifier, with its length in front:
// "KelBox" becomes "6KelBox".
std::string lengthName(const std::string& name)
{
    return std::to_string(name.size()) + name;
}

// The handle's table of virtual operations, as the library exports it.
std::string handleTableSymbol(const std::string& name)
{
    // A changed name marks an enumeration, whose handle argument is itself a template and needs
    // its own closing E. "KelBox" gives "_ZTV6KelRefI6KelBoxE", and "KelEnumT<KelHTMLHelpTabPos>"
    // gives "_ZTV6KelRefI8KelEnumTI17KelHTMLHelpTabPosEE". This ties the test to compilers that
    // follow the Itanium ABI.
    const std::string registered = registeredName(name);
    const std::string argument = registered != name ? "8KelEnumTI" + lengthName(registered) + "E" : lengthName(name);
    return "_ZTV6KelRefI" + argument + "E";
}

const ListedClass* listed(const std::string& registered)
{
    // The comparison is made on registered names, so an enumeration is found by the bare name its
    // meta object reports. Null tells the caller that the list has no such class.
    for (const ListedClass& c : kClassList) {
        if (registeredName(c.name) == registered)
            return &c;
    }
    return nullptr;
}

// An object of the object layer goes with its last handle, an enumerated
// value (which counts nothing) by delete.
void dispose(KelProbeObject* created)
{
    // The object arrives from createFromName without a handle. The local KelRef becomes its one
    // holder and ends it on leaving the block, so a delete after it would free the object twice;
    // hence the return.
    if (auto* object = dynamic_cast<KelObject*>(created)) {
        KelRef<KelObject> last(object);
        return;
    }
    delete created;
}

} // namespace

TEST(ViewsLibraryClasses, EachListedClassThatExistsIsRegisteredCreatableAndHasItsHandle)
{
    // RTLD_NOLOAD loads nothing: it gives a handle just when the library is already in the
    // process, so the symbols looked up are those of the copy whose registrations ran. It still
    // raises the library's use count, which the dlclose at the end of the test gives back.
    void* library = dlopen(VIEWS_LIBRARY_PATH, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    for (const ListedClass& c : kClassList) {
        SCOPED_TRACE(c.name);
        const bool handleExported = dlsym(library, handleTableSymbol(c.name).c_str()) != nullptr;
        if (c.answeringBase) {
            EXPECT_EQ(KelMetaObject::getMetaObject(KelAtom(c.name), true), nullptr) << "no registration of its own";
            continue;
        }
        const KelAtom name(registeredName(c.name).c_str());
        KelMetaObject* meta = KelMetaObject::getMetaObject(name, true);
        // A listed class that has no registration is passed over, provided that no handle is
        // exported for it either. This lets the list name classes ahead of their code without
        // failing the walk.
        if (!meta) {
            EXPECT_FALSE(handleExported) << "a handle without its class's registration";
            continue;
        }
        EXPECT_TRUE(handleExported);
        EXPECT_STREQ(meta->moduleName(), kelViewsModuleName);
        EXPECT_EQ(meta->getClassId(), c.id);
        KelProbeObject* created = KelMetaObject::createFromName(name, nullptr);
        ASSERT_NE(created, nullptr) << "creatable by name";
        // Comparing the meta object pointers shows that the new object reports its own class. A
        // class that forgot to override the query would answer with its base's meta object and
        // fail here.
        EXPECT_EQ(created->kelGetMetaObject(), meta);
        dispose(created);
    }
    dlclose(library);
}

TEST(ViewsLibraryClasses, EveryRegistrationOfTheLibraryIsAListedClass)
{
    // Counted so that the test cannot pass on a registry in which no entry carries the library's
    // module name.
    int registered = 0;
    KelMetaObjectIterator registry;
    // The step to the next entry stands in the loop header, so the continue for another library's
    // class still moves on.
    for (KelMetaObject* meta; (meta = registry.getCurrentMetaObject()) != nullptr; registry.next()) {
        // An entry may have no module name, and building a std::string from null is undefined, so
        // null is tested first. The names are compared by content, not by address.
        if (!meta->moduleName() || std::string(meta->moduleName()) != kelViewsModuleName)
            continue;
        SCOPED_TRACE(meta->className().str());
        const ListedClass* c = listed(meta->className().str());
        ASSERT_NE(c, nullptr);
        // A registered class must not at the same time be listed as one that a base answers for.
        EXPECT_EQ(c->answeringBase, nullptr);
        ++registered;
    }
    EXPECT_GT(registered, 0);
}

namespace {

// What one typed handle answered, stored without its type, so that a single plain loop can check
// the handles of many classes.
struct HandleCase {
    std::string name;
    KelMetaObject* emptyHandleMeta;
    bool emptyHandleIsPrimitive;
    bool isNull;
    int valueType;
};

// Runs once for each class type. The handle and the value end with this function, so their answers
// are copied into the result before it returns.
template <class C>
HandleCase caseOf(const char* name)
{
    KelRef<C> empty;
    KelData value;
    empty.getKelData(value);
    return { name, empty.kelGetMetaObject(), empty.isPrimitive(), empty.isNull() && static_cast<C*>(empty) == nullptr,
             static_cast<int>(value.getType()) };
}

} // namespace

TEST(ViewsLibraryHandles, AnEmptyHandleAnswersForItsClass)
{
    std::vector<HandleCase> cases;
// The macro passes the class both as a type and, through #C, as text. That text has to be spelled
// as in kClassList once registeredName has been applied, or the lookup below finds no row.
#define KEL_CASE(C) cases.push_back(caseOf<C>(#C));
    KEL_VIEWS_REF_CLASSES(KEL_CASE)
#undef KEL_CASE
    for (const HandleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ListedClass* entry = listed(registeredName(c.name));
        ASSERT_NE(entry, nullptr) << "a class of the library's list";
        // For "KelFrameView" this is "KelShell"; for "KelEnumT<KelPushButtonStyle>", which has no
        // answering base, it is "KelPushButtonStyle".
        const std::string answering = entry->answeringBase ? entry->answeringBase : registeredName(c.name);
        KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom(answering.c_str()), true);
        ASSERT_NE(meta, nullptr);
        EXPECT_EQ(c.emptyHandleMeta, meta);
        EXPECT_EQ(c.emptyHandleIsPrimitive, meta->isPrimitive()) << "an enumeration's handle answers primitive";
        EXPECT_TRUE(c.isNull);
        EXPECT_EQ(c.valueType, 34) << "an empty handle's value holds no object";
    }
}

namespace {

// A target that logs its end.
class LoggedTarget : public ViewsSampleTarget {
public:
    // Keeps a pointer to the caller's log and writes to it from the destructor, so the log must
    // outlive the target. The test declares the log before its handles, and locals end in reverse
    // order, so B can still write its line when keepB lets go.
    LoggedTarget(const char* name, std::vector<std::string>& log) : ViewsSampleTarget(name), fLog(&log) { }
    ~LoggedTarget() override { fLog->push_back(fName + " released"); }

private:
    std::vector<std::string>* fLog;
};

} // namespace

// The handle holds A's last count: B is counted and the listeners see B
// before A goes.
TEST(ViewsLibraryHandles, MovingAHandleCountsTheNewTargetAndTellsItsListenersBeforeTheOldGoes)
{
    std::vector<std::string> log;
    auto* b = new LoggedTarget("B", log);
    KelRef<ViewsSampleTarget> keepB(b);
    // No other handle holds A, so the moment this one points elsewhere is the moment A ends and
    // writes its line.
    KelRef<ViewsSampleTarget> handle(new LoggedTarget("A", log));
    ViewsChangeCounter listener;
    listener.fAction = [&] {
        log.push_back("heard " + handle->fName);
        // The two counts are keepB's and the moved handle's. A count of 1 here would mean that the
        // listeners were called before the handle had taken its share.
        EXPECT_EQ(b->getRefCount(), 2u) << "B is counted before the listeners hear of it";
    };
    listener.listenTo(handle);

    handle = b;
    EXPECT_EQ(log, (std::vector<std::string> { "heard B", "A released" }));
    EXPECT_EQ(b->getRefCount(), 2u);
    // The action is cleared before the listener is taken off, so a call that still reaches the
    // listener finds no action that would read the handle and add to the log.
    listener.fAction = nullptr;
    listener.forget(handle);
}
