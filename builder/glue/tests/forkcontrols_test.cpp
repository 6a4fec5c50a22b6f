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

#include <functional>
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

// Each view table of each class the stored base table lists, with its
// class's and its own name.
template <typename Visit>
void forEachForkView(Visit visit)
{
    KelTable base = storedBase();
    KelTable* types = forkviews::entry(&base, "Types List");
    ASSERT_NE(types, nullptr);
    for (long i = 0; i < types->getLength(); ++i) {
        const std::string className = types->getAtomFromIndex(i).str();
        KelTable* views = forkviews::views(className);
        for (long v = 0; views && v < views->getLength(); ++v) {
            KelData value = views->get(v);
            if (value.getType() == kelTableType)
                visit(className, views->getAtomFromIndex(v), *static_cast<KelTable*>(value));
        }
    }
}

std::string lines(const std::vector<std::string>& failures)
{
    std::string all;
    for (const std::string& failure : failures)
        all += failure + "\n";
    return all;
}

} // namespace

TEST(BuilderForkDialogs, EveryDialogBuildsWithoutAViewCreationError)
{
    std::vector<std::string> failures;
    int built = 0;
    forEachForkView([&](const std::string& className, const KelAtom& name, KelTable& view) {
        if (!isDialog(view))
            return;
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
    });
    twResetMessageBoxes();
    EXPECT_GT(built, 0);
    EXPECT_TRUE(failures.empty()) << lines(failures);
}

// A deck builds only its current card and a dialog only what it shows, so
// each control a dialog names is built on its own from its description: a
// control that its data type (or a superclass) does not describe, or
// describes by a view that makes nothing, shows its error here.
TEST(BuilderForkDialogs, EveryNamedControlIsBuiltAsAViewOfItsDataType)
{
    std::vector<std::string> failures;
    int built = 0;
    forEachForkView([&](const std::string& className, const KelAtom& name, KelTable& view) {
        KelTable* content = isDialog(view) ? forkviews::entry(&view, "Parent Descriptor") : nullptr;
        if (!content)
            return;
        const std::string where = className + " view " + name.str();
        std::function<void(KelTable&)> visit = [&](KelTable& child) {
            forkviews::forEachChild(child, visit);
            if (static_cast<long>(child.getOrDefault(KelAtom("KelViewType"), KelData(-1L))) != 2)
                return;
            twResetMessageBoxes();
            KelProbeObject* made = nullptr;
            const bool ok =
                KelMetaObject::createViewFromParentProperty(made, child, kelMFCDialogType, kelViewInteractorType);
            KelRef<KelView> held(dynamic_cast<KelView*>(made));
            ++built;
            const std::string control = where + ": " + forkviews::text(child, "Interactor Name") + " of " +
                                        forkviews::text(child, "Data Type");
            if (!ok || !made)
                failures.push_back(control + ": no view");
            // A connection that names no view class still yields a bare
            // view, without an error.
            else if (std::string(made->getClassName().str()) == "KelView")
                failures.push_back(control + ": names no view class");
            for (const TwMessageBoxRecord& box : twLastMessageBoxes())
                failures.push_back(control + ": " + box.text);
        };
        forkviews::forEachChild(*content, visit);
    });
    twResetMessageBoxes();
    EXPECT_GT(built, 0);
    EXPECT_TRUE(failures.empty()) << lines(failures);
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
    std::vector<std::string> faults;
    int dialogs = 0;
    forEachForkView([&](const std::string& className, const KelAtom& name, KelTable& view) {
        const std::string where = className + " view " + name.str();
        checkRootArguments(view, where, faults);
        if (isDialog(view))
            ++dialogs;
        // A menu keeps its entries in its own descriptor, a dialog in its
        // parent descriptor.
        for (const char* part : { "Parent Descriptor", "Local Descriptor" })
            if (KelTable* content = forkviews::entry(&view, part))
                checkControls(*content, where, faults);
    });
    EXPECT_GT(dialogs, 0);
    EXPECT_TRUE(faults.empty()) << lines(faults);
}
