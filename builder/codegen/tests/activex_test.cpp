// The control import: the scan of a registry store of the test's own, in
// which controls are registered as in-process servers register themselves;
// the import of the fixture server's type library into a project, with its
// refusals (no selection, a type without information, names that are no
// class names); the toolbox picture taken only from a module already loaded;
// the COM class element's numbered names; and the list's rows, drawn
// headless and compared with their golden pictures.
#include "codegen/activex.hpp"

#include "classes/classel.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "tests/fixtures/projfixtures.hpp"
#include "window/tests/headlesstop.hpp"
#include "window/typeview.hpp"

#include "registryscope.hpp"

#include <client.hpp>
#include <ddrop.hpp>
#include <dialog.hpp>
#include <kelcoredata.hpp>
#include <metaobj.hpp>
#include <owdrlsvw.hpp>
#include <style.hpp>

#include <platform/commctrl.hpp>
#include <platform/kernel.hpp>
#include <platform/registry.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Declared at global scope on purpose: inside the unnamed namespace below, the same line would
// declare a different function, local to this file.
void expectViewsGolden(HWND window, const std::string& name);

namespace {

namespace fs = std::filesystem;

// The text serves twice: Store::add writes it as the TypeLib value of a class, and addLibrary uses
// it as the key name under which the module is found. The scan test spells the same identifier in
// binary, so a change here must be made there too.
constexpr const char* kLibrary = "{7C0A5E10-0144-4000-8000-000000000044}";

// A KelString may convert to a null pointer, from which a std::string must not be made; such a
// string reads as empty here.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// A registry store in a fresh directory, for the test alone, in which the
// test registers controls.
class Store {
public:
    // Makes a key without giving it a value, which is enough for a mark such as Control, where
    // presence alone counts. RegCreateKeyEx makes the missing parent keys on the way and opens a
    // key that already exists.
    void key(const std::string& path) const
    {
        HKEY handle = nullptr;
        // ASSERT_EQ leaves the function on failure, so a handle that was never opened is neither
        // used nor closed.
        ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle,
                                 nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(handle);
    }
    // Writes the default value of a key, making the key first where needed. A second call for the
    // same path replaces the text, which ALibraryThatCannotBeLoadedImportsNothingAndSaysNothing
    // uses to redirect the library.
    void value(const std::string& path, const std::string& text) const
    {
        HKEY handle = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle,
                                 nullptr),
                  ERROR_SUCCESS);
        // The empty name addresses the key's default value. The size counts the terminating zero,
        // as REG_SZ data should: "2.1" is written as 4 bytes.
        EXPECT_EQ(RegSetValueEx(handle, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                static_cast<DWORD>(text.size() + 1)),
                  ERROR_SUCCESS);
        RegCloseKey(handle);
    }

    // A class as a control registers itself; empty texts leave a key out.
    struct Control {
        // Used as the key name just as given, without a check of its form, so a test can also
        // register an identifier that is too long.
        const char* id;
        const char* name;
        // The name of the server key, such as InprocServer32, and not a path; add writes the
        // fixture server's path under whichever key is named.
        const char* server;
        bool control;
        const char* version;
        // A string of its own rather than a pointer, since the callers build it from a path and a
        // number.
        std::string bitmap;
    };
    // Writes the keys of one class under CLSID. The name and the library identifier are written in
    // any case; the server, control, version and picture keys depend on the fields, so that a test
    // can leave out one requirement at a time.
    void add(const Control& c) const
    {
        const std::string at = std::string("CLSID\\") + c.id;
        value(at, c.name);
        if (*c.server)
            value(at + "\\" + c.server, BUILDER_TEST_ACTIVEX_SERVER_PATH);
        if (c.control)
            key(at + "\\Control");
        if (*c.version)
            value(at + "\\Version", c.version);
        value(at + "\\TypeLib", kLibrary);
        if (!c.bitmap.empty())
            value(at + "\\ToolboxBitmap32", c.bitmap);
    }
    // The fixture server as the module of its library, version 2.1.
    void addLibrary() const
    {
        // Below the library's identifier come its version, the locale 0 and the platform, as COM
        // lays out registered type libraries.
        value(std::string("TypeLib\\") + kLibrary + "\\2.1\\0\\win32", BUILDER_TEST_ACTIVEX_SERVER_PATH);
    }

    // Files that a test needs beside the registry go here too: the second copy of the server, and
    // the path of a library that does not exist.
    const std::string& directory() const { return fScope.directory(); }

private:
    testing_support::RegistryScope fScope;
};

// The fixture server, loaded by the test as a program that hosts the
// control would have it loaded.
class LoadedServer {
public:
    // A failed load leaves fModule null. The constructor does not report it, so a test that
    // depends on the module has to check it, as the first scan test does.
    LoadedServer() : fModule(LoadLibrary(BUILDER_TEST_ACTIVEX_SERVER_PATH)) { }
    ~LoadedServer()
    {
        if (fModule)
            FreeLibrary(fModule);
    }
    // A copy would call FreeLibrary a second time for a single LoadLibrary.
    LoadedServer(const LoadedServer&) = delete;
    LoadedServer& operator=(const LoadedServer&) = delete;
    HMODULE fModule;
};

// Gives the quoted form of a picture's path, as in "server",3 for Chart; Beta has the same path
// without quotes, so both forms go through the scan.
std::string inQuotes(const std::string& path)
{
    return "\"" + path + "\"";
}

// One line per listed control: name, identifier, version, image index.
std::string listing(KelImportActiveX& tool)
{
    // The list is walked in its own order, so a comparison with this text checks the sorting along
    // with the fields. A control without a picture shows the image index -1.
    std::string out;
    for (long i = 0; i < tool.fControlList.length(); ++i) {
        KelActiveXDescriptor* d = tool.fControlList[i];
        out += text(d->fName) + " " + text(d->fGUID) + " " + std::to_string(d->fMajorVersion) + "."
            + std::to_string(d->fMinorVersion) + " " + std::to_string(d->fImageIndex) + "\n";
    }
    return out;
}

// Registers seven classes, of which four are to be listed: alpha, Beta, Chart and gamma. The other
// three each lack one thing: No Control has no Control key, No Server no server key, and No
// Version no Version key.
class ControlScan : public ::testing::Test {
protected:
    ControlScan()
    {
        fCopy = fStore.directory() + "/copy/builder_test_activex_server.so";
        // copy_file does not make directories, so the parent has to exist first. Both calls throw
        // on failure, which fails the test before anything is scanned.
        fs::create_directories(fs::path(fCopy).parent_path());
        fs::copy_file(BUILDER_TEST_ACTIVEX_SERVER_PATH, fCopy);
        const std::string server = BUILDER_TEST_ACTIVEX_SERVER_PATH;
        // The three server keys that occur, InprocServer32, LocalServer32 and InprocHandler32, are
        // each enough for a listing. The entries are not in alphabetical order, so a scan that did
        // not sort would be noticed.
        for (const Store::Control& c : std::vector<Store::Control> {
                 { "{7C0A5E20-0144-4000-8000-000000000001}", "Chart", "InprocServer32", true, "2.1",
                   inQuotes(server) + ",3" },
                 { "{7C0A5E20-0144-4000-8000-000000000002}", "No Control", "InprocServer32", false, "1.0", "" },
                 { "{7C0A5E20-0144-4000-8000-000000000003}", "No Server", "", true, "1.0", "" },
                 { "{7C0A5E20-0144-4000-8000-000000000004}", "alpha", "LocalServer32", true, "7", server },
                 { "{7C0A5E20-0144-4000-8000-000000000005}", "Beta", "InprocHandler32", true, "3.12",
                   server + ",0" },
                 // The same server, but a copy that nothing loaded: never
                 // loaded for its picture. Its library can be loaded, so
                 // that an import past the list's end would show.
                 { "{7C0A5E20-0144-4000-8000-000000000006}", "gamma", "InprocServer32", true, "2.0",
                   inQuotes(fCopy) + ",3" },
                 { "{7C0A5E20-0144-4000-8000-000000000007}", "No Version", "InprocServer32", true, "", "" },
             })
            fStore.add(c);
        // One registration serves the seven classes, since add gives them the same library
        // identifier.
        fStore.addLibrary();
    }
    // Message boxes are recorded outside the fixture, so what one test caused is cleared before
    // the next one looks.
    ~ControlScan() override { twResetMessageBoxes(); }

    Store fStore;
    std::string fCopy;
};

} // namespace

// ==== the scan

TEST_F(ControlScan, ListsTheRegisteredControlsSortedWithTheirVersionsAndPictures)
{
    // Chart's picture can be had only while its module is loaded, so the module is held for the
    // whole test and the load is asserted first.
    LoadedServer loaded;
    ASSERT_NE(loaded.fModule, nullptr);
    KelImportActiveX tool;
    tool.scan();
    // The order ignores case: compared by bytes, "Beta" and "Chart" would come before "alpha". The
    // version "7" has no minor part and reads as 7.0. Of the three controls that name a picture in
    // the loaded server, only Chart, with the number 3, gets an image.
    EXPECT_EQ(listing(tool), "alpha {7C0A5E20-0144-4000-8000-000000000004} 7.0 -1\n"
                             "Beta {7C0A5E20-0144-4000-8000-000000000005} 3.12 -1\n"
                             "Chart {7C0A5E20-0144-4000-8000-000000000001} 2.1 0\n"
                             "gamma {7C0A5E20-0144-4000-8000-000000000006} 2.0 -1\n");
    // The image list grows by the pictures found and not by the controls listed: one image for
    // four entries.
    EXPECT_EQ(ImageList_GetImageCount(tool.imageList().GetSafeHandle()), 1);
    KelActiveXDescriptor* chart = tool.fControlList[2];
    // The descriptor points into the tool's own image list, so the tool must outlive any drawing
    // of the descriptor.
    EXPECT_EQ(chart->fImageList, &tool.imageList());
    // The identifiers are spelled in binary to check how the registry text was parsed. The group
    // 8000 gives the bytes 0x80 and 0, and the last group, 000000000001, gives the remaining six,
    // ending in 0x01.
    const CLSID expected = { 0x7C0A5E20, 0x0144, 0x4000, { 0x80, 0, 0, 0, 0, 0, 0, 0x01 } };
    const GUID library = { 0x7C0A5E10, 0x0144, 0x4000, { 0x80, 0, 0, 0, 0, 0, 0, 0x44 } };
    EXPECT_TRUE(chart->fClassId == expected);
    EXPECT_TRUE(chart->fTypeLibId == library);
    // GetModuleHandle looks a module up without loading it, so the check itself cannot cause what
    // it tests for.
    EXPECT_FALSE(fs::exists(fCopy) && GetModuleHandle(fCopy.c_str())) << "the unloaded copy stays unloaded";

    // A second scan starts afresh.
    tool.scan();
    // Had the second scan added to the first, the list would hold 8 entries.
    EXPECT_EQ(tool.fControlList.length(), 4);
}

namespace {

// Answers the modal dialog at once, recording which it was asked for and
// what the list held then.
class DialogClient : public KelClient {
public:
    DialogClient() : KelClient(78) { }
    // Returning a reason at once stands in for the user, so no window is opened and the test does
    // not wait.
    KelDialogReason createDialogWait(KelObject* object, KelDialogArg& arg) override
    {
        auto* tool = dynamic_cast<KelImportActiveX*>(object);
        fAsked = static_cast<const char*>(arg.fDialogName);
        // The value -1 means that something other than the import tool was passed, which keeps
        // that case apart from a tool whose list is still empty.
        fListed = tool ? tool->fControlList.length() : -1;
        return kelCancelCallback;
    }
    std::string fAsked;
    long fListed { -1 };
};

} // namespace

TEST_F(ControlScan, ActivatingTheToolListsTheControlsThenShowsTheDialog)
{
    DialogClient client;
    // Declared after the client and so destroyed before it: the client exists for as long as it is
    // the current one.
    KelCurrentClientSwitch current(&client);
    KelImportActiveX tool;
    tool.activateAction();
    EXPECT_EQ(client.fAsked, "Import ActiveX");
    // The length was taken at the moment the dialog was asked for, so 4 shows that the scan had
    // already run; the other order would give 0.
    EXPECT_EQ(client.fListed, 4);
}

// Tests the lengths on both sides of their limits: a name of 64 characters is listed and one of 65
// is not; a version of 263 characters is accepted and one of 264 is not. The fixture's four
// controls must still be listed beside them.
TEST_F(ControlScan, ValuesThatDoNotFitSkipTheClassAndNothingElse)
{
    // The temporary string lives until the end of the full expression, so the pointer taken from
    // it is valid while add runs.
    fStore.add({ "{7C0A5E20-0144-4000-8000-000000000008}", std::string(65, 'n').c_str(), "InprocServer32", true, "1.0", "" });
    // Registered without a version, as the following line writes the overlong one; apart from that
    // version the class has what a listing needs.
    fStore.add({ "{7C0A5E20-0144-4000-8000-000000000009}", "Long Version", "InprocServer32", true, "", "" });
    fStore.value("CLSID\\{7C0A5E20-0144-4000-8000-000000000009}\\Version", std::string(264, '1'));
    // Both texts are at their longest permitted length, so this class must appear.
    fStore.add({ "{7C0A5E20-0144-4000-8000-00000000000A}", std::string(64, 'm').c_str(), "InprocServer32", true,
                 std::string(263, '1').c_str(), "" });
    // A key name too long for a class identifier, enumerated first.
    const std::string longId = "{0" + std::string(70, '0') + "}";
    // The identifier has 73 characters where a proper one has 38. As it begins with "{0" it
    // precedes the "{7C" keys, so a scan that stopped at the first key that does not fit would
    // list nothing.
    fStore.add({ longId.c_str(), "Long Key", "InprocServer32", true, "1.0", "" });
    KelImportActiveX tool;
    tool.scan();
    std::string names;
    // Five characters tell the classes apart and keep the long names readable: the 64 letters m
    // show as "mmmmm".
    for (long i = 0; i < tool.fControlList.length(); ++i)
        names += text(tool.fControlList[i]->fName).substr(0, 5) + " ";
    EXPECT_EQ(names, "alpha Beta Chart gamma mmmmm ");
}

// Nothing is registered through the store, not even a CLSID key, so the scan has to take the
// absence of classes as an empty list.
TEST(ControlScanWithoutClasses, ListsNothing)
{
    Store store;
    KelImportActiveX tool;
    tool.scan();
    EXPECT_EQ(tool.fControlList.length(), 0);
}

// ==== the import

namespace {

// A library of the test's own: its types are named as given, and those
// whose index is listed have no information.
class NamedTypes final : public ITypeLib {
public:
    // Both lists are taken by value and moved into the object, which therefore does not depend on
    // the caller's braces.
    NamedTypes(std::vector<std::u16string> names, std::vector<UINT> unreadable)
        : fNames(std::move(names)), fUnreadable(std::move(unreadable))
    {
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The object lives on the test's stack. The counts are fixed, so Release never reports zero
    // and never deletes, however often the importer calls it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    UINT STDMETHODCALLTYPE GetTypeInfoCount() override { return static_cast<UINT>(fNames.size()); }
    // Success still hands back a null pointer, since the library has names only. An unreadable
    // index fails instead, which is what the importer has to report.
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, ITypeInfo** info) override
    {
        *info = nullptr;
        for (UINT skipped : fUnreadable)
            if (skipped == index)
                return TYPE_E_ELEMENTNOTFOUND;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoType(UINT, TYPEKIND*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoOfGuid(REFGUID, ITypeInfo**) override { return E_NOTIMPL; }
    // Fills in the name alone and leaves the other results unwritten. The name is a new BSTR,
    // which belongs to the caller as COM requires. The index -1, which in COM asks about the
    // library itself, is refused.
    HRESULT STDMETHODCALLTYPE GetDocumentation(INT index, BSTR* name, BSTR*, DWORD*, BSTR*) override
    {
        if (index < 0 || static_cast<std::size_t>(index) >= fNames.size())
            return TYPE_E_ELEMENTNOTFOUND;
        *name = SysAllocString(fNames[static_cast<std::size_t>(index)].c_str());
        return S_OK;
    }

private:
    std::vector<std::u16string> fNames;
    std::vector<UINT> fUnreadable;
};

// A project with its type list and types tab, and the store of the scan.
class ControlImport : public ControlScan {
protected:
    // Builds on the registered controls of ControlScan and adds the places where imported classes
    // arrive. The message boxes are cleared here as well, so that boxes() starts from an empty
    // record.
    ControlImport()
    {
        twResetMessageBoxes();
        fTypes = new projtesting::ListAdapter("Type Adapter", "Types List");
        project().addProjInfoAdp(fTypes);
        fTab = new KelTypesView;
        fTab->elementName(KelAtom("TypesView"));
        project().fProjectViewList.add(fTab);
    }
    // The loop asks for element 0 each time and so relies on removeClassEl taking the class out of
    // fElements; the list shrinks until it is empty.
    ~ControlImport() override
    {
        // The classes' registrations go with them, so that later tests
        // may take their names.
        while (fTypes->fElements.length() > 0)
            KelProjectData::removeClassEl(fTypes->fElements[0]);
        fTab->fHierachyView.removeAll(false);
        fTypes->fElements.removeAll(false);
        project().fProjectViewList.removeAll(false);
        twResetMessageBoxes();
    }
    KelProject& project() { return fScope.project(); }

    // The project's classes: name, superclass and "bound" when bound.
    std::string classes()
    {
        // Gives one line per class in list order, such as "Chart:KelObject bound". Elements that
        // are not classes are left out.
        std::string out;
        for (long i = 0; i < fTypes->fElements.length(); ++i) {
            auto* cls = dynamic_cast<KelClassEl*>(fTypes->fElements[i]);
            if (!cls)
                continue;
            out += std::string(cls->elementName().str()) + ":" + cls->superClass().str()
                + (cls->getIsBound() ? " bound" : "") + "\n";
        }
        return out;
    }
    // Sets the selection as the dialog's list would leave it. An unknown name gives -1 and leaves
    // the former selection in place, so callers assert the result before they import.
    long select(KelImportActiveX& tool, const char* name)
    {
        for (long i = 0; i < tool.fControlList.length(); ++i)
            if (text(tool.fControlList[i]->fName) == name) {
                tool.fControlList.fSelectedAt = i;
                return i;
            }
        return -1;
    }
    // Joins caption and text, as in "Error: Couldn't open type info", so that a test compares
    // whole boxes in the order they were shown.
    std::vector<std::string> boxes()
    {
        std::vector<std::string> out;
        for (const TwMessageBoxRecord& record : twLastMessageBoxes())
            out.push_back(record.caption + ": " + record.text);
        return out;
    }

    // Declared before the two references, so the project outlives them when the members are
    // destroyed.
    projtesting::FrameScope fScope;
    KelRef<projtesting::ListAdapter> fTypes;
    KelRef<KelTypesView> fTab;
};

} // namespace

// No LoadedServer is held here: the import finds the library through its registration. Besides the
// control's class Chart, the library's types _DChart and _DChartEvents become classes too.
TEST_F(ControlImport, MakesOneBoundClassUnderKelObjectPerTypeOfTheLibrary)
{
    KelImportActiveX tool;
    tool.scan();
    ASSERT_GE(select(tool, "Chart"), 0);
    tool.import();
    EXPECT_EQ(classes(), "Chart:KelObject bound\n_DChart:KelObject bound\n_DChartEvents:KelObject bound\n");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ControlImport, DoesNothingForASelectionOutsideTheList)
{
    KelImportActiveX tool;
    tool.scan();
    // With four controls listed, the selections are -1, 4 (just past the last) and 9. An import
    // that fell back to the last entry would show classes, as gamma's library can be loaded.
    for (long selected : { -1L, tool.fControlList.length(), tool.fControlList.length() + 5 }) {
        tool.fControlList.fSelectedAt = selected;
        tool.import();
        EXPECT_EQ(classes(), "") << selected;
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ControlImport, ALibraryThatCannotBeLoadedImportsNothingAndSaysNothing)
{
    // Replaces the path written by the fixture's constructor. Chart can still be selected
    // afterwards, since the scan lists a control whether or not its library loads.
    fStore.value(std::string("TypeLib\\") + kLibrary + "\\2.1\\0\\win32", fStore.directory() + "/missing.so");
    KelImportActiveX tool;
    tool.scan();
    ASSERT_GE(select(tool, "Chart"), 0);
    tool.import();
    EXPECT_EQ(classes(), "");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ControlImport, ATypeWithoutInformationIsReportedAndStillGetsItsClass)
{
    KelImportActiveX tool;
    NamedTypes library({ u"Gauge", u"Needle", u"Dial" }, { 1 });
    // convert takes the library directly, so neither a scan nor a selection is needed.
    tool.convert(&library);
    // Needle, at index 1, is the type without information. Its class still comes second, so the
    // failure neither ends the loop nor moves the type to the end.
    EXPECT_EQ(classes(), "Gauge:KelObject bound\nNeedle:KelObject bound\nDial:KelObject bound\n");
    EXPECT_EQ(boxes(), std::vector<std::string> { "Error: Couldn't open type info" });
}

TEST_F(ControlImport, NamesThatAreNoClassNamesAreReportedAndSkipped)
{
    KelImportActiveX tool;
    // The four refused names are a keyword, a name with a space, one that begins with a digit and
    // one with a letter outside ASCII. Meter stands between them, so a refusal must not end the
    // import.
    NamedTypes library({ u"delete", u"Two Words", u"9Lives", u"Meter", u"Na\u00efve" }, {});
    tool.convert(&library);
    EXPECT_EQ(classes(), "Meter:KelObject bound\n");
    EXPECT_EQ(boxes().size(), 4u) << "each refused name is reported";
}

// ==== the COM class element

TEST_F(ControlImport, AComClassElementIsNumberedPastTheProjectsTypes)
{
    KelRef<KelActiveXDescriptor> chart = new KelActiveXDescriptor(KelString("Chart"), KelString(""),
                                                                  KelString(""), nullptr, -1, 1, 0);
    KelRef<KelActiveXDescriptor> gauge = new KelActiveXDescriptor(KelString("Gauge"), KelString(""),
                                                                  KelString(""), nullptr, -1, 1, 0);
    fTypes->fElements.add(new KelClassEl(KelAtom("Chart"), false));
    // The plain name is taken by the class just added, so numbering begins at 2. The new element
    // does not enter the type list by itself, which is why the test adds a class named "Chart
    // (#2)" before it makes the third.
    KelComClassEl second(chart);
    EXPECT_STREQ(second.elementName().str(), "Chart (#2)");
    fTypes->fElements.add(new KelClassEl(KelAtom("Chart (#2)"), false));
    KelComClassEl third(chart);
    EXPECT_STREQ(third.elementName().str(), "Chart (#3)");
    KelComClassEl free(gauge);
    EXPECT_STREQ(free.elementName().str(), "Gauge");

    EXPECT_EQ(static_cast<int>(free.fType), 98);
    EXPECT_EQ(free.getKind(), KelProjectElement::kelComClassKind);
    EXPECT_EQ(free.getDefaultName(KelString("Widget")), KelAtom("Widget"));
    EXPECT_EQ(free.fDescriptor, gauge);
}

TEST(ComClassElement, HandsOnlyAClassToTheProjectView)
{
    // A static variable can be used by a lambda without a capture. It outlives the test body, so
    // it is emptied first in case the test is run again in the same process.
    static std::vector<std::string> asked;
    asked.clear();
    // The function is shared by the whole class, so it is put back at the end. The checks between
    // are EXPECTs, which do not leave the test early.
    const KelComClassEl::ProjectViewCreate saved = KelComClassEl::fCreateInProjectViewFunc.get();
    KelComClassEl::fCreateInProjectViewFunc = [](KelProjectElement* element, bool flag) {
        asked.push_back(std::string(element->elementName().str()) + (flag ? " selected" : ""));
        return KelRef<KelProjectElement>(new KelProjectElement);
    };
    KelComClassEl element;
    KelProjectElement cls;
    cls.elementName(KelAtom("Class"));
    KelProjectElement field;
    field.elementName(KelAtom("Field"));
    KelProjectElement lower;
    lower.elementName(KelAtom("class"));
    // The element's name decides, and its case counts: "Class" is handed on while "Field" and
    // "class" are not. A null element is refused as well, without a call.
    EXPECT_TRUE(element.createProjectElement(&cls, true));
    EXPECT_FALSE(element.createProjectElement(&field, true));
    EXPECT_FALSE(element.createProjectElement(&lower, false));
    EXPECT_FALSE(element.createProjectElement(nullptr, false));
    EXPECT_EQ(asked, std::vector<std::string> { "Class selected" });
    KelComClassEl::fCreateInProjectViewFunc = saved;

    KelDragDropData dragData;
    EXPECT_FALSE(element.mightAcceptDrop(dragData));
    KelData value(1L);
    EXPECT_TRUE(element.setProperty(KelAtom("Anything"), value));
}

// ==== the rows

TEST(ActiveXRows, AreTheTextHeightAtLeast15PlusFour)
{
    struct Case {
        long textHeight;
        long row;
    };
    // The heights 13 and 0 are raised to 15 and give 19; 15 is the boundary and gives 19 too; 16
    // and 22 count as they are and give 20 and 26.
    for (const Case& c : { Case { 13, 19 }, Case { 16, 20 }, Case { 15, 19 }, Case { 0, 19 }, Case { 22, 26 } })
        EXPECT_EQ(KelActiveXDrawRow::rowHeight(c.textHeight), c.row) << c.textHeight;
    KelActiveXDrawRow row;
    EXPECT_TRUE(row.fixedSize());
}

namespace {

// The dialog's list over a scanned tool, headless, in a style whose font is
// of the given height (0: the system style's own).
class ActiveXList : public ControlScan {
protected:
    // The simulating hook is global and would affect later tests. The shown list is dropped while
    // the tool and the style it refers to still exist, as members are destroyed after this body.
    ~ActiveXList() override
    {
        KelCoreData::setisSimulating(nullptr);
        fHeadless.dropShown();
    }
    // The argument is what setTextHeight takes and not the resulting height: 3 leads to a text
    // height of 16, while 0 keeps the system style with 13.
    void show(long taller)
    {
        fTool.scan();
        KelTable instance;
        instance.set(KelAtom("Data Type"), KelData(KelAtom("KelObjectDataArray")));
        instance.set(KelAtom("Element Type"), KelData(KelAtom("KelActiveXDescriptor")));
        instance.set(KelAtom("Client Edge"), KelData(false));
        // The painter is made from this class name, so the cast in row() depends on this entry.
        instance.set(KelAtom("Owner Draw Class"), KelData(KelAtom("KelActiveXDrawRow")));
        KelTable local;
        fList = new KelOwnerDrawListbox;
        fList->setProperties(instance, local, false);
        fHeadless.show(fList, kWidth, kHeight);
        if (taller) {
            // The list measured its rows when it was made: it is told the
            // painter's new height, as a change of style tells it.
            fStyle.emplace(*fList->getStyle());
            fStyle->setTextHeight(taller);
            fStyle->updateStyle();
            // The list is given the address of the fixture's style, so fStyle must stay in place
            // for as long as this list exists.
            fList->setStyle(&*fStyle);
            // The rows of the list share one height, so index 0 sets it for the whole list.
            SendMessage(list(), LB_SETITEMHEIGHT, 0, rowHeight());
        }
        // The tool's array is handed over last, once the style and the row height are settled.
        fList->invalidate(&fTool.fControlList);
    }
    // Asks the painter without an object. That works because the size is fixed and does not depend
    // on what the row shows.
    long rowHeight()
    {
        KelRef<KelObject> none;
        KelPoint size(kWidth, 0);
        row().getSize(none, size);
        return size.y;
    }
    HWND list() { return fList->GetSafeHwnd(); }
    KelActiveXDrawRow& row() { return *dynamic_cast<KelActiveXDrawRow*>(fList->getRow()); }
    // LB_SETCURSEL sends no notification, so the array's selection is set separately. UpdateWindow
    // paints at once; otherwise a check right after this call would see the painter's state from
    // before.
    void select(long index)
    {
        SendMessage(list(), LB_SETCURSEL, WPARAM(index), 0);
        fTool.fControlList.singleSelectAt(index, 0, nullptr);
        InvalidateRect(list(), nullptr, TRUE);
        UpdateWindow(list());
    }

    // Four rows of at most 20 pixels need 80 of the 100, so the golden pictures show the complete
    // list.
    static constexpr long kWidth = 160;
    static constexpr long kHeight = 100;
    LoadedServer fLoaded;
    KelImportActiveX fTool;
    std::optional<KelStyle> fStyle;
    tabtest::HeadlessTop fHeadless { kWidth, kHeight };
    // Set anew by each call of show and not deleted here; after dropShown it must not be used
    // until the next show.
    KelOwnerDrawListbox* fList { nullptr };
};

} // namespace

TEST_F(ActiveXList, DrawEachControlsPictureAndNameAndTheSelectedRowInTheSelectionColour)
{
    struct Case {
        long taller;
        long textHeight;
        long row;
        const char* golden;
    };
    for (const Case& c : { Case { 0, 13, 19, "activex-rows-13" }, Case { 3, 16, 20, "activex-rows-16" } }) {
        SCOPED_TRACE(c.golden);
        // The order matters in the second round: the list from the first has to go before the
        // style it may point to is reset.
        fHeadless.dropShown();
        fStyle.reset();
        show(c.taller);
        ASSERT_NE(dynamic_cast<KelActiveXDrawRow*>(fList->getRow()), nullptr) << "the list made the import's painter";
        ASSERT_EQ(fList->getStyle()->textHeight(), c.textHeight);
        EXPECT_EQ(rowHeight(), c.row);
        // The painter's height and the window's are kept separately, so both are compared with the
        // expected row.
        EXPECT_EQ(SendMessage(list(), LB_GETITEMHEIGHT, 0, 0), c.row);
        // Index 2 is Chart, the one control with a picture, so the selected row covers picture and
        // name together.
        select(2);
        EXPECT_EQ(row().fSelected, fTool.fControlList[2]);
        expectViewsGolden(list(), c.golden);
    }
}

TEST_F(ActiveXList, ShowNoNamesWhileTheBuilderSimulates)
{
    show(0);
    // Switched on after the list is shown, so that list and rows are made as usual and just the
    // painting that select causes runs under simulation.
    KelCoreData::setisSimulating(+[]() { return true; });
    select(2);
    EXPECT_EQ(row().fSelected, nullptr);
    expectViewsGolden(list(), "activex-rows-simulating");
}

// ==== the classes as the builder knows them

TEST(ActiveXClasses, RegisterUnderTheBuilderWithTheirMembersAndViews)
{
    // The fields listed are those a class adds to its parent, in the order of their registration.
    struct Case {
        const char* name;
        const char* parent;
        std::vector<const char*> fields;
        std::vector<const char*> functions;
        std::vector<const char*> views;
    } cases[] = {
        { "KelImportActiveX", "KelTaskTool", { "fControlList" }, { "activateAction", "import" }, { "MFC Import ActiveX" } },
        { "KelActiveXDescriptor", "KelObject", { "fIcon", "fName", "fGUID" }, {}, { "MFC Row", "MFC Info" } },
        { "KelComClassEl", "KelProjectElement", {}, { "mightAcceptDrop" }, {} },
        { "KelActiveXDrawRow", "KelOwnerDrawRow", {}, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom(c.name), true);
        ASSERT_NE(meta, nullptr);
        KelMetaObject* parent = KelMetaObject::getMetaObject(KelAtom(c.parent), true);
        ASSERT_NE(parent, nullptr);
        // Inherited fields come first, so a class's own indexes begin at the parent's count:
        // fGUID, the third field of the descriptor, has the index base + 2.
        const long base = parent->getFieldCount();
        EXPECT_EQ(meta->getFieldCount(), base + static_cast<long>(c.fields.size()));
        for (std::size_t i = 0; i < c.fields.size(); ++i)
            EXPECT_EQ(meta->getFieldIndex(KelAtom(c.fields[i])), base + static_cast<long>(i)) << c.fields[i];
        for (const char* function : c.functions)
            EXPECT_TRUE(KelMetaObject::classFunctionExists(KelAtom(c.name), KelAtom(function))) << function;
        for (const char* view : c.views)
            EXPECT_NE(KelMetaObject::getControlTableFromName(KelAtom(c.name), KelAtom(view)), nullptr) << view;
        KelProbeObject* made = KelMetaObject::createFromName(KelAtom(c.name), nullptr);
        ASSERT_NE(made, nullptr) << "made by name";
        EXPECT_EQ(made->kelGetMetaObject(), meta);
        // createFromName hands the object over as a plain pointer, so the test has to delete it.
        delete made;
    }
}
