// The type manager: the kinds in use as the builder's default information
// gives them, the entries' defaults, the extension types before and after a
// plug-in registers, the candidates, and a save that reads back into the
// same lists, that writes "bldinfo.tbl" whole or not at all, and that frees
// every descriptor with the manager.
#include "window/typemgr.hpp"

#include "connections/conectel.hpp"
#include "frame/bldframe.hpp"
#include "frame/loaddll.hpp"
#include "project/projdata.hpp"
#include "tests/fixtures/projfixtures.hpp"
#include "tabledump.hpp"

#include <kelapp.hpp>
#include <metaobj.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The key of the section that the manager reads in init and writes in save. The tests use it to
// put in their own section and to find the saved one.
const KelAtom kSection("Type Manager Info");

// The conversion can give a null pointer for an empty name, and building a std::string from null
// is undefined, so null becomes "".
std::string text(const KelAtomString& name)
{
    const char* chars = name;
    return chars ? chars : "";
}

// The same null check as for atoms, so that unset strings and empty ones compare alike.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// The elements come back as untyped pointers and are cast to what the list is declared to hold.
// The order of the list is kept, so comparing two results also compares order.
std::vector<std::string> names(KelPrimitiveArray<KelAtomString>& list)
{
    std::vector<std::string> out;
    for (long i = 0; i < list.length(); ++i)
        out.push_back(text(*static_cast<KelAtomString*>(list.getElementPtr(i))));
    return out;
}

// A descriptor as one line: name, type, pretty name, collection, image
// list and index, kind, wizard, whether it uses its image.
std::string line(KelControlDescriptor& d)
{
    // Empty members keep their bars, so each member stays at a fixed place: an entry with just the
    // name "Plain" gives "Plain|||-||0|0||image". The last two words are both five letters long,
    // which a test below relies on.
    return text(d.fName) + "|" + text(d.fType) + "|" + text(d.fPrettyName) + "|"
        + (static_cast<bool>(d.fIsCollection) ? "coll" : "-") + "|" + text(d.fImageList) + "|"
        + std::to_string(static_cast<long>(d.fImageIndex)) + "|" + std::to_string(static_cast<int>(d.fControlType))
        + "|" + text(d.fWizard) + "|" + (d.fUseImageId ? "image" : "drawn");
}

// A null entry becomes "?" instead of being skipped, so the indexes stay those of the list and a
// hole shows up in a comparison.
std::vector<std::string> lines(KelArray<KelControlDescriptor>& list)
{
    std::vector<std::string> out;
    for (long i = 0; i < list.length(); ++i)
        out.push_back(list[i] ? line(*list[i]) : "?");
    return out;
}

// A launch directory of the test's own, set before the frame is made, so
// that the frame's information reads what the test left there.
class LaunchDir {
public:
    // mkdtemp replaces the X's inside the string it is given, so `pattern` holds the real
    // directory name afterwards. Each test thus gets a directory that no other run shares.
    LaunchDir()
    {
        std::string pattern = ::testing::TempDir() + "typemgr-XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary directory");
        fDirectory = pattern;
        fSaved = KEL::getLaunchPath();
        // The launch path names a file, so a program name is added to the directory. No such file
        // is made; the builder's data files are looked for beside it.
        KEL::setLaunchPath(KelFilePath((fDirectory + "/Tarnwick").c_str()));
        twResetMessageBoxes();
    }
    // Puts back the global launch path, then deletes the directory. One test leaves "bldinfo.tbl"
    // read-only and others never create it, so the mode is reset first and errors are ignored. The
    // error_code forms report a missing file without throwing, which a destructor must not do.
    ~LaunchDir()
    {
        KEL::setLaunchPath(fSaved);
        twResetMessageBoxes();
        std::error_code ignored;
        fs::permissions(path("bldinfo.tbl"), fs::perms(0644), ignored);
        fs::remove_all(fDirectory, ignored);
    }
    std::string path(const std::string& name) const { return fDirectory + "/" + name; }
    // The order of a directory iteration is unspecified, so the names are sorted before they are
    // compared with a fixed list.
    std::vector<std::string> files() const
    {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(fDirectory))
            out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    std::string fDirectory;
    KelFilePath fSaved;
};

// The frame's information with `section` as its "Type Manager Info" (none
// when null); the application's default is left untouched.
void useSection(projtesting::FrameScope& scope, KelTable* section)
{
    // For null, an empty table is set first and the key is deleted afterwards. The section is then
    // missing altogether, which init has to handle differently from a section that is there but
    // empty.
    scope.fFrame.fInfo.setSection(kSection, section ? section : new KelTable, false);
    if (!section)
        scope.fFrame.fInfo.table()->del(kSection);
}

// Builds one list entry with just the keys named. What is left out stays absent, which is what the
// test of the defaults depends on.
KelTable* entry(std::initializer_list<std::pair<const char*, KelData>> values)
{
    auto* table = new KelTable;
    for (const auto& [key, value] : values)
        table->set(KelAtom(key), value);
    return table;
}

// Entries are pushed in the order given, and init keeps that order, so the expected lines can be
// written in the same order.
KelTypedSeq* sequence(std::initializer_list<KelTable*> entries)
{
    auto* seq = new KelTypedSeq(kelTableType, 4, true);
    for (KelTable* e : entries)
        seq->pushValue(KelData(e));
    return seq;
}

// Both conditions are needed: one leaves out the builder's own project classes, the other those of
// the framework's modules.
bool registeredOutsideTheFramework(KelMetaObject* meta)
{
    return !meta->isProjectMO() && !kelIsSystemModule(meta);
}

// Walks the registry when called, so the expectation follows whatever this test program has
// registered and needs no fixed list. The tests compare it as a vector, so the manager must keep
// the registry's order as well.
std::vector<std::string> expectedExtensions()
{
    std::vector<std::string> out;
    KelMetaObjectIterator all;
    for (KelMetaObject* meta; (meta = all.getCurrentMetaObject()) != nullptr; all.next())
        if (registeredOutsideTheFramework(meta))
            out.push_back(meta->className().str());
    return out;
}

} // namespace

// ==== init

// The builder's default information: 62 system types, 17 primitives, 64
// controls and 13 decorations, each entry read with every key it holds.
TEST(TypeManager, TheDefaultInformationGivesTheKindsInUse)
{
    // The launch directory is declared before the frame, so it is also destroyed after it, and the
    // frame never runs with its directory gone. The tests below keep this order.
    LaunchDir launch;
    projtesting::FrameScope scope;
    ASSERT_FALSE(scope.fFrame.fInfo.ownsTable()) << "no file: the application's \"Builder Info\"";
    KelTypeMgr manager;
    manager.init();

    // These lengths are asserted, not just expected, because the cases below index into the lists
    // up to the last entry: 61, 16, 63 and 12.
    ASSERT_EQ(manager.fSystemTypes.length(), 62);
    ASSERT_EQ(manager.fPrimitives.length(), 17);
    ASSERT_EQ(manager.fControls.length(), 64);
    ASSERT_EQ(manager.fDecorations.length(), 13);
    const std::vector<std::string> types = names(manager.fSystemTypes);
    const std::vector<std::string> primitives = names(manager.fPrimitives);
    const std::vector<std::string> controls = lines(manager.fControls);
    const std::vector<std::string> decorations = lines(manager.fDecorations);
    // The case holds its list by reference, so the vectors above must be locals that outlive the
    // table; a call to names() written inside the table would not do.
    struct Case {
        const std::vector<std::string>& list;
        std::size_t index;
        const char* expected;
    };
    const Case cases[] = {
        { types, 0, "KelAboutBox" },
        { types, 40, "KelOcxController" },
        { types, 61, "KelWinHelpViewer" },
        { primitives, 0, "KelAtomString" },
        { primitives, 1, "KelNum<bool>" },
        { primitives, 16, "KelNum<unsigned short>" },
        { controls, 0, "KelCombobox|KelString|ComboBox|coll|Control List|8|0||image" },
        { controls, 6, "Multi-Column List|KelBaseArray|List Control (Multicolumn)|-|Control List|68|0||image" },
        { controls, 24, "KelValueButton|KelNum<int>|Radio Button|-|Control List|24|0|KelValueWizard|image" },
        { controls, 32, "KelJavaBitmapButtonView|KelFunction|Picture Button|-|Control List|39|3|KelValueWizard|image" },
        { controls, 56, "KelObjectButtonMenuView|KelObject|Menu Button|-|Control List|16|1||image" },
        { controls, 63, "KelPropertyListView|KelTableObject|Property Sheet|-|Control List|14|0||image" },
        { decorations, 0, "||Pointer|-|Control List|23|0||image" },
        { decorations, 5, "Menu Separator View||Menu Separator|-|Control List|18|1||image" },
        { decorations, 12, "Menu Box||Menu Group|-|Control List|45|1||image" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.list.at(c.index), c.expected) << "entry " << c.index;
    // The name is searched with its bars, so it counts only as a whole member and not as a part of
    // a longer name.
    const auto withWizard = std::count_if(controls.begin(), controls.end(), [](const std::string& l) {
        return l.find("|KelValueWizard|") != std::string::npos;
    });
    EXPECT_EQ(withWizard, 6);
    for (const std::string& l : controls)
        EXPECT_NE(l.substr(l.size() - 5), "drawn") << l;
    EXPECT_EQ(names(manager.fExtensionTypes), expectedExtensions());
}

// What an entry leaves out: "Use Image ID" counts as true, and only for a
// control; "Wizard Name" as the nil atom. A missing section or list gives
// empty lists and no message, and the extension types all the same.
TEST(TypeManager, AnEntryLeavingKeysOutTakesTheirDefaults)
{
    LaunchDir launch;
    projtesting::FrameScope scope;
    // The section has no type list and no primitives at all, so it also shows that a missing list
    // beside present ones simply stays empty.
    auto* section = new KelTable;
    section->set(KelAtom("Control List"),
                 KelData(sequence({ entry({ { "Name", KelData(KelAtom("Plain")) } }),
                                    entry({ { "Name", KelData(KelAtom("Drawn")) }, { "Use Image ID", KelData(false) } }),
                                    entry({ { "Name", KelData(KelAtom("Shown")) }, { "Use Image ID", KelData(true) },
                                            { "Wizard Name", KelData(KelAtom("KelValueWizard")) } }) })));
    section->set(KelAtom("Decoration List"),
                 KelData(sequence({ entry({ { "Name", KelData(KelAtom("Label")) }, { "Use Image ID", KelData(false) } }) })));
    useSection(scope, section);
    KelTypeMgr manager;
    manager.init();
    // "Plain" leaves "Use Image ID" out and is read as true, "Drawn" sets it to false, and "Shown"
    // sets it to true. The first and the last must end alike in that member.
    EXPECT_EQ(lines(manager.fControls), (std::vector<std::string> { "Plain|||-||0|0||image", "Drawn|||-||0|0||drawn",
                                                                     "Shown|||-||0|0|KelValueWizard|image" }));
    EXPECT_EQ(lines(manager.fDecorations), (std::vector<std::string> { "Label|||-||0|0||image" }))
        << "a decoration always uses its image";
    EXPECT_EQ(manager.fControls[0]->fWizard.getAtom(), KelAtom());
    EXPECT_EQ(manager.fSystemTypes.length(), 0);

    // A second manager is used, so the empty lists come from the missing section and not from
    // lists that were cleared.
    useSection(scope, nullptr);
    KelTypeMgr empty;
    empty.init();
    // Lengths cannot be negative, so a sum of zero means that each of the four lists is empty.
    EXPECT_EQ(empty.fSystemTypes.length() + empty.fPrimitives.length() + empty.fControls.length()
                  + empty.fDecorations.length(),
              0);
    EXPECT_EQ(names(empty.fExtensionTypes), expectedExtensions());
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

// Extension types are the registered classes outside the framework's six
// modules; a plug-in loaded later joins when the Load Extension DLL tool
// closes, which makes the extension types again.
TEST(TypeManager, APluginsClassesJoinTheExtensionTypesWhenTheLoadToolCloses)
{
    LaunchDir launch;
    projtesting::FrameScope scope;
    // The frame's own manager is taken by reference, because closing the load tool updates that
    // one; a manager local to the test would stay unchanged.
    KelTypeMgr& manager = scope.fFrame.fTypeManager;
    manager.init();
    const std::vector<std::string> before = names(manager.fExtensionTypes);
    for (const char* system : { "KelTypeMgr", "KelObject", "KelView", "KelJavaEmbeddedView" })
        EXPECT_EQ(std::count(before.begin(), before.end(), system), 0) << system;
    KelMetaObjectIterator all;
    for (KelMetaObject* meta; (meta = all.getCurrentMetaObject()) != nullptr; all.next()) {
        // A class may have no module name, and a std::string must not be built from null.
        const std::string module = meta->moduleName() ? meta->moduleName() : "";
        if (module == "KEL_ODBC" || module == "JAVABLD") {
            EXPECT_EQ(std::count(before.begin(), before.end(), meta->className().str()), 0) << module;
        }
    }

    // The plug-in must be in the launch directory before the tool is activated, since activation
    // fills the list of extensions. It is the one library there, so the list has length 1 and
    // index 0 selects it.
    fs::copy_file(BUILDER_TEST_REGISTERING_PLUGIN_PATH, launch.path("libalpha.so"));
    KelLoadDLLTool& tool = scope.fFrame.fLoadDLLTool;
    tool.activateAction();
    ASSERT_EQ(tool.fExtensionList.length(), 1);
    tool.fExtensionList.singleSelectAt(0);
    tool.loadDLL();
    // The class is already registered at this point while the manager's list is still the old one.
    // Loading alone therefore does not refresh it; closing does.
    ASSERT_NE(KelMetaObject::getMetaObject(KelAtom("KelIDLInfoAdp"), true), nullptr);
    EXPECT_EQ(names(manager.fExtensionTypes), before) << "nothing changes while the dialog is open";
    // Calls the dialog's callback directly, with the reason that the OK button would give.
    KelLoadDLLTool::closeLoadDLL(&tool, &tool, kelOKCallback);
    KelProjectData::enableDatabase(false);
    const std::vector<std::string> after = names(manager.fExtensionTypes);
    for (const char* added :
         { "KelIDLInfoAdp", "KelIDLPropertyAdp", "KelIDLParserTool", "KelViraravInfoAdp", "BldPluginCategory" })
        EXPECT_EQ(std::count(after.begin(), after.end(), added), 1) << added;
    // Each of the five names was found once, and the total grew by five, so no other class joined
    // and no old one was lost or doubled.
    EXPECT_EQ(after.size(), before.size() + 5);
    // If the refresh appended to the candidates instead of making them anew, this would be 64 + 64
    // = 128.
    EXPECT_EQ(manager.fAllControls.length(), 64) << "the candidates are made again, once";
}

// A copy starts without extension types; an assignment keeps the target's.
TEST(TypeManager, CopiesLeaveTheExtensionTypesOut)
{
    LaunchDir launch;
    projtesting::FrameScope scope;
    KelTypeMgr manager;
    manager.init();
    // A value set by hand, so the check below shows that the member is copied and not just
    // initialised.
    manager.fCardNum = 2;
    KelTypeMgr copy(manager);
    EXPECT_EQ(copy.fExtensionTypes.length(), 0);
    EXPECT_EQ(names(copy.fSystemTypes), names(manager.fSystemTypes));
    EXPECT_EQ(lines(copy.fControls), lines(manager.fControls));
    EXPECT_EQ(copy.fAllPrimitives.length(), manager.fAllPrimitives.length());
    EXPECT_EQ(static_cast<int>(copy.fCardNum), 2);

    KelTypeMgr target;
    // The marker goes in before the assignment. If the assignment replaced or cleared the
    // extension types, "Kept" would be gone; if it appended the source's, there would be more than
    // the one name.
    target.fExtensionTypes.add(KelAtomString(KelAtom("Kept")));
    target = manager;
    EXPECT_EQ(names(target.fExtensionTypes), std::vector<std::string> { "Kept" });
    EXPECT_EQ(names(target.fPrimitives), names(manager.fPrimitives));
    EXPECT_EQ(lines(target.fDecorations), lines(manager.fDecorations));
}

// ==== candidates and save

// The candidates are the kinds in use, ticked, then the framework's other
// registered classes, unticked: value classes as primitives, others but
// views as system types; the builder's own classes are offered nowhere.
TEST(TypeManager, TheCandidatesAreTheKindsInUseAndTheRegisteredClasses)
{
    LaunchDir launch;
    projtesting::FrameScope scope;
    KelTypeMgr manager;
    manager.init();
    ASSERT_EQ(manager.fAllControls.length(), 64);
    ASSERT_EQ(manager.fAllDecorations.length(), 13);
    ASSERT_GE(manager.fAllSystemTypes.length(), 62);
    ASSERT_GE(manager.fAllPrimitives.length(), 17);
    // The candidates keep the order of the kinds in use, so the same index names the same control
    // in both lists.
    for (long i = 0; i < 64; ++i) {
        EXPECT_TRUE(static_cast<bool>(manager.fAllControls[i]->fIsImported));
        EXPECT_EQ(line(*manager.fAllControls[i]), line(*manager.fControls[i])) << "every member carried over";
    }
    std::vector<std::string> offered;
    for (long i = 0; i < manager.fAllSystemTypes.length(); ++i) {
        KelTypeDescriptor& type = *manager.fAllSystemTypes[i];
        // The flag must be true for indexes 0 to 61 and false from 62 on, so the kinds in use come
        // first without a gap.
        EXPECT_EQ(static_cast<bool>(type.fIsImported), i < 62) << text(type.fTypeName);
        if (i < 62) {
            EXPECT_EQ(text(type.fTypeName), names(manager.fSystemTypes)[static_cast<std::size_t>(i)]);
        }
        offered.push_back(text(type.fTypeName));
    }
    // The first two are classes of the builder, the last two are views, and neither sort may be
    // offered as a system type.
    for (const char* never : { "KelTypeMgr", "KelProjectView", "KelListbox", "KelView" })
        EXPECT_EQ(std::count(offered.begin(), offered.end(), never), 0) << never;
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "KelObject"), 1) << "listed once";
}

// Saving without changes writes the section with every key init reads,
// and a builder started on the file reads the same lists back.
TEST(TypeManager, ASaveWithoutChangesReadsBackIntoTheSameLists)
{
    LaunchDir launch;
    std::vector<std::string> controls, decorations, primitives, types;
    {
        // The block ends the first frame and manager before the second frame starts, so the file
        // is the only way the lists can get across. The expected values are copied into the
        // vectors outside it.
        projtesting::FrameScope scope;
        // A key that the manager does not know. Saving must carry it along, which the last check
        // of this test looks for in the reread section.
        scope.fFrame.fInfo.getSection(kSection)->set(KelAtom("Kept Setting"), KelData(7L));
        KelTypeMgr manager;
        manager.init();
        controls = lines(manager.fControls);
        decorations = lines(manager.fDecorations);
        primitives = names(manager.fPrimitives);
        types = names(manager.fSystemTypes);
        manager.save();
        EXPECT_TRUE(twLastMessageBoxes().empty());
        // Saving makes the lists in use again from the ticked candidates, so with no ticks changed
        // they must come out as they were.
        EXPECT_EQ(lines(manager.fControls), controls);
    }
    ASSERT_TRUE(fs::exists(launch.path("bldinfo.tbl")));
    EXPECT_EQ(launch.files(), std::vector<std::string> { "bldinfo.tbl" }) << "no temporary file is left";
    KelTable written;
    written.read(KelFilePath(launch.path("bldinfo.tbl").c_str()));
    ASSERT_EQ(written.getType(kSection), kelTableType);
    // The comparison returns a text that is empty on a match, so on a failure the test output
    // shows what kelCompareWithGolden reported.
    EXPECT_EQ(kelCompareWithGolden(kelDumpTable(*static_cast<KelTable*>(written.get(kSection))), "typemgr-saved.golden"),
              "");

    projtesting::FrameScope again;
    ASSERT_TRUE(again.fFrame.fInfo.ownsTable()) << "the file wins";
    KelTypeMgr reread;
    reread.init();
    EXPECT_EQ(lines(reread.fControls), controls);
    EXPECT_EQ(lines(reread.fDecorations), decorations);
    EXPECT_EQ(names(reread.fPrimitives), primitives);
    EXPECT_EQ(names(reread.fSystemTypes), types);
    EXPECT_TRUE(again.fFrame.fInfo.getSection(kSection)->entryExists(KelAtom("Kept Setting")))
        << "what the section held beside the lists stays";
}

// Only ticked candidates are kept; the optional keys are written only
// where they say something.
TEST(TypeManager, ASaveKeepsTheTickedCandidatesAndWritesOptionalKeysWhereTheyCount)
{
    LaunchDir launch;
    projtesting::FrameScope scope;
    KelTypeMgr manager;
    manager.init();
    // Entry 0 is KelCombobox, which has no wizard, and entry 24 is KelValueButton, which has one.
    // With the image turned off for entry 0 below, each optional key has one entry that needs it
    // and one that does not.
    for (long i = 0; i < manager.fAllControls.length(); ++i)
        manager.fAllControls[i]->fIsImported = i == 0 || i == 24;
    manager.fAllControls[0]->fUseImageId = false;
    // Index 2 of the primitives is KelNum<char>, the single name expected after the save.
    for (long i = 0; i < manager.fAllPrimitives.length(); ++i)
        manager.fAllPrimitives[i]->fIsImported = i == 2;
    for (long i = 0; i < manager.fAllSystemTypes.length(); ++i)
        manager.fAllSystemTypes[i]->fIsImported = false;
    manager.save();

    // Entry 24 moves up to index 1: the unticked ones are taken out and the order of the rest is
    // kept.
    EXPECT_EQ(lines(manager.fControls),
              (std::vector<std::string> { "KelCombobox|KelString|ComboBox|coll|Control List|8|0||drawn",
                                          "KelValueButton|KelNum<int>|Radio Button|-|Control List|24|0|KelValueWizard|image" }));
    EXPECT_EQ(names(manager.fPrimitives), std::vector<std::string> { "KelNum<char>" });
    EXPECT_EQ(manager.fSystemTypes.length(), 0);
    EXPECT_EQ(manager.fDecorations.length(), 13) << "decorations are not chosen here";

    KelTable written;
    written.read(KelFilePath(launch.path("bldinfo.tbl").c_str()));
    auto* section = static_cast<KelTable*>(written.get(kSection));
    ASSERT_NE(section, nullptr);
    // With nothing ticked the list is still written, but empty. This one is a table, while the
    // control and decoration lists are sequences.
    EXPECT_EQ(static_cast<KelTable*>(section->get(KelAtom("Type List")))->getLength(), 0);
    auto* list = static_cast<KelTypedSeq*>(section->get(KelAtom("Control List")));
    ASSERT_EQ(list->getLength(), 2);
    auto* drawn = static_cast<KelTable*>(list->get(0));
    auto* wizard = static_cast<KelTable*>(list->get(1));
    // "Use Image ID" is written where it is false and "Wizard Name" where there is one. Reading
    // gives the same result for the absent keys, since init takes a missing image key as true and
    // a missing wizard as the nil atom.
    EXPECT_TRUE(drawn->entryExists(KelAtom("Use Image ID")));
    EXPECT_FALSE(drawn->entryExists(KelAtom("Wizard Name")));
    EXPECT_FALSE(wizard->entryExists(KelAtom("Use Image ID")));
    EXPECT_EQ(KelAtom(wizard->get(KelAtom("Wizard Name"))), KelAtom("KelValueWizard"));
    EXPECT_EQ(static_cast<KelTypedSeq*>(section->get(KelAtom("Decoration List")))->getLength(), 13);

    // The application's default stays as it was for the next builder.
    auto* defaults = static_cast<KelTable*>(KEL::getResourceTable()->get(KelAtom("Builder Info")));
    // Saving went to a section owned by this frame's information. Had it written through to the
    // shared resource table, this would be 2 and later frames in the process would start from it.
    auto* kinds = static_cast<KelTable*>(defaults->get(kSection));
    EXPECT_EQ(static_cast<KelTypedSeq*>(kinds->get(KelAtom("Control List")))->getLength(), 64);
}

// A file that may not be written stays as it was, and says so.
TEST(TypeManager, AFailedWriteIsShownAndKeepsTheOldFile)
{
    LaunchDir launch;
    {
        // The file has to exist before the frame is made, because the frame reads it then. Its
        // section has an empty type list and none of the others.
        KelTable old;
        old.getOrCreate(kSection)->set(KelAtom("Type List"), KelData(new KelTable));
        old.write(KelFilePath(launch.path("bldinfo.tbl").c_str()), kelTextTableFormat, true, '\t', 1);
    }
    const std::string before = projtesting::readFile(launch.path("bldinfo.tbl"));
    // The directory itself stays writable. On POSIX, replacing a file by a rename depends on the
    // directory's mode and not the file's, so unchanged contents mean that the mode of the file
    // itself was respected.
    fs::permissions(launch.path("bldinfo.tbl"), fs::perms(0444));
    projtesting::FrameScope scope;
    KelTypeMgr manager;
    manager.init();
    // Gives the manager something to save that the old file does not have, so a write that did go
    // through would change the contents.
    manager.fAllPrimitives.add(new KelTypeDescriptor(KelAtom("KelString"), true));
    manager.save();
    EXPECT_EQ(projtesting::readFile(launch.path("bldinfo.tbl")), before);
    // The failed save must not leave a temporary file behind either.
    EXPECT_EQ(launch.files(), std::vector<std::string> { "bldinfo.tbl" });
    const auto boxes = twLastMessageBoxes();
    // Asserted, because the next line reads the first box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(launch.path("bldinfo.tbl")), std::string::npos) << boxes[0].text;
    EXPECT_EQ(names(manager.fPrimitives), std::vector<std::string> { "KelString" }) << "in use for this run";
}

// The descriptors hold themselves; the manager lets them go as it goes, a
// dialog control's second reference too.
TEST(TypeManager, TheManagerFreesItsDescriptorsAsItGoes)
{
    LaunchDir launch;
    projtesting::FrameScope scope;
    // Held by a unique_ptr so that the test can destroy the manager early, while the frame and the
    // references below are still alive.
    auto manager = std::make_unique<KelTypeMgr>();
    manager->init();
    // These references keep the descriptors themselves alive past the manager, so their members
    // can still be read after the reset.
    KelRef<KelControlDescriptor> control(manager->fControls[0]);
    KelRef<KelControlDescriptorBuilder> candidate(manager->fAllDecorations[3]);
    // A dialog control refers to itself through fMe as well, so it is freed only if that second
    // reference is dropped too.
    auto* dialog = new KelDialogControl;
    manager->fControls.add(dialog);
    KelRef<KelDialogControl> dialogHeld(dialog);
    manager.reset();
    // Null here means the manager ended the descriptor's reference to itself. If it were still
    // set, the descriptor would keep itself alive after the last outside reference went.
    EXPECT_EQ(static_cast<KelControlDescriptor*>(control->fThis), nullptr);
    EXPECT_EQ(static_cast<KelControlDescriptor*>(candidate->fThis), nullptr);
    EXPECT_EQ(static_cast<KelDialogControl*>(dialogHeld->fMe), nullptr);
}

// The frame fills its type manager as it starts, and its control pictures
// are made from the manager's lists.
TEST(TypeManager, TheFrameFillsItsManagerAtStart)
{
    LaunchDir launch;
    // The launch data is copied before the frame is made, because the frame takes its information
    // from the launch directory.
    fs::copy(BUILDER_LAUNCH_DATA, launch.fDirectory, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    projtesting::FrameScope scope;
    ASSERT_TRUE(scope.fFrame.init());
    // Addresses are compared here and for the control list below. The project data and the frame
    // must point at the manager itself, since a copy would miss later changes such as a loaded
    // plug-in.
    EXPECT_EQ(KelProjectData::getTypeManager(), &scope.fFrame.fTypeManager);
    EXPECT_EQ(scope.fFrame.fTypeManager.fControls.length(), 64);
    EXPECT_EQ(scope.fFrame.fControlDescriptorLists[0], &scope.fFrame.fTypeManager.fControls);
    KelViewPictureList* pictures = scope.fFrame.fViewManager.lookup(KelAtom(kelControlClassPictures));
    ASSERT_NE(pictures, nullptr);
    // "Menu Group" is the pretty name of the decoration called "Menu Box", so the pictures are
    // looked up by pretty name, and this one shows that the decorations got pictures too.
    EXPECT_NE(pictures->lookup(KelAtom("Menu Group")), nullptr);
}
