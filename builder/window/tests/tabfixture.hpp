// A project for the tabs' tests: a frame with a type list of classes, a tab
// whose tree adapter shows the classes under the root row and each class's
// fields under its row, and a log of the expansions, so that a test reads
// which rows were computed and rebuilt.
#pragma once

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "tests/fixtures/projfixtures.hpp"
#include "window/projview.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabtest {

inline std::vector<std::string>& log()
{
    static std::vector<std::string> entries;
    return entries;
}

inline std::string joined(const std::vector<std::string>& entries)
{
    std::string text;
    for (const std::string& entry : entries)
        text += (text.empty() ? "" : " ") + entry;
    return text;
}

inline std::string label(const KelString& text)
{
    const char* chars = text;
    return chars ? chars : "";
}

// The tab's root row lists the project's types; a class row lists its
// fields. A class named "Thrower" throws while it is expanded.
class ClassTreeAdapter : public KelProjViewTreeAdp {
public:
    using KelProjViewTreeAdp::expandChildren;
    void expandChildren(const KelAtom& className, KelProjViewEl* row) override
    {
        if (row->getProjectElement() == getProjectView()) {
            log().push_back("expand root");
            if (KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes())
                addChildren(row, *types, false);
            return;
        }
        KelProjViewTreeAdp::expandChildren(className, row);
    }
    void expandChildren(KelProjViewEl* row, KelClassEl* cls) override
    {
        log().push_back("expand " + label(cls->fName));
        if (label(cls->fName) == "Thrower")
            throw KelString("thrown while expanding");
        addChildren(row, cls->fFields, true);
    }
};

// A tab with a row tree, as the derived tabs make theirs.
class RowTab : public KelProjectView {
public:
    void setProject(KelProject* project) override
    {
        KelProjectView::setProject(project);
        fTreeAdapter = new ClassTreeAdapter;
        fTreeAdapter->init(project, this);
    }
    void openProject() override
    {
        KelProjectView::openProject();
        fRoot = this;
        fTreeAdapter->initRoot(fProjViewRoot);
    }
    KelProjViewTreeAdp* getTreeAdapter() override { return fTreeAdapter; }
};

class TabTest : public ::testing::Test {
public:
    TabTest()
    {
        log().clear();
        KelProjViewTreeAdp::fExpandAddedElements = true;
        KelProjViewTreeAdp::fSelectAddedElements = true;
        fTypes = new projtesting::ListAdapter("Type Adapter", "Types List");
        project().addProjInfoAdp(fTypes);
    }
    ~TabTest() override
    {
        KelProject& own = project();
        own.fCurrentProjectView = nullptr;
        for (long i = 0; i < own.fProjectViewList.length(); ++i)
            if (auto* tab = dynamic_cast<KelProjectView*>(KelProjectElement::elementAt(own.fProjectViewList, i)))
                tab->closeProject();
        own.fProjectViewList.removeAll(false);
        own.fSelectManager->setSelect(static_cast<KelProjectElement*>(nullptr), nullptr);
        KelPathContext::fCurrentPath = nullptr;
        KelProjectElement::fCurrentAddContextEl = nullptr;
    }

    KelProject& project() { return fScope.project(); }

    KelClassEl* addClass(const char* name, std::initializer_list<const char*> fields = {})
    {
        auto* cls = new KelClassEl(KelAtom(name), false);
        fTypes->fElements.add(cls);
        for (const char* field : fields)
            addField(*cls, field);
        return cls;
    }
    static KelFieldEl* addField(KelClassEl& cls, const char* name, const char* type = "KelNum<int>")
    {
        auto* field = new KelFieldEl(KelAtom(type), KelAtom(name), &cls, false);
        cls.fFields.add(field);
        return field;
    }

    // A tab of the project, opened and in front.
    template <class Tab = RowTab>
    KelRef<Tab> openTab(const char* name)
    {
        KelRef<Tab> tab = new Tab;
        tab->elementName(KelAtom(name));
        tab->setProject(&project());
        tab->openProject();
        project().fProjectViewList.add(tab);
        project().fCurrentProjectView = static_cast<Tab*>(tab);
        return tab;
    }

    // The labels of a row's children, as "a b c".
    static std::string children(KelProjViewEl& row)
    {
        std::vector<std::string> labels;
        for (long i = 0; i < row.fChildren.length(); ++i) {
            KelProjViewEl* child = row.childAt(i);
            labels.push_back(child ? label(child->fName) : "?");
        }
        return joined(labels);
    }
    // The child row that shows the element; null when none.
    static KelProjViewEl* rowOf(KelProjViewEl& parent, KelProjectElement* element)
    {
        const long index = KelProjViewTreeAdp::getProjElIndex(parent.fChildren, element);
        return index < 0 ? nullptr : parent.childAt(index);
    }
    // What the tree does when it shows a row: it asks for the children.
    static void open(KelProjViewEl& row) { row.fChildren.sComputeChildren.fireProbes(); }

    projtesting::FrameScope fScope;
    KelRef<projtesting::ListAdapter> fTypes;
};

} // namespace tabtest
