// Loading and unloading the extension: its record in the core's list of
// framework libraries made before its classes register, its classes
// recording the library's own instance, everything gone again at unload,
// and a load the class library refuses leaving neither record nor class.
#include "library/javaentry.hpp"

#include <dll.hpp>
#include <kelclass.hpp>
#include <metaobj.hpp>
#include <string.hpp>

#include <platform/afx_module.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// What the load probe saw, by key.
std::map<std::string, std::string> probe(const char* mode, const char* className)
{
    std::map<std::string, std::string> seen;
    const std::string command = std::string("'") + JAVA_LOAD_PROBE_PATH + "' '" + JAVA_EXTENSION_PATH + "' JAVABLD "
        + className + " " + mode + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> output(popen(command.c_str(), "r"), &pclose);
    if (!output)
        return seen;
    char line[512];
    while (std::fgets(line, sizeof line, output.get())) {
        std::string text(line);
        const std::size_t blank = text.find(' ');
        if (blank != std::string::npos)
            seen[text.substr(0, blank)] = text.substr(blank + 1, text.find_last_not_of("\n") - blank);
    }
    return seen;
}

long javaRecordsOf(void* module)
{
    long count = 0;
    for (KelDynLinkLibraryIterator it; !it.isDone(); it.next()) {
        KelDynLinkLibrary* library = it.getCurrentDLL();
        if (library->isInstance(module) && std::string(static_cast<const char*>(library->name())) == "JAVABLD")
            ++count;
    }
    return count;
}

bool joinedChain(HMODULE module)
{
    for (const CDynLinkLibrary* library = AfxGetAppModuleState()->m_libraryList; library; library = library->m_pNextDLL) {
        if (library->m_hModule == module)
            return true;
    }
    return false;
}

BOOL refuseModule(AFX_EXTENSION_MODULE&, HMODULE)
{
    return FALSE;
}

// A module of the test's own making: what registers while its state is
// current records its handle, as the library's classes record the library.
class PretendModule {
public:
    PretendModule()
    {
        fState.m_hCurrentInstanceHandle = handle();
        fState.m_hCurrentResourceHandle = handle();
    }

    HMODULE handle() { return reinterpret_cast<HMODULE>(&fAnchor); }

    // A class registered under the module name while the module is current.
    std::unique_ptr<KelRTMetaObject> registerClass(const char* name, const char* moduleName)
    {
        AFX_MAINTAIN_STATE current(&fState);
        return std::make_unique<KelRTMetaObject>(KelAtom(name), moduleName, KelMetaObject::kelMetaClass, 4, nullptr,
                                                 nullptr, nullptr, false);
    }

private:
    AFX_MODULE_STATE fState;
    char fAnchor { 0 };
};

bool registered(const KelRTMetaObject& meta)
{
    return KelMetaObject::getMetaObject(const_cast<KelRTMetaObject&>(meta).className(), true)
        == kelAsMetaObject(const_cast<KelRTMetaObject&>(meta));
}

} // namespace

TEST(JavaExtensionLoading, RecordsItselfForItsClassesAndLeavesNothingWhenUnloaded)
{
    std::map<std::string, std::string> seen = probe("load", "KelJavaButtonView");
    EXPECT_EQ(seen["record-before"], "0");
    EXPECT_EQ(seen["record"], "1") << "one JAVABLD record with the library's instance";
    EXPECT_EQ(seen["registration"], "library") << "the class records the library's own instance";
    EXPECT_EQ(seen["module"], "JAVABLD");
    EXPECT_EQ(seen["unloaded"], "yes");
    EXPECT_EQ(seen["record-after"], "0");
    EXPECT_EQ(seen["class-after"], "gone");
}

// The probe takes a class's name first: the library's registration of it
// shows a clash message, and while that box is up the record is there.
TEST(JavaExtensionLoading, TheRecordExistsWhileItsClassesRegister)
{
    std::map<std::string, std::string> seen = probe("clash", "KelJavaButton");
    EXPECT_EQ(seen["record-during-registration"], "1");
}

TEST(JavaExtensionLoading, ARefusedLoadLeavesNoRecordAndNoClass)
{
    PretendModule module;
    kel::java::recordLibrary(module.handle());
    std::unique_ptr<KelRTMetaObject> javaClass = module.registerClass("JavaPretendClass", "JAVABLD");
    std::unique_ptr<KelRTMetaObject> otherModule = module.registerClass("JavaPretendOther", "PRETEND");
    PretendModule otherLibrary;
    kel::java::recordLibrary(otherLibrary.handle());
    std::unique_ptr<KelRTMetaObject> otherLibraryClass = otherLibrary.registerClass("JavaPretendElsewhere", "JAVABLD");
    ASSERT_EQ(javaRecordsOf(module.handle()), 1);
    ASSERT_TRUE(registered(*javaClass));

    AFX_EXTENSION_MODULE extension;
    EXPECT_FALSE(kel::java::joinClassLibrary(module.handle(), extension, &refuseModule));
    EXPECT_EQ(javaRecordsOf(module.handle()), 0);
    EXPECT_FALSE(registered(*javaClass)) << "a class of the failed library";
    EXPECT_TRUE(registered(*otherModule)) << "a class of another module name stays";
    EXPECT_TRUE(registered(*otherLibraryClass)) << "a class of another library stays";
    EXPECT_EQ(javaRecordsOf(otherLibrary.handle()), 1);
    EXPECT_FALSE(joinedChain(module.handle()));

    EXPECT_TRUE(kel::java::joinClassLibrary(otherLibrary.handle(), extension));
    EXPECT_EQ(javaRecordsOf(otherLibrary.handle()), 1);
    EXPECT_TRUE(registered(*otherLibraryClass));
    EXPECT_TRUE(joinedChain(otherLibrary.handle()));
    kel::java::leaveClassLibrary(extension);
    EXPECT_FALSE(joinedChain(otherLibrary.handle()));
    kel::java::forgetLibrary(otherLibrary.handle());
}
