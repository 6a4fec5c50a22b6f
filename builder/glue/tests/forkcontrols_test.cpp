// Every dialog the builder's fork describes, built headless from its
// description: each control a dialog names must be a view its data type
// describes, so building shows no view-creation error.
#include "tests/fixtures/forkviews.hpp"

#include <btabin.hpp>
#include <dll.hpp>
#include <kelclass.hpp>
#include <metaobj.hpp>
#include <table.hpp>
#include <view.hpp>

#include <platform/kernel.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

extern "C" int _kelForceTWBUILDER;

namespace {

KelTable storedBase()
{
    KelTable base(4, false, false);
    KelBinTabIn reader;
    reader.readFromResFork(base, "KEL_BASE_TABLE", twModuleFromAddress(&_kelForceTWBUILDER),
                           "KEL_KEL_BUILDER_RESOURCE_FORK");
    return base;
}

// What no fork describes yet: a tree and an editor over any object (on
// the object class they would become every class's default view), a view
// class not built yet, a manager class the fork does not describe, and a
// cursor's picture (cursors have no view).
const std::set<std::string> kNotYetDescribed = {
    "KelCursorEl view MFC Picker Cursor View: Unable to find view Icon View for type KelCursor",
    "KelAdapterTool view MFC Options: Unable to find view Tree Control for type KelObject",
    "KelAdapterTool view MFC Options: Unable to find view Embedded View for type KelObject",
    "KelConnectionEl view MFC Detail View: View: KelConnectionTree not found!",
    "KelCustomizeTool view MFC Save View: Unable to find view Embedded View for type KelMenuMgr",
};

bool isDialog(KelTable& view)
{
    const std::string constructor = forkviews::text(view, "Constructor");
    return constructor == "KelEmbeddedView";
}

} // namespace

TEST(BuilderForkDialogs, EveryDialogBuildsWithoutAViewCreationError)
{
    KelTable base = storedBase();
    KelTable* types = forkviews::entry(&base, "Types List");
    ASSERT_NE(types, nullptr);
    std::vector<std::string> failures;
    int built = 0;
    for (long i = 0; i < types->getLength(); ++i) {
        const std::string className = types->getAtomFromIndex(i).str();
        KelTable* views = forkviews::views(className);
        if (!views)
            continue;
        for (long v = 0; v < views->getLength(); ++v) {
            const KelAtom name = views->getAtomFromIndex(v);
            KelData value = views->get(v);
            if (value.getType() != kelTableType || !isDialog(*static_cast<KelTable*>(value)))
                continue;
            twResetMessageBoxes();
            KelProbeObject* made = nullptr;
            KelMetaObject::createComposedViewFromName(made, KelAtom(className.c_str()), name, kelMFCDialogType,
                                                      kelViewInteractorType);
            KelRef<KelView> held(dynamic_cast<KelView*>(made));
            ++built;
            for (const TwMessageBoxRecord& box : twLastMessageBoxes()) {
                const std::string failure = className + " view " + name.str() + ": " + box.text;
                if (!kNotYetDescribed.count(failure))
                    failures.push_back(failure);
            }
        }
    }
    twResetMessageBoxes();
    EXPECT_GT(built, 0);
    std::string all;
    for (const std::string& failure : failures)
        all += failure + "\n";
    EXPECT_TRUE(failures.empty()) << all;
}
