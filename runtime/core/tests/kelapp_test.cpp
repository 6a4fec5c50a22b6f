// The application as the core sees it: the KEL part of the application
// object, quitting, and the web root with and without "KEL_WWW_ROOT".
#include "filepath.hpp"
#include "hookscope.hpp"
#include "kelapp.hpp"
#include "kelcoredata.hpp"

#include <platform/afx_module.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Compared by address in the first test, to show that the state came from the application's
// getModuleState() and not from AfxGetAppModuleState().
AFX_MODULE_STATE gAppState;

// Both bases sit in one object, so KELp() has to find the KEL part from the registered
// application; a CWinApp without that part leaves it null.
class FrameworkApp : public KEL, public CWinApp {
public:
    AFX_MODULE_STATE* getModuleState() override { return &gAppState; }
};

bool simulating() { return true; }

// The web root is read once per process: each case runs in a new one.
void expectWebRoot(const char* variable, const char* launchPath, const std::string& expected)
{
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    // The block runs in a child process, which the threadsafe style starts by running the test
    // program afresh, so no web root is cached yet and the changes to the environment stay out of
    // the parent. The second read, made after the variable has changed, must still give the first
    // answer; exit code 0 reports that both matched.
    EXPECT_EXIT(
        {
            if (variable)
                setenv("KEL_WWW_ROOT", variable, 1);
            else
                unsetenv("KEL_WWW_ROOT");
            KEL::setLaunchPath(KelFilePath(launchPath));
            std::string first(static_cast<const char*>(kelWWWRootDir()));
            setenv("KEL_WWW_ROOT", "changed later", 1);
            std::string second(static_cast<const char*>(kelWWWRootDir()));
            std::exit(first == expected && second == expected ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << (variable ? std::string(variable).substr(0, 40) : "(unset)");
}

} // namespace

TEST(Application, TheKELPartOfTheApplicationObject)
{
    EXPECT_EQ(KEL::KELp(), nullptr);
    EXPECT_EQ(KEL_GET_MODULE_STATE(), AfxGetAppModuleState());
    EXPECT_EQ(KEL::getHInstance(), AfxGetAppModuleState()->m_hCurrentInstanceHandle);
    {
        // Gone before the next application object is built, so the two are never alive together.
        CWinApp plain;
        EXPECT_EQ(KEL::KELp(), nullptr);
    }
    FrameworkApp app;
    EXPECT_EQ(KEL::KELp(), static_cast<KEL*>(&app));
    EXPECT_EQ(KEL_GET_MODULE_STATE(), &gAppState);
    // An arbitrary non-null handle that is only compared.
    app.m_hInstance = reinterpret_cast<HINSTANCE>(0x7000);
    EXPECT_EQ(KEL::getHInstance(), app.m_hInstance);
    KEL::setCmdShow(3);
    EXPECT_EQ(app.m_nCmdShow, 3);
    EXPECT_EQ(KEL::getCmdShow(), 3);
}

TEST(Application, QuitIsIgnoredWhileSimulatingAndPostsOnce)
{
    MSG message {};
    {
        // The simulated quit has to come first: once a real quit has gone through, isQuitting()
        // stays true and the checks in this block could not hold.
        SetHookScope builder(&KelCoreData::getisSimulating, &KelCoreData::setisSimulating, simulating);
        KEL::quit(3);
        EXPECT_FALSE(KEL::isQuitting());
        EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
    }

    KEL::quit(4);
    EXPECT_TRUE(KEL::isQuitting());
    // Must neither post again nor replace the exit code: the one message found below carries 4,
    // and the queue is empty after it.
    KEL::quit(5);
    ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 4u);
    EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST(Application, TheWebRootEndsInABackslash)
{
    // The variable decides here, so the launch path can be empty. A missing backslash is added and
    // an existing one is not doubled.
    expectWebRoot("C:\\web", "", "C:\\web\\");
    expectWebRoot("C:\\web\\", "", "C:\\web\\");
    // Far beyond a path buffer of the platform: kept whole.
    std::string longRoot(1000, 'w');
    expectWebRoot(longRoot.c_str(), "", longRoot + "\\");
}

TEST(Application, WithoutTheVariableTheWebRootIsBesideTheLaunchDirectory)
{
    expectWebRoot(nullptr, "C:\\Apps\\Demo\\bin\\", "C:\\Apps\\Demo\\www\\");
    expectWebRoot(nullptr, "C:\\Apps\\Demo\\bin\\demo.exe", "C:\\Apps\\Demo\\www\\");
}
