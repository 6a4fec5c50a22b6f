// The adapter configuration: the defaults of each product, the settings
// stored under "Plugins" and read back, the adapters they make, and the
// Options dialog answered as the test says.
#include "frame/adpconfig.hpp"
#include "frame/bldframe.hpp"
#include "tests/fixtures/adapters.hpp"
#include "tests/fixtures/projfixtures.hpp"
#include "tests/fixtures/samples.hpp"

#include <arglist.hpp>
#include <client.hpp>
#include <kelapp.hpp>
#include <metaobj.hpp>
#include <regtab.hpp>

#include <platform/registry.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

using namespace projtesting;

namespace {

std::string text(const KelData& value)
{
    return KelAtom(value).str();
}

// A list table as "A B C", the keys in their order; a key out of order
// shows as "key=value".
std::string names(KelTable* list)
{
    if (!list)
        return "(none)";
    std::string out;
    for (long i = 0; i < list->getLength(); ++i) {
        const std::string key = list->getAtomFromIndex(i).str();
        out += (out.empty() ? "" : " ") + (key == std::to_string(i + 1) ? "" : key + "=") + text(list->get(i));
    }
    return out;
}

KelTable* sub(KelTable& table, const char* key)
{
    const KelAtom atom(key);
    if (!table.entryExists(atom) || table.getType(atom) != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(table.get(atom));
}

std::string names(KelArray<KelAdapter>& list)
{
    std::string out;
    for (long i = 0; i < list.length(); ++i)
        out += (out.empty() ? "" : " ") + std::string(list[i]->getClassName().str());
    return out;
}

// The stored "Plugins" entry; empty when there is none.
KelTable& storedPlugins(KelBuilderFramework& frame, KelTable& out)
{
    KelRef<KelRegistryTable> registry = frame.getRegistryTable();
    if (registry->localKeyExists(KelString("Plugins")))
        registry->getRegTableEntry(KelString("Plugins"), out);
    return out;
}

void store(KelBuilderFramework& frame, KelTable& plugins)
{
    frame.getRegistryTable()->setRegTableEntry(KelString("Plugins"), plugins);
}

// A "Plugins" table whose advanced category names these project types and
// property handlers.
void storeAdvanced(KelBuilderFramework& frame, std::initializer_list<const char*> projectTypes,
                   std::initializer_list<const char*> properties)
{
    KelTable plugins;
    KelTable* advanced = plugins.getOrCreate(KelAtom("KelAdvancedConfig"));
    long key = 1;
    for (const char* name : projectTypes)
        advanced->getOrCreate(KelAtom("Project Types"))->set(KelAtom(std::to_string(key++).c_str()), KelData(KelAtom(name)));
    key = 1;
    for (const char* name : properties)
        advanced->getOrCreate(KelAtom("Properties"))->set(KelAtom(std::to_string(key++).c_str()), KelData(KelAtom(name)));
    plugins.getOrCreate(KelAtom("BldSampleCategory"))->set(KelAtom("Product"), KelData(KelString("Stored")));
    store(frame, plugins);
}

} // namespace

TEST(AdapterDefaults, EachProductGetsItsRowAndTheBaseProjectTypes)
{
    const struct {
        const char* product;
        const char* codeGenerators;
        const char* vendor;
        const char* projectTypes;
        const char* properties;
        const char* dependencies;
        const char* makeFiles;
        const char* pseudo;
    } cases[] = {
        { "Tarnwick Internet (Base Product)", "KelBindObjectGen KelMakeFileGenAdp", "",
          "KelStylesInfoAdp KelTypesInfoAdp KelResourcesInfoAdp", "", "", "KelTarnwickMakeProjGenAdp", "" },
        { "Database", "", "", "KelStylesInfoAdp KelTypesInfoAdp KelResourcesInfoAdp", "", "", "", "" },
        { "Poet", "KelBindObjectGen KelMakeFileGenAdp", "KelPoetObjectGen",
          "KelStylesInfoAdp KelTypesInfoAdp KelResourcesInfoAdp KelPoetInfoAdp", "KelPoetPropertyAdp", "",
          "KelPoetMakeGen", "KelPoetPseudoObjMgr" },
        // The comparison is exact: another case is any other product.
        { "poet", "KelBindObjectGen KelMakeFileGenAdp", "",
          "KelStylesInfoAdp KelTypesInfoAdp KelResourcesInfoAdp", "", "", "KelTarnwickMakeProjGenAdp", "" },
        { "Tandem", "KelBindObjectGen KelMakeFileGenAdp KelKryptonSamGenerator KelIDLKryptonFileGenAdp",
          "KelKryptonGen", "KelStylesInfoAdp KelTypesInfoAdp KelResourcesInfoAdp KelKryptonInfoAdp KelIDLInfoAdp",
          "KelIDLPropertyAdp", "KelIDLDependencyAdp", "KelKryptonMakMgr KelTarnwickMakeProjGenAdp", "" },
    };
    KelAdvancedConfig config;
    for (const auto& c : cases) {
        KelTable* defaults = config.getDefaultProperties(KelString(c.product));
        EXPECT_EQ(defaults->getLength(), 7) << c.product;
        EXPECT_EQ(names(sub(*defaults, "Code Generators")), c.codeGenerators) << c.product;
        EXPECT_EQ(names(sub(*defaults, "Vendor Code Generators")), c.vendor) << c.product;
        EXPECT_EQ(names(sub(*defaults, "Project Types")), c.projectTypes) << c.product;
        EXPECT_EQ(names(sub(*defaults, "Properties")), c.properties) << c.product;
        EXPECT_EQ(names(sub(*defaults, "Dependencies")), c.dependencies) << c.product;
        EXPECT_EQ(names(sub(*defaults, "Make File Generators")), c.makeFiles) << c.product;
        EXPECT_EQ(names(sub(*defaults, "Pseudo Object Managers")), c.pseudo) << c.product;
        delete defaults;
    }
}

// A list is read under "1" to its length, and only names that make a shown
// adapter of the list's kind are taken.
TEST(AdvancedConfig, ReadsTheKeysUpToTheLengthAndOnlyAdaptersOfTheKind)
{
    StoreScope storeScope;
    KelAdvancedConfig config;
    KelTable settings;
    KelTable* types = settings.getOrCreate(KelAtom("Project Types"));
    types->set(KelAtom("1"), KelData(KelAtom("BldSampleInfoAdp")));
    types->set(KelAtom("3"), KelData(KelAtom("BldSampleOtherInfoAdp")));
    KelTable* properties = settings.getOrCreate(KelAtom("Properties"));
    const char* offered[] = { "BldSampleStranger",     "BldSampleInfoAdp", "BldSampleUnnamedInfoAdp",
                              "KelNoSuchAdapter",      "BldSamplePropertyAdp" };
    for (long i = 0; i < 5; ++i)
        properties->set(KelAtom(std::to_string(i + 1).c_str()), KelData(KelAtom(offered[i])));

    config.setProperties(settings);
    EXPECT_EQ(names(config.editedList(projectType)), "BldSampleInfoAdp");
    EXPECT_EQ(names(config.editedList(propertyType)), "BldSamplePropertyAdp");
    EXPECT_EQ(names(config.editedList(codeGen)), "") << "a missing kind leaves its list empty";

    KelTable& written = config.getProperties(false);
    EXPECT_EQ(names(sub(written, "Project Types")), "BldSampleInfoAdp");
    EXPECT_EQ(names(sub(written, "Properties")), "BldSamplePropertyAdp");
    EXPECT_EQ(names(sub(written, "Pseudo Object Managers")), "");
    EXPECT_EQ(written.getAtomFromIndex(0).str(), std::string("Code Generators"));
    delete &written;
}

// The candidates of a kind are its registered adapters with a name that are
// not active; one moved back from the active list is a candidate again.
TEST(AdvancedConfig, CandidatesAreTheInactiveAdaptersOfTheSelectedKind)
{
    StoreScope storeScope;
    KelAdvancedConfig config;
    KelTable settings;
    settings.getOrCreate(KelAtom("Project Types"))->set(KelAtom("1"), KelData(KelAtom("BldSampleInfoAdp")));
    config.setProperties(settings);

    KelObjectDataArray* children = config.getConfigChildren();
    ASSERT_EQ(children->length(), 7);
    EXPECT_EQ(config.getConfigChildren(), children);
    auto* types = dynamic_cast<KelAdvItem*>(static_cast<KelProbeObject*>(children->getElementPtr(projectType)));
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(std::string(types->getConfigName()), "Project Types");
    types->activate(0);
    EXPECT_EQ(static_cast<int>(config.fPluginType), projectType);
    EXPECT_EQ(config.currentEditedList(), &config.editedList(projectType));
    EXPECT_EQ(names(config.fPluginList), "BldSampleOtherInfoAdp KelResourcesInfoAdp KelStylesInfoAdp");

    config.editedList(projectType).selectAt(0);
    config.fListMgr.moveToSrc();
    EXPECT_EQ(names(config.editedList(projectType)), "");
    // Any store of the selected kind rebuilds its candidates.
    config.fPluginType = projectType;
    EXPECT_NE(names(config.fPluginList).find("BldSampleInfoAdp"), std::string::npos);
    EXPECT_NE(names(config.fPluginList).find("BldSampleOtherInfoAdp"), std::string::npos);
}

// Without stored settings the product's defaults are applied and stored at
// once; stored settings are read back and made current at start-up.
TEST(AdapterOptions, AStartAppliesTheStoredSettingsOrStoresTheDefaults)
{
    StoreScope storeScope;
    FrameScope scope;
    KelBuilderFramework& frame = scope.fFrame;

    frame.fOptions.initOptions(frame);
    {
        KelTable plugins;
        storedPlugins(frame, plugins);
        KelTable* advanced = sub(plugins, "KelAdvancedConfig");
        ASSERT_NE(advanced, nullptr);
        EXPECT_EQ(names(sub(*advanced, "Code Generators")), "KelBindObjectGen KelMakeFileGenAdp");
        EXPECT_EQ(names(sub(*advanced, "Make File Generators")), "KelTarnwickMakeProjGenAdp");
        EXPECT_EQ(text(sub(plugins, "BldSampleCategory")->get(KelAtom("Product"))),
                  "Tarnwick Internet (Base Product)");
        EXPECT_EQ(frame.fOptions.fConfigs.length(), 0) << "the categories go once they have worked";
    }
    EXPECT_EQ(BldSampleCategory::fLog,
              (std::vector<std::string> { "set Tarnwick Internet (Base Product)", "current start" }));

    // The registry's product names the defaults.
    KelTable empty;
    store(frame, empty);
    frame.getRegistryTable()->setRegString(KelString("Product Name"), KelString("Poet"));
    BldSampleCategory::fLog.clear();
    frame.fOptions.initOptions(frame);
    EXPECT_EQ(BldSampleCategory::fLog, (std::vector<std::string> { "set Poet", "current start" }));

    storeAdvanced(frame, { "BldSampleInfoAdp", "BldSampleOtherInfoAdp" }, { "BldSamplePropertyAdp" });
    BldSampleCategory::fLog.clear();
    frame.fOptions.initOptions(frame);
    EXPECT_EQ(BldSampleCategory::fLog, (std::vector<std::string> { "set Stored", "current start" }));
    EXPECT_EQ(names(KelAdvancedConfig::fProjectTypeList), "BldSampleInfoAdp BldSampleOtherInfoAdp");
    EXPECT_EQ(names(KelAdvancedConfig::fPropertyList), "BldSamplePropertyAdp");
    EXPECT_EQ(names(KelAdvancedConfig::fCodeGenList), "");
    KelArray<KelProjectInfoAdp>& info = frame.fProject.fProjInfoList;
    ASSERT_EQ(info.length(), 2);
    EXPECT_STREQ(info[0]->getClassName().str(), "BldSampleInfoAdp");
    EXPECT_EQ(twLastMessageBoxes().size(), 0u);
}

namespace {

// Answers the Options dialog: runs the test's edit on the tool, then gives
// the answer.
class OptionsClient : public KelClient {
public:
    OptionsClient() : KelClient(78) { }
    KelDialogReason createDialogWait(KelObject* object, KelDialogArg& arg) override
    {
        fAsked = static_cast<const char*>(arg.fDialogName);
        if (auto* tool = dynamic_cast<KelAdapterTool*>(object); tool && fEdit)
            fEdit(*tool);
        return fAnswer;
    }
    KelDialogReason fAnswer { kelOKCallback };
    std::function<void(KelAdapterTool&)> fEdit;
    std::string fAsked;
};

KelAdvancedConfig* advancedOf(KelAdapterTool& tool)
{
    for (long i = 0; i < tool.fConfigs.length(); ++i)
        if (auto* advanced = dynamic_cast<KelAdvancedConfig*>(tool.fConfigs[i]))
            return advanced;
    return nullptr;
}

// Moves every candidate of the kind into its active list.
void activateAll(KelAdapterTool& tool, int kind)
{
    KelAdvancedConfig* advanced = advancedOf(tool);
    ASSERT_NE(advanced, nullptr);
    advanced->setPluginType(kind);
    advanced->fListMgr.moveAllToDest();
}

// Takes back the exit tool's quit message, which no loop here reads.
void forgetQuit(KelBuilderFramework& frame)
{
    frame.fExitTool.fExiting = false;
    frame.fExitTool.fCanCancel = true;
    MSG message;
    while (PeekMessage(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) { }
}

} // namespace

TEST(AdapterOptions, TheDialogAppliesOnOkAsksForARestartForProjectTypesAndKeepsNothingOnCancel)
{
    StoreScope storeScope;
    FrameScope scope;
    KelBuilderFramework& frame = scope.fFrame;
    KelFramework::fFileNeedsSaving = false;
    OptionsClient client;
    KelCurrentClientSwitch current(&client);
    storeAdvanced(frame, { "BldSampleInfoAdp" }, {});
    frame.fOptions.initOptions(frame);

    // Only the property handlers change: stored and current at once.
    client.fEdit = [](KelAdapterTool& tool) { activateAll(tool, propertyType); };
    frame.fOptions.activateAction();
    EXPECT_EQ(client.fAsked, "Options");
    EXPECT_EQ(names(KelAdvancedConfig::fPropertyList), "BldSamplePropertyAdp");
    KelTable plugins;
    EXPECT_EQ(names(sub(*sub(storedPlugins(frame, plugins), "KelAdvancedConfig"), "Properties")),
              "BldSamplePropertyAdp");
    EXPECT_EQ(twLastMessageBoxes().size(), 0u);
    EXPECT_FALSE(frame.fExitTool.isExiting());
    EXPECT_EQ(frame.fOptions.fConfigs.length(), 0);

    // Cancel keeps nothing, also after another product's defaults.
    client.fAnswer = kelCancelCallback;
    client.fEdit = [](KelAdapterTool& tool) {
        tool.fProductNames.selectAt(1);
        tool.setProductDefaults();
        EXPECT_EQ(std::string(tool.fCurrentProduct), "Database");
        activateAll(tool, projectType);
    };
    BldSampleCategory::fLog.clear();
    frame.fOptions.activateAction();
    EXPECT_EQ(BldSampleCategory::fLog, (std::vector<std::string> { "set Stored", "set Database" }));
    EXPECT_EQ(names(KelAdvancedConfig::fPropertyList), "BldSamplePropertyAdp");
    EXPECT_EQ(names(KelAdvancedConfig::fProjectTypeList), "BldSampleInfoAdp");
    KelTable kept;
    EXPECT_EQ(text(sub(storedPlugins(frame, kept), "BldSampleCategory")->get(KelAtom("Product"))), "Stored");
    EXPECT_EQ(twLastMessageBoxes().size(), 0u);
    EXPECT_FALSE(frame.fExitTool.isExiting());

    // Changed project types are stored, and the builder asks for a restart,
    // asks to save with no way to cancel, and leaves.
    client.fAnswer = kelOKCallback;
    client.fEdit = [](KelAdapterTool& tool) { activateAll(tool, projectType); };
    KelFramework::fFileNeedsSaving = true;
    twScriptMessageBoxAnswers({ IDOK, IDNO });
    frame.fOptions.activateAction();
    KelFramework::fFileNeedsSaving = false;
    ASSERT_EQ(twLastMessageBoxes().size(), 2u);
    EXPECT_EQ(twLastMessageBoxes()[0].caption, "Restart Message");
    EXPECT_EQ(twLastMessageBoxes()[0].text,
              "The change you have made to the configuration requires the application to be restarted.");
    EXPECT_EQ(twLastMessageBoxes()[1].style & 0xFu, static_cast<UINT>(MB_YESNO));
    EXPECT_TRUE(frame.fExitTool.isExiting());
    EXPECT_FALSE(frame.fExitTool.fCanCancel);
    KelTable changed;
    EXPECT_EQ(names(sub(*sub(storedPlugins(frame, changed), "KelAdvancedConfig"), "Project Types")),
              "BldSampleInfoAdp KelStylesInfoAdp KelResourcesInfoAdp BldSampleOtherInfoAdp");
    forgetQuit(frame);
}

// The tree's selection shows the node's name and help; a node without help
// leaves the text before it.
TEST(AdapterOptions, SelectingANodeShowsItsNameAndHelp)
{
    StoreScope storeScope;
    KelAdapterTool tool;
    EXPECT_EQ(std::string(tool.fCurrentCategory), "Select Category");
    tool.setCurrentSelect(&tool, nullptr, 0);
    EXPECT_EQ(std::string(tool.fCurrentCategory), "Tarnwick Internet");
    EXPECT_EQ(std::string(tool.fCategoryDetail), "Choose default settings");

    KelRef<KelAdvancedConfig> advanced(new KelAdvancedConfig);
    tool.setCurrentSelect(advanced, &tool, 0);
    EXPECT_EQ(std::string(tool.fCurrentCategory), "Advanced");
    EXPECT_EQ(std::string(tool.fCategoryDetail), "Choose specific plugins");
    EXPECT_EQ(static_cast<KelObject*>(tool.fCurrentConfig), advanced);

    KelRef<BldSampleCategory> plain(new BldSampleCategory);
    tool.setCurrentSelect(plain, &tool, 1);
    EXPECT_EQ(std::string(tool.fCurrentCategory), " test");
    EXPECT_EQ(std::string(tool.fCategoryDetail), "Choose specific plugins");

    auto* item = dynamic_cast<KelAdvItem*>(
        static_cast<KelProbeObject*>(advanced->getConfigChildren()->getElementPtr(makGenType)));
    tool.setCurrentSelect(item, advanced, makGenType);
    EXPECT_EQ(std::string(tool.fCurrentCategory), "Make File Generation");
    EXPECT_EQ(std::string(tool.fCategoryDetail), "Install make file generators");
    EXPECT_EQ(static_cast<int>(advanced->fPluginType), makGenType);

    // The nodes are asked by name: an object of any class that offers the
    // functions is a node; one that offers no name keeps the name before.
    KelRef<BldSampleLeaf> stranger(new BldSampleLeaf);
    tool.setCurrentSelect(stranger, &tool, 2);
    EXPECT_EQ(std::string(tool.fCurrentCategory), "Make File Generation");
    EXPECT_EQ(std::string(tool.fCategoryDetail), "help");
    EXPECT_EQ(static_cast<KelObject*>(tool.fCurrentConfig), stranger);
    tool.fCurrentConfig = static_cast<KelObject*>(nullptr);
}

// A tool on the heap, made by name, by new or as a copy, is its own tree's
// root without holding a count on itself: deleting it, or letting its last
// handle go, frees it once.
TEST(AdapterOptions, AToolOnTheHeapIsItsRootAndIsFreedOnce)
{
    KelAdapterTool inlineTool;
    const std::function<KelAdapterTool*()> makers[] = {
        [] { return dynamic_cast<KelAdapterTool*>(KelProbeObject::createFromName(KelAtom("KelAdapterTool"), nullptr)); },
        [] { return new KelAdapterTool; },
        [&inlineTool] { return new KelAdapterTool(inlineTool); },
    };
    for (const auto& make : makers) {
        KelAdapterTool* tool = make();
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(static_cast<KelObject*>(tool->fRoot), tool);
        // A count of its own would free it twice on delete.
        ASSERT_EQ(tool->getRefCount(), 0UL);
        delete tool;

        KelRef<KelAdapterTool> held(make());
        ASSERT_EQ(held->getRefCount(), 1UL) << "held once, by the handle";
        held = nullptr;
    }
    EXPECT_EQ(static_cast<KelObject*>(inlineTool.fRoot), &inlineTool);
}

// What the Options dialog and its editors bind to by name: each class's
// own fields and functions, in their published order.
TEST(AdapterOptions, TheClassesPublishTheMembersTheirViewsName)
{
    const struct {
        const char* className;
        std::vector<std::string> fields;
        std::vector<std::string> functions;
    } cases[] = {
        { "KelAdapterConfig", {}, { "getConfigChildren", "getConfigName", "activate" } },
        { "KelAdapterTool",
          { "fConfigs", "fCurrentConfig", "fRoot", "fCurrentCategory", "fCategoryDetail", "fProductNames",
            "fCurrentProduct" },
          { "getConfigChildren", "getConfigName", "setCurrentSelect", "setProductDefaults", "getConfigHelp",
            "activate" } },
        { "KelAdvancedConfig",
          { "fPluginList", "fCodeGenList", "fVendorCodeGenList", "fProjectTypeList", "fPropertyList",
            "fDependencyList", "fMakGenList", "fListMgr", "fPluginType", "fCurrentList", "fPseudoObjectList" },
          { "typeChanged", "getConfigHelp" } },
        { "KelAdvItem", { "fConfigName", "fConfigHelp", "fCurrentPlugins", "fAllPlugins" },
          { "getConfigHelp", "getConfigName", "activate" } },
        { "KelProjViewConfig", { "fAllViews", "fUsedViews", "fListMgr" }, { "getConfigHelp" } },
    };
    for (const auto& c : cases) {
        KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom(c.className), true);
        ASSERT_NE(meta, nullptr) << c.className;
        std::vector<std::string> fields;
        for (long i = meta->getFieldCount() - static_cast<long>(c.fields.size()); i < meta->getFieldCount(); ++i)
            fields.push_back(meta->getFieldName(i).str());
        EXPECT_EQ(fields, c.fields) << c.className;
        std::vector<std::string> functions;
        for (long i = meta->getFunctionCount() - static_cast<long>(c.functions.size()); i < meta->getFunctionCount();
             ++i)
            functions.push_back(meta->getFunctionName(i).str());
        EXPECT_EQ(functions, c.functions) << c.className;
    }

    // Called by name, each answers from the object: the advanced category's
    // fields hold its lists, and its selected kind's list is its own.
    KelRef<KelAdvancedConfig> advanced(new KelAdvancedConfig);
    advanced->setPluginType(projectType);
    KelData list;
    advanced->getField(advanced->getIndexFromFieldName(KelAtom("fCurrentList")), list);
    EXPECT_EQ(static_cast<KelProbeObject*>(list), static_cast<KelProbeObject*>(&advanced->editedList(projectType)));
    KelParameterList none;
    ASSERT_TRUE(advanced->functionInvokeByName(KelAtom("getConfigName"), none));
    KelData name;
    EXPECT_EQ(std::string(static_cast<const char*>(KelString(none.getReturnValue(name)))), "Advanced");
}

namespace {

KelProjViewConfig* projectViewsOf(KelAdapterTool& tool)
{
    for (long i = 0; i < tool.fConfigs.length(); ++i)
        if (auto* views = dynamic_cast<KelProjViewConfig*>(tool.fConfigs[i]))
            return views;
    return nullptr;
}

std::string names(KelArray<KelProjectView>& list)
{
    std::string out;
    for (long i = 0; i < list.length(); ++i)
        out += (out.empty() ? "" : " ") + std::string(list[i]->getClassName().str());
    return out;
}

std::string tabs(KelProject& project)
{
    std::string out;
    for (long i = 0; i < project.fProjectViewList.length(); ++i)
        out += (out.empty() ? "" : " ") +
               std::string(KelProjectElement::elementAt(project.fProjectViewList, i)->getClassName().str());
    return out;
}

// Moves the named candidate of the project-view category into its active
// list, or the named active view back.
void moveView(KelAdapterTool& tool, const char* className, bool toActive)
{
    KelProjViewConfig* views = projectViewsOf(tool);
    ASSERT_NE(views, nullptr);
    KelArray<KelProjectView>& from = toActive ? views->fAllViews : views->fUsedViews;
    for (long i = 0; i < from.length(); ++i)
        if (from[i]->getClassName() == KelAtom(className)) {
            from.selectAt(i);
            toActive ? views->fListMgr.moveToDest() : views->fListMgr.moveToSrc();
            return;
        }
    ADD_FAILURE() << className << " is not offered";
}

} // namespace

// The active views are read under "1" to the length; a name makes a view
// only when its class is a project view with a name to show, and a name of
// another class makes no object at all.
TEST(ProjectViewConfig, ReadsOnlyProjectViewsAndOffersTheInactiveOnes)
{
    StoreScope storeScope;
    KelTable settings;
    const char* listed[] = { "BldSampleOtherTab", "BldSampleNotATab", "KelNoSuchView", "BldSampleInfoAdp",
                             "KelProjectView", "BldSampleTab" };
    for (long i = 0; i < 6; ++i)
        settings.set(KelAtom(std::to_string(i + 1).c_str()), KelData(KelAtom(listed[i])));
    settings.set(KelAtom("8"), KelData(KelAtom("BldSampleTab")));
    const int made = BldSampleNotATab::fMade;

    KelRef<KelProjViewConfig> config(new KelProjViewConfig);
    config->setProperties(settings);
    EXPECT_EQ(names(config->fUsedViews), "BldSampleOtherTab BldSampleTab");
    EXPECT_EQ(BldSampleNotATab::fMade, made) << "a name of another class made an object";
    KelTable& written = config->getProperties(false);
    EXPECT_EQ(names(&written), "BldSampleOtherTab BldSampleTab");
    delete &written;

    // Only the inactive views with a name are offered.
    KelTable one;
    one.set(KelAtom("1"), KelData(KelAtom("BldSampleTab")));
    config->setProperties(one);
    config->prepareConfig();
    EXPECT_EQ(names(config->fAllViews), "BldSampleOtherTab KelFileView KelResourcesView KelStylesView");
    EXPECT_TRUE(config->inUsedList(KelAtom("BldSampleTab")));
    EXPECT_FALSE(config->inUsedList(KelAtom("BldSampleOtherTab")));
    EXPECT_EQ(std::string(config->getConfigName()), "Project Views");
    EXPECT_EQ(std::string(config->getConfigHelp()), "Select visible project view tabs");

    const struct {
        const char* product;
        const char* views;
    } defaults[] = {
        { "Tarnwick Internet (Base Product)", "KelTypesView KelFileView KelResourcesView KelStylesView" },
        { "Poet", "KelTypesView KelFileView KelResourcesView KelStylesView" },
        { "Tandem", "KelTypesView KelFileView KelIDLView KelKryptonPartitionView KelResourcesView KelStylesView" },
        { "Visigenic",
          "KelTypesView KelFileView KelIDLView KelVisigenicPartitionView KelResourcesView KelStylesView" },
        { "Expersoft",
          "KelTypesView KelFileView KelIDLView KelExpersoftPartitionView KelResourcesView KelStylesView" },
        { "tandem", "KelTypesView KelFileView KelResourcesView KelStylesView" },
    };
    for (const auto& d : defaults) {
        KelTable* table = config->getDefaultProperties(KelString(d.product));
        EXPECT_EQ(names(table), d.views) << d.product;
        delete table;
    }
}

// The Options dialog's active views become the project's tabs in their
// order, the first in front: attached without opening while no project is
// open, opened when one is. A tab the project drops is closed, and so is
// every tab when the project closes.
TEST(AdapterOptions, ProjectViewsAttachWithoutOpeningWhenNoProjectIsOpen)
{
    StoreScope storeScope;
    FrameScope scope;
    KelBuilderFramework& frame = scope.fFrame;
    KelProject& project = scope.project();
    OptionsClient client;
    KelCurrentClientSwitch current(&client);
    frame.fOptions.initOptions(frame);
    // The default names stand for the project's own tabs.
    const std::string own = "KelTypesView KelFileView KelResourcesView KelStylesView";
    EXPECT_EQ(tabs(project), own);
    KelProjectElement* fileTab = project.getProjectView(KelAtom("FileView"));
    ASSERT_NE(fileTab, nullptr);
    EXPECT_EQ(fileTab, project.ownView(KelAtom("KelFileView")));
    // Each own tab is its field too; the views tab was never asked for.
    EXPECT_EQ(static_cast<KelProjectElement*>(project.fFileView), fileTab);
    EXPECT_EQ(static_cast<KelProjectElement*>(project.fTypesView), project.ownView(KelAtom("KelTypesView")));
    EXPECT_FALSE(project.fViewsView);

    client.fEdit = [](KelAdapterTool& tool) {
        moveView(tool, "BldSampleTab", true);
        moveView(tool, "BldSampleOtherTab", true);
    };
    frame.fOptions.activateAction();
    EXPECT_EQ(tabs(project), own + " BldSampleTab BldSampleOtherTab");
    EXPECT_EQ(project.getProjectView(KelAtom("FileView")), fileTab) << "the name made no second file tab";
    EXPECT_EQ(bldTabLog(), (std::vector<std::string> { "Sample Tab attach", "Other Tab attach" }));
    for (long i = 0; i < project.fProjectViewList.length(); ++i) {
        auto* tab = dynamic_cast<KelProjectView*>(KelProjectElement::elementAt(project.fProjectViewList, i));
        ASSERT_NE(tab, nullptr);
        EXPECT_FALSE(tab->projectIsOpen());
        EXPECT_EQ(static_cast<KelProject*>(tab->fProject), &project);
    }
    EXPECT_EQ(static_cast<KelProjectElement*>(project.fCurrentProjectView),
              KelProjectElement::elementAt(project.fProjectViewList, 0));
    KelTable plugins;
    EXPECT_EQ(names(sub(storedPlugins(frame, plugins), "KelProjViewConfig")), own + " BldSampleTab BldSampleOtherTab");

    // With a project open the stored views are opened.
    project.takeTables(new KelTable, nullptr, nullptr);
    bldTabLog().clear();
    client.fEdit = nullptr;
    frame.fOptions.activateAction();
    EXPECT_EQ(bldTabLog(), (std::vector<std::string> { "Sample Tab attach", "Sample Tab open", "Other Tab attach",
                                                        "Other Tab open" }));

    // A tab taken out is closed as the project drops it.
    bldTabLog().clear();
    client.fEdit = [](KelAdapterTool& tool) { moveView(tool, "BldSampleOtherTab", false); };
    frame.fOptions.activateAction();
    EXPECT_EQ(tabs(project), own + " BldSampleTab");
    EXPECT_EQ(bldTabLog(), (std::vector<std::string> { "Sample Tab close", "Other Tab close", "Sample Tab attach",
                                                        "Sample Tab open" }));

    bldTabLog().clear();
    project.closeProject();
    EXPECT_EQ(bldTabLog(), (std::vector<std::string> { "Sample Tab close" }));
    EXPECT_EQ(twLastMessageBoxes().size(), 0u);
}
