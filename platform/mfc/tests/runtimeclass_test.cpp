// Run-time classes: the class chain, creation by name, and a class found by
// name in an extension library through the module states and the library
// chain, as the framework's controllers search for one.
#include "../../user/tests/wintest.hpp"

#include <platform/afx_module.hpp>
#include <platform/afx_wnd.hpp>

#include <cstring>

// Classes of the test program, listed in its module state (the
// application's) when it starts.
class TwProgramWindow : public CWnd {
    DECLARE_DYNCREATE(TwProgramWindow)
};
IMPLEMENT_DYNCREATE(TwProgramWindow, CWnd)

class TwNotCreatable : public CWnd {
    DECLARE_DYNAMIC(TwNotCreatable)
};
IMPLEMENT_DYNAMIC(TwNotCreatable, CWnd)

namespace {

// The classes of the module state, then those of every library of the
// chain, each walk under the run-time-class lock.
CRuntimeClass* findClass(const char* name)
{
    CRuntimeClass* found = nullptr;
    AfxLockGlobals(CRIT_RUNTIMECLASSLIST);
    for (CRuntimeClass* c = AfxGetModuleState()->m_classList; c && !found; c = c->m_pNextClass) {
        if (std::strcmp(c->m_lpszClassName, name) == 0)
            found = c;
    }
    AfxUnlockGlobals(CRIT_RUNTIMECLASSLIST);
    if (found)
        return found;
    AfxLockGlobals(CRIT_RUNTIMECLASSLIST);
    for (CDynLinkLibrary* library = AfxGetAppModuleState()->m_libraryList; library && !found;
         library = library->m_pNextDLL) {
        for (CRuntimeClass* c = library->m_classList; c && !found; c = c->m_pNextClass) {
            if (std::strcmp(c->m_lpszClassName, name) == 0)
                found = c;
        }
    }
    AfxUnlockGlobals(CRIT_RUNTIMECLASSLIST);
    return found;
}

using RuntimeClasses = WindowTest;

} // namespace

TEST_F(RuntimeClasses, ClassesKnowTheirBasesAndWhichCanBeMadeByName)
{
    struct Case {
        const char* name;
        bool creatable;
    };
    const Case cases[] = { { "TwProgramWindow", true }, { "TwNotCreatable", false } };
    for (const Case& c : cases) {
        CRuntimeClass* found = findClass(c.name);
        ASSERT_NE(found, nullptr) << c.name << " joined the program's module state";
        EXPECT_TRUE(found->IsDerivedFrom(RUNTIME_CLASS(CWnd))) << c.name;
        EXPECT_TRUE(found->IsDerivedFrom(RUNTIME_CLASS(CObject))) << c.name;
        EXPECT_FALSE(found->IsDerivedFrom(RUNTIME_CLASS(CDC))) << c.name;
        CObject* made = found->CreateObject();
        EXPECT_EQ(made != nullptr, c.creatable) << c.name;
        if (made) {
            EXPECT_TRUE(made->IsKindOf(found));
            EXPECT_EQ(made->GetRuntimeClass(), found);
        }
        delete made;
    }
    EXPECT_EQ(findClass("CWnd"), nullptr) << "the platform's own classes are not listed";
    EXPECT_EQ(findClass("TwExtensionWindow"), nullptr) << "the library is not loaded yet";
}

TEST_F(RuntimeClasses, AClassOfAnExtensionLibraryIsMadeByName)
{
    HMODULE library = LoadLibrary(TW_MFC_EXTENSION_PATH);
    ASSERT_NE(library, nullptr);
    CRuntimeClass* found = findClass("TwExtensionWindow");
    ASSERT_NE(found, nullptr) << "found through the library chain of the application's module state";
    EXPECT_TRUE(found->IsDerivedFrom(RUNTIME_CLASS(CWnd)));
    EXPECT_EQ(twModuleFromAddress(found), library) << "the class lives in the library";
    {
        CObject* made = found->CreateObject();
        ASSERT_NE(made, nullptr);
        ASSERT_TRUE(made->IsKindOf(RUNTIME_CLASS(CWnd)));
        auto* wnd = static_cast<CWnd*>(made);
        ASSERT_TRUE(wnd->CreateEx(0, nullptr, "made by name", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        EXPECT_EQ(wnd->SendMessage(WM_USER + 7), 4711) << "its own message map answers";
        delete made;
    }
    FreeLibrary(library);
    EXPECT_EQ(findClass("TwExtensionWindow"), nullptr) << "the library left the chain when it went";
}
