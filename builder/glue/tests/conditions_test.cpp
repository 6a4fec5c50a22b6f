// The conditions and picture buttons of every registered builder class, as
// its table describes them: each "Disable When" and "Hide When" parses over
// its class, is stored in the parser's form and evaluates on an object of
// the class made by name; the project element's commands follow its
// read-only flag, its deletability and its type; and every picture button
// names images inside its image list.
#include "tests/fixtures/conditioncheck.hpp"
#include "tests/fixtures/forkviews.hpp"
#include "tests/fixtures/projfixtures.hpp"

#include "frame/KelPathObjectChooser.hpp"
#include "project/projel.hpp"
#include "window/projview.hpp"

#include <exprpars.hpp>
#include <imglist.hpp>
#include <kelclass.hpp>
#include <mapexpr.hpp>
#include <message.hpp>
#include <metaobj.hpp>
#include <seq.hpp>
#include <table.hpp>
#include <typeel.hpp>
#include <typeells.hpp>

#include <platform/afx_cmn.hpp>
#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

extern "C" int _kelForceTWBUILDER;

namespace {

using projtesting::FrameScope;

// The classes the builder library registers under its own module.
std::vector<std::string> builderClasses()
{
    const HMODULE library = twModuleFromAddress(&_kelForceTWBUILDER);
    std::vector<std::string> names;
    KelMetaObjectIterator registry;
    for (KelMetaObject* meta; (meta = registry.getCurrentMetaObject()) != nullptr; registry.next()) {
        if (meta->instance() == library && std::string(meta->moduleName()) == "KEL_BUILDER")
            names.push_back(meta->className().str());
    }
    return names;
}

// One condition of a member as the class table stores it.
struct Condition {
    std::string className;
    std::string member;
    std::string key;
    std::string infix;
    KelTable* entry;
    // Stored as the object-view mapper the views build; else as its text.
    bool isMapper;
};

std::string infixOf(KelTable& mapper)
{
    KelData children;
    if (!mapper.get(KelAtom("KelMapChildren"), children) || children.getType() != kelSeqType
        || static_cast<KelTypedSeq*>(children)->getLength() != 1)
        return {};
    KelData first = static_cast<KelTypedSeq*>(children)->get(0);
    if (first.getType() != kelTableType)
        return {};
    const KelString infix(static_cast<KelTable*>(first)->get(KelAtom("Infix Expression")));
    const char* chars = infix;
    return chars ? chars : "";
}

// Every condition of the class's own fields and functions.
std::vector<Condition> conditionsOf(const std::string& className)
{
    std::vector<Condition> found;
    KelTable* table = forkviews::classTable(className);
    for (const char* section : { "Fields", "Functions" }) {
        KelTable* members = forkviews::entry(table, section);
        for (long i = 0; members && i < members->getLength(); ++i) {
            if (members->get(i).getType() != kelTableType)
                continue;
            auto* member = static_cast<KelTable*>(members->get(i));
            KelTable* properties = forkviews::entry(member, "Property List");
            for (const char* key : { "Disable When", "Hide When" }) {
                KelData stored;
                if (!properties || !properties->get(KelAtom(key), stored))
                    continue;
                const std::string name = members->getAtomFromIndex(i).str();
                if (stored.getType() == kelTableType) {
                    found.push_back({ className, name, key, infixOf(*static_cast<KelTable*>(stored)), member, true });
                } else {
                    const KelString text(stored);
                    const char* chars = text;
                    found.push_back({ className, name, key, chars ? chars : "", member, false });
                }
            }
        }
    }
    return found;
}

using conditioncheck::evaluate;

// An object of the class made by name, held as the framework holds one;
// the builder frame is the one the scope made current, since a second one
// made by name would leave the core's hooks on it.
struct Made {
    Made(const std::string& className, FrameScope& frame)
        : held(className == "KelBuilderFramework"
                   ? nullptr
                   : KelProbeObject::createFromName(KelAtom(className.c_str()), nullptr))
        , object(className == "KelBuilderFramework" ? &frame.fFrame : static_cast<KelProbeObject*>(held))
    {
    }
    KelRef<KelProbeObject> held;
    KelProbeObject* object;
};

} // namespace

// Every condition in the builder's class tables reads members its class
// has, is stored as the parser writes it, and gives a value on a fresh
// object of its class made by name.
TEST(BuilderConditions, EveryConditionParsesAndEvaluatesOnItsClass)
{
    FrameScope frame;
    std::map<std::string, int> counted;
    for (const std::string& className : builderClasses()) {
        for (const Condition& c : conditionsOf(className)) {
            SCOPED_TRACE(c.className + "::" + c.member + " " + c.key + " \"" + c.infix + "\"");
            ++counted[c.key];
            EXPECT_FALSE(c.infix.empty());
            if (c.isMapper) {
                EXPECT_EQ(conditioncheck::mismatch(c.className.c_str(), c.entry, c.key.c_str(), c.infix,
                                                   c.key == "Hide When" ? "setHide" : "setDisable"),
                          "");
            }
            Made made(c.className, frame);
            ASSERT_NE(made.object, nullptr) << "made by name";
            const std::string value = evaluate(c.className, c.infix, made.object);
            EXPECT_TRUE(value == "true" || value == "false") << value;
        }
    }
    EXPECT_GT(counted["Disable When"], 0);
    EXPECT_GT(counted["Hide When"], 0);
}

// The project element's commands: cut and delete are disabled for a
// read-only element and for one that cannot be deleted, paste and the
// platform conversion only for a read-only one; inspect, test and the
// conversion are hidden unless the element's type is 65 (a dialog).
TEST(BuilderConditions, ProjectElementCommandsFollowTheElement)
{
    FrameScope frame;
    std::map<std::string, std::string> conditions;
    for (const Condition& c : conditionsOf("KelProjectElement"))
        conditions[c.member + " " + c.key] = c.infix;

    // A string element can be deleted unless it is read-only; the plain
    // project element never can.
    const struct {
        const char* className;
        bool readOnly;
        int type;
        const char* member;
        const char* key;
        const char* value;
    } cases[] = {
        { "KelStringEl", false, 0, "cutCommand", "Disable When", "false" },
        { "KelStringEl", true, 0, "cutCommand", "Disable When", "true" },
        { "KelProjectElement", false, 0, "cutCommand", "Disable When", "true" },
        { "KelProjectElement", false, 0, "pasteCommand", "Disable When", "false" },
        { "KelStringEl", true, 0, "pasteCommand", "Disable When", "true" },
        { "KelStringEl", false, 0, "deleteCommand", "Disable When", "false" },
        { "KelStringEl", true, 0, "deleteCommand", "Disable When", "true" },
        { "KelProjectElement", false, 0, "deleteCommand", "Disable When", "true" },
        { "KelStringEl", false, 65, "inspectCommand", "Hide When", "false" },
        { "KelStringEl", false, 64, "inspectCommand", "Hide When", "true" },
        { "KelStringEl", false, 65, "testCommand", "Hide When", "false" },
        { "KelStringEl", false, 0, "testCommand", "Hide When", "true" },
        { "KelProjectElement", false, 65, "convertPlatformCommand", "Disable When", "false" },
        { "KelStringEl", true, 65, "convertPlatformCommand", "Disable When", "true" },
        { "KelStringEl", false, 65, "convertPlatformCommand", "Hide When", "false" },
        { "KelStringEl", false, 66, "convertPlatformCommand", "Hide When", "true" },
    };
    for (const auto& c : cases) {
        const std::string member = std::string(c.member) + " " + c.key;
        SCOPED_TRACE(std::string(c.className) + " " + member + (c.readOnly ? ", read-only" : "") + ", type "
                     + std::to_string(c.type));
        ASSERT_EQ(conditions.count(member), 1u);
        Made made(c.className, frame);
        auto* element = dynamic_cast<KelProjectElement*>(made.object);
        ASSERT_NE(element, nullptr);
        element->fIsReadOnly = c.readOnly;
        element->fType = c.type;
        EXPECT_EQ(evaluate("KelProjectElement", conditions[member], made.object), c.value);
    }
    EXPECT_EQ(conditions.size(), 7u);
}

// A condition comparing an enumeration field with a number reads the
// field as its number: the tree adapter's filter command is disabled only
// for the hierarchical filter.
TEST(BuilderConditions, AnEnumerationFieldComparesAsItsNumber)
{
    FrameScope frame;
    std::string infix;
    for (const Condition& c : conditionsOf("KelProjViewTreeAdp")) {
        if (c.member == "filterChanged")
            infix = c.infix;
    }
    ASSERT_EQ(infix, "fFilterType == 1");
    for (const auto& [filter, value] : { std::pair { fAlphabetical, "false" }, std::pair { fHierarchy, "true" } }) {
        Made made("KelProjViewTreeAdp", frame);
        auto* adapter = dynamic_cast<KelProjViewTreeAdp*>(made.object);
        ASSERT_NE(adapter, nullptr);
        adapter->fFilterType = KelEnumT<KelTypeFilter>(filter);
        EXPECT_EQ(evaluate("KelProjViewTreeAdp", infix, made.object), value) << filter;
    }
}

// The path chooser's Remove waits for a selected path inside the list: a
// selection the list no longer reaches disables it too.
TEST(BuilderConditions, RemovingAPathWaitsForASelectionInsideTheList)
{
    FrameScope frame;
    std::string infix;
    for (const Condition& c : conditionsOf("KelPathObjectChooser")) {
        if (c.member == "removeMemberFromList")
            infix = c.infix;
    }
    const struct {
        const char* name;
        long paths;
        long selected;
        const char* disabled;
    } cases[] = {
        { "nothing selected", 2, -1, "true" },
        { "the last path", 2, 1, "false" },
        { "past the end", 2, 2, "true" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Made made("KelPathObjectChooser", frame);
        auto* chooser = dynamic_cast<KelPathObjectChooser*>(made.object);
        ASSERT_NE(chooser, nullptr);
        chooser->fPathList = new KelPrimitiveArray<KelString>;
        for (long i = 0; i < c.paths; ++i)
            chooser->fPathList->add(KelString("fShop.fName"));
        chooser->fPathList->fSelectedAt = c.selected;
        EXPECT_EQ(evaluate("KelPathObjectChooser", infix, made.object), c.disabled);
    }
}

namespace {

const char* const kStateKeys[] = { "Up State", "Down State", "Focused State", "Focused Down State", "Disabled State" };

// Records "view: image list index" for each picture button under
// `described` whose state names an image outside its image list (or a list
// that holds none).
void checkImages(KelTable& described, const std::string& where, std::map<std::string, long>& counts,
                 std::vector<std::string>& outside, int& buttons)
{
    KelData named;
    if (described.get(KelAtom("Bitmaps"), named) && named.getType() == kelAtomType) {
        const KelAtom list = static_cast<KelAtom>(named);
        const std::string name = list.str();
        if (!counts.count(name)) {
            KelImageList images(list);
            CImageList* strip = images.getImageList();
            counts[name] = strip ? strip->GetImageCount() : 0;
        }
        ++buttons;
        for (const char* key : kStateKeys) {
            KelData state;
            if (!described.get(KelAtom(key), state))
                continue;
            const long index = static_cast<long>(state);
            if (index < 0 || index >= counts[name])
                outside.push_back(where + ": " + name + " " + key + " " + std::to_string(index) + " of "
                                  + std::to_string(counts[name]));
        }
    }
    for (long i = 0; i < described.getLength(); ++i) {
        KelData value = described.get(i);
        const std::string inner = where + "/" + described.getAtomFromIndex(i).str();
        if (value.getType() == kelTableType) {
            checkImages(*static_cast<KelTable*>(value), inner, counts, outside, buttons);
        } else if (value.getType() == kelSeqType) {
            auto* seq = static_cast<KelTypedSeq*>(value);
            for (long j = 0; j < seq->getLength(); ++j) {
                KelData each = seq->get(j);
                if (each.getType() == kelTableType)
                    checkImages(*static_cast<KelTable*>(each), inner + "[" + std::to_string(j) + "]", counts,
                                outside, buttons);
            }
        }
    }
}

} // namespace

// Every picture button of every builder class's views shows images that
// its image list holds: an index past the list draws nothing.
TEST(BuilderConditions, EveryViewImageLiesInsideItsImageList)
{
    std::map<std::string, long> counts;
    std::vector<std::string> outside;
    int buttons = 0;
    for (const std::string& className : builderClasses()) {
        if (KelTable* views = forkviews::views(className))
            checkImages(*views, className, counts, outside, buttons);
    }
    EXPECT_GT(buttons, 0);
    EXPECT_EQ(outside, std::vector<std::string> {});
}
