// The object button: only a press that shows the button down runs (Enter
// and accelerators on an up button do nothing, Space down and up runs
// once), it sends its editor nothing, and a copy edits no object yet.
#include "ranges/tests/parentwindow.hpp"
#include "tests/fixtures/changecounter.hpp"
#include "tests/fixtures/headless.hpp"

#include <objbtn.hpp>

#include <table.hpp>

#include <platform/messages.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ObjectButtons : public ::testing::Test {
protected:
    void SetUp() override
    {
        openHeadless();
        fParent.open(300, 200);
        fButton = new KelObjectButton;
        KelTable instance;
        instance.set(KelAtom("Use Wait Cursor On Execution"), KelData(false));
        KelTable local;
        fButton->setProperties(instance, local, false);
        fParent.insert(fButton, KelRect(10, 10, 60, 40));
        // The object a button of a dialog is bound to; it binds no function
        // here, so a press calls nothing.
        fButton->fObjectEdit.parentObject(fBound);
        fHeard.fAction = [this] { fLog.push_back("sButtonPushed state=" + std::to_string(fButton->fState)); };
        fHeard.listenTo(fButton->sButtonPushed);
    }
    void TearDown() override
    {
        fHeard.forget(fButton->sButtonPushed);
        fParent.close(fButton);
        closeHeadless();
    }
    void key(unsigned long message, unsigned short code)
    {
        KelKeyInfo info;
        info.fMessage = message;
        info.fKey = code;
        fButton->key(info);
    }

    RangeParentWindow fParent;
    KelRef<KelObject> fBound { new KelObject };
    KelObjectButton* fButton { nullptr };
    ViewsChangeCounter fHeard;
    std::vector<std::string> fLog;
};

} // namespace

TEST_F(ObjectButtons, OnlyAPressShownDownRuns)
{
    struct Case {
        const char* name;
        std::vector<std::pair<unsigned long, unsigned short>> keys;
        bool accelerator;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        { "Enter is ignored", { { WM_CHAR, 13 } }, false, {} },
        { "an accelerator is ignored", {}, true, {} },
        { "Space down then up runs once", { { WM_KEYDOWN, 32 }, { WM_KEYDOWN, 32 }, { WM_KEYUP, 32 } }, false,
          { "sButtonPushed state=1" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fLog.clear();
        for (const auto& [message, code] : c.keys)
            key(message, code);
        if (c.accelerator) {
            KelAccSymbol symbol(static_cast<unsigned short>('O'));
            fButton->handleAccelerator(symbol, kelAccDown);
        }
        EXPECT_EQ(fLog, c.log);
        EXPECT_EQ(fButton->fState, kelPushButtonUp);
    }
}

TEST_F(ObjectButtons, ItsValueIsZeroAndACopyEditsNoObject)
{
    EXPECT_EQ(static_cast<long>(fButton->getData()), 0);
    EXPECT_STREQ(static_cast<const char*>(fButton->getPrettyName()), "Picture Button");
    fButton->fObject = KelRef<KelObject>(new KelObject);
    KelObjectButton copy(*fButton);
    EXPECT_FALSE(copy.fObject);
    EXPECT_STREQ(KelObjectButton().getInteractorName().str(), "Object Button");
}
