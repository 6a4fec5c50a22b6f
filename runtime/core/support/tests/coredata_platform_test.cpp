// What the core's wrappers hand the platform: message-box styles and owners,
// beep sounds, and the version word read as the framework reads it.
#include "kelsystem.hpp"
#include "reportcapture.hpp"
#include "string.hpp"

#include <platform/kernel.hpp>
#include <platform/user.hpp>

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

class CoreMessageBoxes : public ::testing::Test {
protected:
    void SetUp() override { twResetMessageBoxes(); }
    void TearDown() override { twResetMessageBoxes(); }
};

} // namespace

TEST_F(CoreMessageBoxes, StyleOwnerAndAnswerReachThePlatform)
{
    const long owner = 0x4321;
    struct Case {
        long owner;
        KelMessageBoxType type;
        KelMessageBoxButtons buttons;
        KelMessageBoxModality modality;
        int defaultButton;
        UINT style;
        HWND ownerSeen;
    };
    const HWND given = reinterpret_cast<HWND>(owner);
    const Case cases[] = {
        { 0, kelStopIcon, kelOkButtons, kelApplicationModal, 1, MB_ICONHAND | MB_OK, nullptr },
        { owner, kelExclamationIcon, kelOkButtons, kelSystemModal, 1,
          MB_ICONEXCLAMATION | MB_SYSTEMMODAL, given },
        { owner, kelQuestionIcon, kelYesNoCancelButtons, kelApplicationModal, 2,
          MB_ICONQUESTION | MB_YESNOCANCEL | MB_DEFBUTTON2, given },
        // Task modal drops the owner it was given.
        { owner, kelInformationIcon, kelAbortRetryIgnoreButtons, kelTaskModal, 3,
          MB_ICONASTERISK | MB_ABORTRETRYIGNORE | MB_TASKMODAL | MB_DEFBUTTON3, nullptr },
        // Default buttons other than 2 and 3 leave the first.
        { owner, kelNoIcon, kelRetryCancelButtons, kelApplicationModal, 7, MB_RETRYCANCEL, given },
        { owner, kelNoIcon, kelYesNoButtons, kelApplicationModal, 0, MB_YESNO, given },
    };
    for (const Case& c : cases) {
        twResetMessageBoxes();
        kelMessageBox(c.owner, c.type, c.buttons, c.modality, "text", "caption", c.defaultButton);
        auto boxes = twLastMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].style, c.style) << std::hex << c.style;
        EXPECT_EQ(boxes[0].owner, c.ownerSeen);
        EXPECT_EQ(boxes[0].text, "text");
        EXPECT_EQ(boxes[0].caption, "caption");
    }
}

TEST_F(CoreMessageBoxes, TheAnswerComesBackUnchanged)
{
    twScriptMessageBoxAnswers({ IDNO, IDRETRY });
    EXPECT_EQ(kelMessageBox(0, kelQuestionIcon, kelYesNoButtons, kelTaskModal, "?", "t", 1), kelResponseNo);
    EXPECT_EQ(kelMessageBox(0, kelStopIcon, kelRetryCancelButtons, kelTaskModal, "!", "t", 1),
              kelResponseRetry);
    EXPECT_EQ(kelMessageBox(0, kelStopIcon, kelOkCancelButtons, kelTaskModal, "!", "t", 2),
              kelResponseCancel);
}

TEST_F(CoreMessageBoxes, BeepsPlayThePlatformSoundOfTheirKind)
{
    const KelBeepType kinds[] = { kelSimpleBeep,   kelAsteriskBeep, kelExclamationBeep,
                                  kelHandBeep,     kelQuestionBeep, kelDefaultBeep,
                                  static_cast<KelBeepType>(42) };
    for (KelBeepType kind : kinds)
        kelBeep(kind);
    const std::vector<UINT> sounds = { 0xFFFFFFFF, MB_ICONASTERISK, MB_ICONEXCLAMATION, MB_ICONHAND,
                                       MB_ICONQUESTION, MB_OK, 0xFFFFFFFF };
    EXPECT_EQ(twLastBeeps(), sounds);
}

TEST(CoreVersionQueries, VersionWordsReadAsTheFrameworkReadsThem)
{
    struct Case {
        unsigned long word;
        KelOSVersion os;
        unsigned short version;
        unsigned long build;
        bool newShell;
        const char* text;
    };
    const Case cases[] = {
        { 0x05650004, kelWinNT, 1024, 1381, true, "Microsoft Windows NT 4.0 (Build: 1381)" },
        { 0x04213303, kelWinNT, 819, 1057, false, "Microsoft Windows NT 3.51 (Build: 1057)" },
        { 0x83B60004, kelWin95, 1024, 950, true, "Microsoft Windows 95 4.0 (Build: 950)" },
        { 0x80005F03, kelWin32s, 863, 0, false, "Microsoft Win32s 3.95 (Build: 0)" },
    };
    for (const Case& c : cases) {
        unsigned short version = 0;
        unsigned long build = 0;
        EXPECT_EQ(kelOsVersionOf(c.word, version, build), c.os) << std::hex << c.word;
        EXPECT_EQ(version, c.version) << std::hex << c.word;
        EXPECT_EQ(build, c.build) << std::hex << c.word;
        EXPECT_EQ(kelIsWin95InterfaceOf(c.word), c.newShell) << std::hex << c.word;
        KelString text;
        kelOsVersionStringOf(c.word, text);
        EXPECT_STREQ(static_cast<const char*>(text), c.text);
    }
    // The platform answers NT 4.0: the new shell, not the Windows 95 family.
    EXPECT_TRUE(kelIsWinnt());
    EXPECT_TRUE(kelIsWin95Interface());
    EXPECT_FALSE(kelIsWin95());
    EXPECT_FALSE(kelIsWin32s());
    EXPECT_FALSE(kelIsWin16());
}

TEST(CoreLinkCheck, OnlyTheFlavoursOwnNameIsExported)
{
    void* self = dlopen(nullptr, RTLD_NOW);
    ASSERT_NE(self, nullptr);
    const char* debugName = "kel_Please_Link_To_Debug_Tarnwick_Library";
    const char* releaseName = "kel_Please_Link_To_Release_Tarnwick_Library";
    EXPECT_NE(dlsym(self, kDebugFlavour ? debugName : releaseName), nullptr);
    EXPECT_EQ(dlsym(self, kDebugFlavour ? releaseName : debugName), nullptr);
    dlclose(self);
}
