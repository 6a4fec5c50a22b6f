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

// What no fork describes yet: nothing now.
const std::set<std::string> kNotYetDescribed = {};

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

namespace {

// The view `name` of the class or of the nearest superclass describing it.
KelTable* inheritedView(const std::string& className, const std::string& name)
{
    for (KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom(className.c_str()), false); meta;
         meta = meta->getSuperClassMO())
        if (KelTable* view = forkviews::entry(forkviews::views(meta->className().str()), name.c_str()))
            return view;
    return nullptr;
}

// The managers' own dialogs that no fork describes yet ("KelObject Editor"
// is the framework's editor of any object).
const std::set<std::string> kDialogsNotYetBuilt = { "Type Manager View", "Menubar Manager View" };

// What keeps a bound control of a dialog from following its member at run
// time, which building the dialog without an object does not show.
void checkControls(KelTable& described, const std::string& where, std::vector<std::string>& faults)
{
    forkviews::forEachChild(described, [&](KelTable& child) {
        const std::string interactor = forkviews::text(child, "Interactor Name");
        const std::string field = forkviews::text(child, "Field Name");
        const std::string control = where + ": " + interactor + " on " + field;
        // The bridge resolves the path's last link as the member itself.
        KelData path;
        if (!field.empty() && child.get(KelAtom("Path"), path) && path.getType() == kelSeqType) {
            auto* links = static_cast<KelTypedSeq*>(path);
            if (links->getLength() == 0 || KelAtom(links->get(links->getLength() - 1)).str() != field)
                faults.push_back(control + ": its path does not end in its member");
        }
        // A deck turns its cards only through a mapper editor.
        if (interactor == "Deck" && forkviews::text(child, "Editor Name") != "KelOVMapEditor")
            faults.push_back(control + ": a deck edited by " + forkviews::text(child, "Editor Name"));
        // The embedded view adds the dialog prefix itself.
        const std::string dialog = forkviews::text(child, "Dialog Name");
        if (interactor == "Embedded View" && !dialog.empty()) {
            if (dialog.rfind("MFC ", 0) == 0)
                faults.push_back(control + ": names the dialog " + dialog + " with its prefix");
            else if (dialog != "KelObject Editor" && !kDialogsNotYetBuilt.count(dialog) &&
                     !inheritedView(forkviews::text(child, "Data Type"), "MFC " + dialog))
                faults.push_back(control + ": no dialog MFC " + dialog);
        }
        checkControls(child, where, faults);
    });
}

// A view's mappings that call `setRoot` without handing it the object.
void checkRootArguments(KelTable& view, const std::string& where, std::vector<std::string>& faults)
{
    KelTable* mapper = forkviews::entry(forkviews::entry(&view, "Local Descriptor"), "KelObjectViewMapper");
    KelData children;
    if (!mapper || !mapper->get(KelAtom("KelMapChildren"), children) || children.getType() != kelSeqType)
        return;
    auto* mappings = static_cast<KelTypedSeq*>(children);
    for (long i = 0; i < mappings->getLength(); ++i) {
        KelData each = mappings->get(i);
        if (each.getType() != kelTableType)
            continue;
        auto& mapping = *static_cast<KelTable*>(each);
        KelTable* right = forkviews::entry(&mapping, "RightSide");
        if (!right || forkviews::text(*right, "TypeElement Name") != "setRoot")
            continue;
        KelData parameters;
        if (!mapping.get(KelAtom("kelParameterList"), parameters) || parameters.getType() != kelSeqType ||
            static_cast<KelTypedSeq*>(parameters)->getLength() == 0)
            faults.push_back(where + ": setRoot is called with no argument");
    }
}

} // namespace

TEST(BuilderForkDialogs, EveryBoundControlFollowsItsMember)
{
    KelTable base = storedBase();
    KelTable* types = forkviews::entry(&base, "Types List");
    ASSERT_NE(types, nullptr);
    std::vector<std::string> faults;
    int dialogs = 0;
    for (long i = 0; i < types->getLength(); ++i) {
        const std::string className = types->getAtomFromIndex(i).str();
        KelTable* views = forkviews::views(className);
        for (long v = 0; views && v < views->getLength(); ++v) {
            KelData value = views->get(v);
            if (value.getType() != kelTableType)
                continue;
            auto& view = *static_cast<KelTable*>(value);
            const std::string where = className + " view " + views->getAtomFromIndex(v).str();
            checkRootArguments(view, where, faults);
            if (isDialog(view))
                ++dialogs;
            // A menu keeps its entries in its own descriptor, a dialog in
            // its parent descriptor.
            for (const char* part : { "Parent Descriptor", "Local Descriptor" })
                if (KelTable* content = forkviews::entry(&view, part))
                    checkControls(*content, where, faults);
        }
    }
    EXPECT_GT(dialogs, 0);
    std::string all;
    for (const std::string& fault : faults)
        all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}
