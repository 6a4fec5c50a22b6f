// The views the builder's fork describes for its tools and tool managers:
// every control is bound to a member that the class it edits has, every
// list shows a member its elements have and every embedded or popped-up
// view is one its class describes, but for the members that the library
// cannot register yet.
#include "frame/bldtools.hpp"

#include <kelclass.hpp>
#include <metaobj.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

KelTable* entry(KelTable* table, const char* key)
{
    KelData value;
    if (!table || !table->get(KelAtom(key), value) || value.getType() != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(value);
}

std::string text(KelTable& table, const char* key)
{
    KelData value;
    if (!table.get(KelAtom(key), value) || value.getType() != kelAtomType)
        return {};
    return static_cast<KelAtom>(value).str();
}

KelTable* views(const std::string& className)
{
    auto* compiled = dynamic_cast<KelRTMetaObject*>(KelMetaObject::getMetaObject(KelAtom(className.c_str()), false));
    return compiled ? entry(compiled->getClassTable(), "Views") : nullptr;
}

bool hasMember(const std::string& className, const std::string& member)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom(className.c_str()), false);
    if (!meta)
        return false;
    const KelAtom name(member.c_str());
    return meta->getFieldIndex(name) >= 0 || meta->getFunctionIndex(name) >= 0;
}

// The class of the member a child's "Path" leads to from `edited`; empty
// when a link names no field.
std::string reached(const std::string& edited, KelTable& child)
{
    KelData value;
    if (!child.get(KelAtom("Path"), value) || value.getType() != kelSeqType)
        return edited;
    std::string current = edited;
    auto* links = static_cast<KelTypedSeq*>(value);
    for (long i = 0; i < links->getLength(); ++i) {
        KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom(current.c_str()), false);
        const long index = meta ? meta->getFieldIndex(KelAtom(links->get(i))) : -1;
        if (index < 0)
            return {};
        current = meta->getFieldTypeName(index).str();
    }
    return current;
}

// Checks the children of a view that edits an object of `edited`, and
// records "Class::member" for each binding that reaches nothing.
void walk(KelTable& described, const std::string& edited, std::set<std::string>& unbound)
{
    KelData value;
    if (!described.get(KelAtom("View Children"), value) || value.getType() != kelSeqType)
        return;
    auto* children = static_cast<KelTypedSeq*>(value);
    for (long i = 0; i < children->getLength(); ++i) {
        KelData each = children->get(i);
        if (each.getType() != kelTableType)
            continue;
        KelTable& child = *static_cast<KelTable*>(each);
        const std::string field = text(child, "Field Name");
        const std::string type = text(child, "Data Type");
        // A control bound through a path edits the member the path reaches.
        const std::string owner = reached(edited, child);
        const bool ofShell = child.entryExists(KelAtom("Environment Object Id")) &&
                             static_cast<long>(child.get(KelAtom("Environment Object Id"))) == 0;
        if (!field.empty() && !ofShell && !hasMember(owner, field))
            unbound.insert(owner + "::" + field);
        const std::string shown = text(child, "String Field Name");
        if (!shown.empty() && !hasMember(text(child, "Element Type"), shown))
            unbound.insert(text(child, "Element Type") + "::" + shown);
        const std::string dialog = text(child, "Dialog Name");
        if (!dialog.empty() && hasMember(edited, field) && !entry(views(type), dialog.c_str()))
            unbound.insert(type + " view " + dialog);
        walk(child, edited, unbound);
    }
}

// The names of a class's views; checks each view's descriptors with walk,
// its controls bound to members of the class a descriptor names or else
// of the class itself.
std::set<std::string> walkViews(const std::string& className, std::set<std::string>& unbound)
{
    std::set<std::string> names;
    KelTable* described = views(className);
    if (!described)
        return names;
    for (long i = 0; i < described->getLength(); ++i)
        names.insert(described->getAtomFromIndex(i).str());
    for (const std::string& name : names) {
        KelTable* view = entry(described, name.c_str());
        // A menu keeps its entries in its own descriptor.
        for (const char* part : { "Parent Descriptor", "Local Descriptor" }) {
            KelTable* content = entry(view, part);
            if (!content)
                continue;
            const std::string edited = text(*content, "Data Type");
            walk(*content, edited.empty() ? className : edited, unbound);
        }
    }
    return names;
}

TEST(ToolViews, EveryControlReachesAMemberOfTheClassItEdits)
{
    struct Case {
        const char* className;
        std::set<std::string> views;
    };
    const Case cases[] = {
        { "KelToolMgr", { "MFC Tool Manager View" } },
        { "KelToolCategory", { "MFC Category Tools View", "MFC Category Inspect View" } },
        { "KelToolbarMgr", { "MFC Toolbar Manager View" } },
        { "KelToolbar", { "MFC Toolbar View" } },
        { "KelDeleteTool", { "MFC Toolbar View", "MFC Delete Menu" } },
        { "KelDependencyTool",
          { "MFC Tool View", "MFC Delete View", "MFC Class Delete View", "Select Manager Connection" } },
        { "KelCustomizeTool", { "MFC Tool View", "MFC Save View" } },
        { "KelIndoctrinatorTool", { "MFC Shortcut Help" } },
    };
    std::set<std::string> unbound;
    for (const Case& c : cases)
        EXPECT_EQ(walkViews(c.className, unbound), c.views) << c.className;
    // The customize tool's type and menu managers join with their classes;
    // the categories' all tools are no registered field, as the runtime has
    // no class for a reference to an array.
    const std::set<std::string> waiting { "KelCustomizeTool::fMenuManager", "KelCustomizeTool::fTypeManager",
                                          "KelToolCategory::fAllTools" };
    EXPECT_EQ(unbound, waiting);
}

// The Options dialog, the editors of the tool and of each kind of node in
// its tree, and the builder's options bind to members their classes have;
// the tree asks its nodes by name for what they offer.
TEST(OptionViews, EveryControlReachesAMemberOfTheClassItEdits)
{
    const struct {
        const char* className;
        std::set<std::string> views;
    } cases[] = {
        { "KelAdapterTool", { "MFC Options", "MFC KelObject Editor" } },
        { "KelAdvancedConfig", { "MFC KelObject Editor" } },
        { "KelAdvItem", { "MFC KelObject Editor" } },
        { "KelAdapterConfig", { "MFC KelObject Editor" } },
        { "KelBuilderOptions", { "MFC Builder Options" } },
    };
    std::set<std::string> unbound;
    for (const auto& c : cases)
        EXPECT_EQ(walkViews(c.className, unbound), c.views) << c.className;
    // The embedded editor is the selected node's, whatever its class.
    EXPECT_EQ(unbound, std::set<std::string> { "KelObject view MFC KelObject Editor" });

    // The tree's names are functions of the root, and of the nodes below it
    // as far as each offers them.
    KelTable* options = entry(entry(views("KelAdapterTool"), "MFC Options"), "Parent Descriptor");
    ASSERT_NE(options, nullptr);
    std::vector<KelTable*> pending { options };
    KelTable* tree = nullptr;
    while (!pending.empty() && !tree) {
        KelTable* next = pending.back();
        pending.pop_back();
        if (text(*next, "Interactor Name") == "KelTreeCtrl")
            tree = next;
        KelData children;
        if (next->get(KelAtom("View Children"), children) && children.getType() == kelSeqType)
            for (long i = 0; i < static_cast<KelTypedSeq*>(children)->getLength(); ++i)
                if (KelData child = static_cast<KelTypedSeq*>(children)->get(i); child.getType() == kelTableType)
                    pending.push_back(static_cast<KelTable*>(child));
    }
    ASSERT_NE(tree, nullptr);
    for (const char* key : { "Label Member", "Child List Member", "Selected Function" })
        EXPECT_TRUE(hasMember("KelAdapterTool", text(*tree, key))) << key;
    for (const char* node : { "KelAdapterConfig", "KelAdvancedConfig", "KelAdvItem" })
        EXPECT_TRUE(hasMember(node, text(*tree, "Label Member"))) << node;
}

// The delete tool's menu entry is the Delete key's, its toolbar button the
// image list's delete picture, greyed while nothing can be deleted.
TEST(ToolViews, TheDeleteToolIsReachedByTheDeleteKeyAndItsPicture)
{
    KelTable* described = views("KelDeleteTool");
    ASSERT_NE(described, nullptr);
    auto first = [](KelTable* content) -> KelTable* {
        KelData value;
        if (!content || !content->get(KelAtom("View Children"), value) || value.getType() != kelSeqType)
            return nullptr;
        KelData child = static_cast<KelTypedSeq*>(value)->get(0);
        return child.getType() == kelTableType ? static_cast<KelTable*>(child) : nullptr;
    };
    KelTable* menu = first(entry(entry(described, "MFC Delete Menu"), "Local Descriptor"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(text(*menu, "Field Name"), "startAction");
    EXPECT_EQ(static_cast<long>(menu->get(KelAtom("Accelerator"))), 46);
    KelTable* button = first(entry(entry(described, "MFC Toolbar View"), "Parent Descriptor"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(text(*button, "Field Name"), "startAction");
    EXPECT_EQ(text(*button, "Bitmaps"), "Main List");
    EXPECT_EQ(static_cast<long>(button->get(KelAtom("Up Image"))), 62);
    EXPECT_EQ(static_cast<long>(button->get(KelAtom("Disabled Image"))), 63);
}

} // namespace
