// The project's factory lists, called by name as the project window's
// views call them: which list becomes the current factory and which lists
// keep a selected entry; and the small services (tabs by name, the data
// source's state, the custom colours).
#include "project/project.hpp"

#include "project/projdata.hpp"
#include "tests/fixtures/projfixtures.hpp"

#include <arglist.hpp>
#include <colorobj.hpp>
#include <metaobj.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using projtesting::FrameScope;

// Runs the project's functions by name, as a view would, and checks the state they leave. The
// FactoryLists fixture points the project's static list pointers at five arrays of its own,
// selects an entry in each, calls one function and reads back the current factory and the
// surviving selections. The project list keeps its choice in selection set 10, and the other four
// use set 0. The remaining tests cover the project's small services and the order of its functions
// in the meta-object.
constexpr long kProjectSet = 10;

class FactoryLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        KelArray<KelProjectElement>* lists[] = { &fElements, &fProjects, &fRuntimes, &fExtensions, &fCandidates };
        for (KelArray<KelProjectElement>* list : lists)
            for (const char* name : { "one", "two" })
                list->add(projtesting::named<KelProjectElement>(name));
        // These statics point at members of the fixture, so TearDown has to clear them before the
        // arrays are destroyed.
        KelProject::fFactoryLists = { &fElements, &fProjects, &fRuntimes, &fExtensions, &fCandidates };
        KelProject::fProjectOpen = true;
        KelProjectData::setCurrentFactory(nullptr);
    }
    void TearDown() override
    {
        KelProject::fFactoryLists = {};
        KelProject::fProjectOpen = false;
        KelProjectData::setCurrentFactory(nullptr);
    }
    // Entry 1 of every list selected, the project list's in its own set.
    void selectAll()
    {
        for (KelArray<KelProjectElement>* list : { &fElements, &fRuntimes, &fExtensions, &fCandidates })
            list->selectAt(1, 0);
        fProjects.selectAt(1, kProjectSet);
    }
    void call(const char* function, bool on)
    {
        KelParameterList arguments;
        arguments.push(nullptr, KelData(on));
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after the call still run.
        ASSERT_TRUE(fScope.project().functionInvokeByName(KelAtom(function), arguments)) << function;
    }
    // Which lists keep their entry: e p r x c, "-" for one that lost it.
    std::string kept()
    {
        // The position in the string is fixed for each list, so "-p---" means that only the
        // project list kept its entry.
        std::string marks;
        marks += fElements.isSelected(1, 0) ? 'e' : '-';
        marks += fProjects.isSelected(1, kProjectSet) ? 'p' : '-';
        marks += fRuntimes.isSelected(1, 0) ? 'r' : '-';
        marks += fExtensions.isSelected(1, 0) ? 'x' : '-';
        marks += fCandidates.isSelected(1, 0) ? 'c' : '-';
        return marks;
    }

    FrameScope fScope;
    KelArray<KelProjectElement> fElements, fProjects, fRuntimes, fExtensions, fCandidates;
};

TEST_F(FactoryLists, TheListUsedLastIsTheFactoryAndAloneKeepsItsEntry)
{
    struct Case {
        const char* function;
        bool on;
        KelObjectDataArray* factory;
        const char* kept;
    };
    // An "on" row names the one list that becomes the factory and keeps its entry. An "off" row
    // expects null because the factory is cleared before every call, which shows that the function
    // did not set it.
    const Case cases[] = {
        { "primitiveSelected", true, &fElements, "e----" },
        { "projectSelected", true, &fProjects, "-p---" },
        { "runtimeSelected", true, &fRuntimes, "--r--" },
        { "extensionSelected", true, &fExtensions, "---x-" },
        { "candidateSelected", true, &fCandidates, "----c" },
        // Turned off: nothing changes.
        { "primitiveSelected", false, nullptr, "eprxc" },
        { "projectSelected", false, nullptr, "eprxc" },
        { "runtimeSelected", false, nullptr, "eprxc" },
        { "extensionSelected", false, nullptr, "eprxc" },
        { "candidateSelected", false, nullptr, "eprxc" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.function) + (c.on ? " on" : " off"));
        KelProjectData::setCurrentFactory(nullptr);
        // The previous row may have cleared four of the lists, so all are selected again to start
        // each row from "eprxc".
        selectAll();
        call(c.function, c.on);
        EXPECT_EQ(KelProjectData::getCurrentFactory(), c.factory);
        EXPECT_EQ(kept(), c.kept);
    }
}

TEST_F(FactoryLists, TheProjectListAndTheElementListActOnlyWhenTheyMay)
{
    // The project list's last change in another set is no project choice.
    selectAll();
    // Selects entry 0 in set 3 and leaves entry 1 selected in set 10. The call must go by the set
    // that changed last, so it ignores the choice still standing in set 10.
    fProjects.selectAt(0, 3);
    call("projectSelected", true);
    EXPECT_EQ(KelProjectData::getCurrentFactory(), nullptr);
    EXPECT_EQ(kept(), "eprxc");

    // No project open: the element list does nothing.
    KelProject::fProjectOpen = false;
    // The selections are still those made at the start of the test, so an unchanged "eprxc" shows
    // that the call returned without touching any list.
    call("primitiveSelected", true);
    EXPECT_EQ(KelProjectData::getCurrentFactory(), nullptr);
    EXPECT_EQ(kept(), "eprxc");
}

// Covers three unrelated services on one project. The colour list of KelColorObject and the
// modified flag are static, so the test puts both back itself.
TEST(ProjectServices, TabsByNameTheDataSourceAndTheCustomColours)
{
    FrameScope scope;
    KelProject& project = scope.project();
    KelRef<KelProjectElement> types = projtesting::named<KelProjectElement>("TypesView");
    // Added ahead of TypesView, so a lookup that simply returned the first tab would fail.
    project.fProjectViewList.add(projtesting::named<KelProjectElement>("FilesView"));
    project.fProjectViewList.add(types);
    EXPECT_EQ(project.getProjectView(KelAtom("TypesView")), static_cast<KelProjectElement*>(types));
    EXPECT_EQ(project.getProjectView(KelAtom("NoSuchView")), nullptr);

    ASSERT_TRUE(project.fDBManager) << "the project holds its database desk";
    EXPECT_TRUE(project.fDBManager->isA(KelAtom("KelDBManager")));
    auto* handle = dynamic_cast<KelRefBase*>(project.getMemberFromName(KelAtom("fDBManager")));
    ASSERT_NE(handle, nullptr) << "the database commands reach it through the project";
    // Both sides are brought to the same base class before comparing, because pointers to
    // different bases of one object can hold different addresses.
    EXPECT_EQ(handle->getRef(), static_cast<KelProbeObject*>(static_cast<KelObject*>(project.fDBManager)));
    // Set to true first, so that the false read afterwards can only come from dataSourceChanged.
    project.fDBManager->setFieldByName(KelAtom("fDataSourceValid"), KelData(true));
    KelParameterList none;
    ASSERT_TRUE(project.functionInvokeByName(KelAtom("dataSourceChanged"), none));
    EXPECT_FALSE(static_cast<bool>(project.fDBManager->getFieldByName(KelAtom("fDataSourceValid"))));

    // Emptied first so that exactly one colour is there to copy; the project's list must then have
    // length 1.
    KelColorObject::fCustomColorList.setLength(0);
    KelColorObject::fCustomColorList.pushValue(KelData(KelColor(10, 20, 30)));
    KelProjectData::saveCustomColorList();
    ASSERT_EQ(project.fCustomColorList.getLength(), 1);
    EXPECT_EQ(static_cast<KelColor>(project.fCustomColorList.get(0)), KelColor(10, 20, 30));
    KelColorObject::fCustomColorList.setLength(0);

    KelProject::setProjectModified(true);
    EXPECT_TRUE(KelProject::projectModified());
    KelProject::setProjectModified(false);
}

// The project window's views call the project's functions by number: its
// own come after the element's, in this order.
TEST(ProjectServices, TheProjectsFunctionsKeepTheirNumbers)
{
    // Views hold these functions as numbers, so a reordering would make them call the wrong one
    // without any error. The test pins the order and not just the names.
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("KelProject"), false);
    ASSERT_NE(meta, nullptr);
    const std::vector<std::string> expected { "projectViewChanged", "projectPathChanged", "primitiveSelected",
                                              "projectSelected",    "runtimeSelected",    "extensionSelected",
                                              "candidateSelected",  "dataSourceChanged",  "resolveTypes",
                                              "invokeFormWizard",   "currentProjectViewChanged" };
    const long first = meta->getFunctionIndex(KelAtom("projectViewChanged"));
    ASSERT_GE(first, 0);
    std::vector<std::string> own;
    // Runs to the end of the meta-object's functions, so one appended after
    // currentProjectViewChanged also fails the comparison until it is added to the expected list.
    for (long i = first; i < meta->getFunctionCount(); ++i)
        own.push_back(meta->getFunctionName(i).str());
    EXPECT_EQ(own, expected);

    // The database manager's dialogs open nothing while it is missing.
    FrameScope scope;
    for (const char* function : { "resolveTypes", "invokeFormWizard" }) {
        KelParameterList none;
        EXPECT_TRUE(scope.project().functionInvokeByName(KelAtom(function), none)) << function;
    }
}

} // namespace
