// The views tab: the project's connections listed once by view name, a
// group for a name that several classes share (its children labelled by
// class, in the order of the project's types), the entry of a name turned
// back into a plain one or dropped when connections go; drags only within
// the tab.
#include "window/viewview.hpp"

#include "window/tests/tabfixture.hpp"

#include <ddrop.hpp>
#include <view.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using tabtest::joined;
using tabtest::label;
using tabtest::TabTest;

class ViewsTab : public TabTest {
public:
    void TestBody() override { }

    // Classes in project-type order, each with connections of the given
    // names.
    void make(const std::vector<std::pair<const char*, std::vector<const char*>>>& classes)
    {
        for (const auto& [name, views] : classes) {
            KelClassEl* cls = addClass(name);
            for (const char* view : views) {
                auto* connection = new KelObjectConnection(KelAtom(view), cls);
                cls->fConnections.add(connection);
                fConnections.push_back(connection);
            }
        }
        fTab = openTab<KelViewsView>("ViewsView");
        fTab->projectViewSelected();
    }
    KelConnectionEl* connection(const char* owner, const char* view)
    {
        for (KelConnectionEl* c : fConnections)
            if (c->elementName() == KelAtom(view) && label(c->parent()->fName) == owner)
                return c;
        return nullptr;
    }
    // The tab's list as "Name" for a plain entry and "Name(Class Class)"
    // for a group.
    std::string listed()
    {
        std::vector<std::string> entries;
        for (long i = 0; i < fTab->fAlphabeticalView.length(); ++i) {
            KelProjectElement* entry = fTab->fAlphabeticalView[i];
            std::string text = label(entry->fName);
            if (auto* group = dynamic_cast<KelVirtualConnectionEl*>(entry)) {
                std::vector<std::string> members;
                for (long j = 0; j < group->fTypeConnections.length(); ++j)
                    members.push_back(label(group->fTypeConnections[j]->fName));
                text += "(" + joined(members) + ")";
            }
            entries.push_back(text);
        }
        return joined(entries);
    }
    // What the views table holds under a name: "-", "plain" or "group N".
    std::string entry(const char* name)
    {
        KelProjectElement* held = fTab->viewEntry(KelAtom(name));
        if (!held)
            return "-";
        auto* group = dynamic_cast<KelVirtualConnectionEl*>(held);
        return group ? "group " + std::to_string(group->fTypeConnections.length()) : "plain";
    }

    std::vector<KelConnectionEl*> fConnections;
    KelRef<KelViewsView> fTab;
};

// Each case builds a project, lists it, then removes the connections named
// (class, view) and reads the tab's list and the entry of "Edit".
TEST(ViewsTabGrouping, AsATableOfProjects)
{
    using Classes = std::vector<std::pair<const char*, std::vector<const char*>>>;
    struct Case {
        const char* name;
        Classes classes;
        std::vector<std::pair<const char*, const char*>> removed;
        const char* listed;
        const char* edit;
    };
    const Case cases[] = {
        { "no classes", {}, {}, "", "-" },
        { "classes without connections", { { "Order", {} }, { "Customer", {} } }, {}, "", "-" },
        { "one view of a name", { { "Order", { "Edit", "Print" } } }, {}, "Edit Print", "plain" },
        { "two classes with a view of one name",
          { { "Order", { "Edit" } }, { "Customer", { "Edit", "Browse" } } },
          {},
          "Edit(Order Customer) Browse",
          "group 2" },
        { "three in project-type order",
          { { "Line", { "Edit" } }, { "Order", { "Edit" } }, { "Customer", { "Edit" } } },
          {},
          "Edit(Line Order Customer)",
          "group 3" },
        { "removing one of two turns the entry back into a plain one",
          { { "Order", { "Edit" } }, { "Customer", { "Edit" } } },
          { { "Customer", "Edit" } },
          "Edit(Order)",
          "plain" },
        { "removing one of three keeps the group",
          { { "Line", { "Edit" } }, { "Order", { "Edit" } }, { "Customer", { "Edit" } } },
          { { "Order", "Edit" } },
          "Edit(Line Customer)",
          "group 2" },
        { "removing a connection listed alone drops its entry",
          { { "Order", { "Edit", "Print" } } },
          { { "Order", "Edit" } },
          "Print",
          "-" },
    };
    for (const Case& c : cases) {
        ViewsTab tab;
        tab.make(c.classes);
        for (const auto& [owner, view] : c.removed)
            tab.fTab->removeProjectElement(tab.connection(owner, view));
        EXPECT_EQ(tab.listed(), c.listed) << c.name;
        EXPECT_EQ(tab.entry("Edit"), c.edit) << c.name;
    }
}

// The tab is listed once after a project opens; closing empties it and the
// next opening lists the project as it is then.
TEST(ViewsTabGrouping, ListedOnceAfterEachOpening)
{
    ViewsTab tab;
    tab.make({ { "Order", { "Edit" } } });
    EXPECT_EQ(static_cast<KelObject*>(tab.fTab->fRoot), static_cast<KelObject*>(tab.fTab));
    auto* order = dynamic_cast<KelClassEl*>(KelProjectElement::elementAt(tab.fTypes->fElements, 0));
    order->fConnections.add(new KelObjectConnection(KelAtom("Print"), order));
    tab.fTab->projectViewSelected();
    EXPECT_EQ(tab.listed(), "Edit");
    tab.fTab->closeProject();
    EXPECT_EQ(tab.listed(), "");
    EXPECT_EQ(tab.entry("Edit"), "-");
    tab.fTab->openProject();
    tab.fTab->projectViewSelected();
    EXPECT_EQ(tab.listed(), "Edit Print");
}

// A group's child stands for its class's connection in the property
// sheet; the tab is a drag source only within itself and takes no drop.
TEST(ViewsTabGrouping, ATypeConnectionIsEditedAsItsConnectionAndDragsStayInside)
{
    ViewsTab tab;
    tab.make({ { "Order", { "Edit" } }, { "Customer", { "Edit" } } });
    auto* group = dynamic_cast<KelVirtualConnectionEl*>(tab.fTab->viewEntry(KelAtom("Edit")));
    ASSERT_NE(group, nullptr);
    KelTypeConnectionEl* member = group->fTypeConnections[0];
    EXPECT_EQ(member->elementName(), KelAtom("Edit"));
    EXPECT_EQ(static_cast<int>(member->fType), 8);
    KelTable& shown = member->getProperties(true);
    KelTable& own = tab.connection("Order", "Edit")->getProperties(true);
    EXPECT_EQ(shown.getLength(), own.getLength());
    delete &shown;
    delete &own;
    KelData renamed(KelString("Change"));
    EXPECT_TRUE(member->setProperty(KelAtom("Name"), renamed));
    EXPECT_EQ(tab.connection("Order", "Change"), static_cast<KelConnectionEl*>(member->fConnection));

    KelRef<KelView> here = new KelView;
    KelRef<KelView> there = new KelView;
    KelDragDropData data;
    data.fSourceView = here;
    data.fDestinationView = here;
    EXPECT_TRUE(tab.fTab->isDragSource(data));
    data.fDestinationView = there;
    EXPECT_FALSE(tab.fTab->isDragSource(data));
    EXPECT_FALSE(tab.fTab->mightAcceptDrop(data));
    EXPECT_FALSE(tab.fTab->acceptDrop(data));
    data.fSourceView = nullptr;
    data.fDestinationView = nullptr;
}

} // namespace
