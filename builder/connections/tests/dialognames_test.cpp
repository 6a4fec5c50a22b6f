// Dialogs and menus of a project written before 2.9 get their kind's
// prefix when it opens; names that hold it already, and projects of other
// versions, keep theirs.
#include "tests/fixtures/projfixtures.hpp"

#include "classes/classel.hpp"
#include "connections/dialogel.hpp"

#include <framewk.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace projtesting;

namespace {

// Joins the element names in list order, so one string comparison checks both the names and their
// order. Main followed by Bar gives "Main | Bar", a null entry shows as "?", and an empty list
// gives "".
std::string connectionNames(KelClassEl& cls)
{
    std::string all;
    for (long i = 0; i < cls.fConnections.length(); ++i) {
        KelProjectElement* element = cls.fConnections[i];
        all += (all.empty() ? "" : " | ") + std::string(element ? element->elementName().str() : "?");
    }
    return all;
}

class DialogNames : public ::testing::Test {
protected:
    // The recorded message boxes outlive a test, so they are cleared on both sides of it; the
    // check for no boxes then sees this test's alone.
    DialogNames() { twResetMessageBoxes(); }
    ~DialogNames() override
    {
        twResetMessageBoxes();
        // This flag is static, so a value left set would reach the next test.
        KelFramework::fFileNeedsSaving = false;
    }

    // A class with a dialog and a menu named the old way, a Java dialog,
    // a dialog whose prefixed name another dialog of the class has taken,
    // that other one, and one whose name holds the prefix inside.
    void defineClass()
    {
        // Built anew for every case, because opening a project renames the elements in place.
        fTypes = new ListAdapter("Type Adapter", "Types List");
        fScope.project().addProjInfoAdp(fTypes);
        fOrder = new KelClassEl(KelAtom("Order"), false);
        fOrder->superClass(KelAtom("KelObject"));
        fTypes->fElements.add(fOrder);
        add(new KelDialogEl(KelAtom("Main"), fOrder, false));
        add(new KelMenuEl(KelAtom("Bar"), fOrder));
        add(new KelJavaDialogEl(KelAtom("Applet"), fOrder, false));
        add(new KelDialogEl(KelAtom("Entry"), fOrder, false));
        // Added after "Entry", so the name is taken only if the renaming looks at the whole class
        // and not just at earlier elements.
        add(new KelDialogEl(KelAtom("MFC Entry"), fOrder, false));
        add(new KelDialogEl(KelAtom("Old MFC Form"), fOrder, false));
    }
    void add(KelProjectElement* made)
    {
        KelRef<KelProjectElement> element = made;
        fOrder->fConnections.add(element);
        // The table behind this reference belongs to the caller, and the unique_ptr frees it. The
        // view is stored under the name the element has now, before any prefix.
        std::unique_ptr<KelTable> descriptor(&element->getProperties(false));
        fOrder->storeView(element->elementName(), *descriptor);
    }
    void open(short major, short minor)
    {
        auto* root = new KelTable(4);
        auto* version = new KelTable(4);
        version->set(KelAtom("Major"), KelData(major));
        version->set(KelAtom("Minor"), KelData(minor));
        root->set(KelAtom("Version"), KelData(version));
        // The key must be the adapter's own list name, given to it in defineClass.
        root->set(KelAtom("Types List"), KelData(new KelTable(4)));
        fScope.project().openProject(*root);
    }
    void close()
    {
        // The project is closed while the adapter is still registered; then the references go, so
        // the next case starts from nothing.
        fScope.project().closeProject();
        fScope.project().fProjInfoList.removeAll();
        fTypes = nullptr;
        fOrder = nullptr;
    }

    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
    KelRef<KelClassEl> fOrder;
};

} // namespace

TEST_F(DialogNames, ProjectsFrom2_0To2_8GetPrefixedDialogNames)
{
    const std::string old = "Main | Bar | Applet | Entry | MFC Entry | Old MFC Form";
    // "Entry" would become "MFC Entry", which the fifth element holds, so it gets "MFC Entry1".
    // "Old MFC Form" stays because it holds the prefix, though not at its start.
    const std::string renamed = "MFC Main | MFC Bar | Java Applet | MFC Entry1 | MFC Entry | Old MFC Form";
    struct Case {
        short major;
        short minor;
        const std::string* names;
    };
    // Both ends of the range are covered. 2.10 shows that the minor number is compared as a whole
    // number: 10 comes after 8, while read as a decimal 2.10 would fall inside the range.
    const Case cases[] = {
        { 1, 9, &old }, { 2, 0, &renamed }, { 2, 5, &renamed }, { 2, 8, &renamed }, { 2, 9, &old }, { 2, 10, &old },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        defineClass();
        open(c.major, c.minor);
        EXPECT_EQ(connectionNames(*fOrder), *c.names);
        EXPECT_FALSE(static_cast<bool>(KelFramework::fFileNeedsSaving)) << "the open leaves nothing to save";
        EXPECT_TRUE(twLastMessageBoxes().empty());
        close();
    }
}
