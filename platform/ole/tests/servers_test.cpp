// Classes and type libraries that only the registry store names: the tests'
// in-process server is made and its library loaded through the store, the
// process's own registrations come first, and every damaged or missing entry
// is a clear error.
#include "serverstore.hpp"

#include <platform/codepage.hpp>
#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

namespace {

// Runs class creation, program id lookup and type library loading against entries written into a
// ServerStore. Each test fills the store, calls the public OLE function and checks both the result
// code and the output pointer. Keys for the dial class and library lead to the tests' server
// module, and the "other" identifiers serve for entries that must fail. Some tests add a
// registration in the process to see which source answers first. The server stays loaded once
// used, so its count of live objects can still be read after the last release.
const std::string kServer = TW_OLE_SERVER_PATH;
// The text form of kDialClass. The two must name the same identifier, or the lookups would search
// a key the tests never fill.
const std::string kDialKey = "CLSID\\{5A1E5E01-0001-4000-8000-000000000031}";
const std::string kLibraryKey = "TypeLib\\{5A1E5E02-0001-4000-8000-000000000032}";
// Written twice, as a value here and as text in kOtherKey below; a change to one needs the same
// change to the other.
constexpr CLSID kOtherClass = { 0x5A1E5E03, 0x0001, 0x4000, { 0x80, 0, 0, 0, 0, 0, 0, 0x33 } };
const std::string kOtherKey = "CLSID\\{5A1E5E03-0001-4000-8000-000000000033}";
constexpr GUID kOtherLibrary = { 0x5A1E5E04, 0x0001, 0x4000, { 0x80, 0, 0, 0, 0, 0, 0, 0x34 } };
const std::string kOtherLibraryKey = "TypeLib\\{5A1E5E04-0001-4000-8000-000000000034}";

// Asks the server module itself how many dials exist. A module not loaded yet counts as 0, while
// -1 means that it lacks the export, so a wrong module can't pass for an empty one.
int liveDials()
{
    HMODULE server = GetModuleHandle(kServer.c_str());
    if (!server)
        return 0;
    auto count = reinterpret_cast<int (*)()>(reinterpret_cast<void (*)()>(GetProcAddress(server, "twServerLiveDials")));
    return count ? count() : -1;
}

// Reads the dial's value property without arguments. A result of another type gives -1, which the
// caller's comparison then reports.
LONG valueOf(IDispatch* dispatch)
{
    DISPPARAMS none {};
    VARIANT result;
    VariantInit(&result);
    EXPECT_EQ(dispatch->Invoke(kDialValue, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
    return result.vt == VT_I4 ? result.lVal : -1;
}

// Creates without an outer object and asks for IDispatch directly. The context can be changed to
// test which kinds of server are looked for.
HRESULT create(REFCLSID clsid, IDispatch** dispatch, DWORD context = CLSCTX_INPROC_SERVER)
{
    return CoCreateInstance(clsid, nullptr, context, IID_IDispatch, reinterpret_cast<void**>(dispatch));
}

TEST(StoredServers, MakeTheClassTheStoreNames)
{
    ServerStore store;
    store.setText(kDialKey, "Dial Control");
    store.setText(kDialKey + "\\InprocServer32", kServer);
    IDispatch* dial = nullptr;
    ASSERT_EQ(create(kDialClass, &dial), S_OK);
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(valueOf(dial), 5);
    EXPECT_EQ(liveDials(), 1);
    IDispatch* second = nullptr;
    // CLSCTX_ALL includes in-process servers, so the store is consulted for it as well.
    ASSERT_EQ(create(kDialClass, &second, CLSCTX_ALL), S_OK);
    EXPECT_EQ(liveDials(), 2);
    second->Release();
    dial->Release();
    // Both objects must be gone while the module is still there to be asked.
    EXPECT_EQ(liveDials(), 0);

    IClassFactory* factory = nullptr;
    ASSERT_EQ(CoGetClassObject(kDialClass, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                               reinterpret_cast<void**>(&factory)),
              S_OK);
    factory->Release();
    // Only an in-process server is looked for in the store.
    EXPECT_EQ(create(kDialClass, &dial, CLSCTX_LOCAL_SERVER), REGDB_E_CLASSNOTREG);
    // `dial` still held the address of the released object, so null here shows that the failed
    // call cleared it.
    EXPECT_EQ(dial, nullptr);
}

// A factory of the process that makes nothing, so that a test sees whose
// answer came.
class RefusingFactory final : public IClassFactory {
public:
    // Hands itself out without counting, which fits the fixed counts of AddRef and Release.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IClassFactory)
            return E_NOINTERFACE;
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    // The object lives on the stack, so the counts are constants: never zero, and nothing is
    // deleted.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID, void** object) override
    {
        *object = nullptr;
        // A code that the store's lookup does not produce itself, so it identifies this factory as
        // the one that answered.
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

TEST(StoredServers, TheProcesssOwnFactoryComesFirst)
{
    ServerStore store;
    store.setText(kDialKey + "\\InprocServer32", kServer);
    RefusingFactory own;
    DWORD cookie = 0;
    ASSERT_EQ(CoRegisterClassObject(kDialClass, &own, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie), S_OK);
    IDispatch* dial = nullptr;
    // The store could make a dial here, but a refusal by the process's own factory is final and
    // there is no second try.
    EXPECT_EQ(create(kDialClass, &dial), E_NOTIMPL);
    // Must come before `own` goes out of scope, as the registration still refers to it. The next
    // creation then reaches the store.
    ASSERT_EQ(CoRevokeClassObject(cookie), S_OK);
    ASSERT_EQ(create(kDialClass, &dial), S_OK);
    dial->Release();
}

TEST(StoredServers, AProgramIdNamesTheClassOnlyInItsOwnForm)
{
    ServerStore store;
    store.setText("TwTests.Dial\\CLSID", "{5A1E5E01-0001-4000-8000-000000000031}");
    // Lower-case digits in the stored identifier name the same class.
    store.setText("Tw_Tests.Dial.2\\CLSID", "{5a1e5e01-0001-4000-8000-000000000031}");
    // The value is a text but no class identifier; one program id is not followed to another.
    store.setText("TwTests.Bad\\CLSID", "TwTests.Dial");
    // Four bytes of the wrong value type, refused by type before the content is looked at.
    store.set("TwTests.Number\\CLSID", REG_DWORD, std::string("\1\0\0\0", 4));
    store.makeKey("TwTests.Empty\\CLSID");
    // One letter and 38 digits make 39 characters, the most an id may have.
    const std::string longest = "A" + std::string(38, '7');
    store.setText(longest + "\\CLSID", "{5A1E5E01-0001-4000-8000-000000000031}");
    // The id of 40 characters has a valid entry, so its failure below comes from the length check
    // and not from a missing key.
    store.setText(longest + "7\\CLSID", "{5A1E5E01-0001-4000-8000-000000000031}");
    // A nested key a separator would reach, were the id not checked.
    store.setText("TwTests\\Dial\\CLSID", "{5A1E5E01-0001-4000-8000-000000000031}");
    struct Case {
        const char16_t* id;
        HRESULT expected;
    };
    const Case cases[] = {
        { u"TwTests.Dial", S_OK },
        { u"Tw_Tests.Dial.2", S_OK },
        { u"twtests.dial", S_OK },  // the store's names ignore case
        { u"TwTests.Unknown", CO_E_CLASSSTRING },
        { u"TwTests.Bad", CO_E_CLASSSTRING },
        { u"TwTests.Number", CO_E_CLASSSTRING },
        { u"TwTests.Empty", CO_E_CLASSSTRING },
        { u"TwTests\\Dial", CO_E_CLASSSTRING },
        { u"TwTests/Dial", CO_E_CLASSSTRING },
        { u"1TwTests.Dial", CO_E_CLASSSTRING },
        { u"", CO_E_CLASSSTRING },
        { u"A77777777777777777777777777777777777777", S_OK },  // 39 characters, the longest
        { u"A777777777777777777777777777777777777777", CO_E_CLASSSTRING },
        { nullptr, CO_E_CLASSSTRING },
    };
    for (const Case& c : cases) {
        // Starts as another class, so the comparison below shows that a failed lookup clears the
        // identifier instead of leaving it alone.
        CLSID id = kOtherClass;
        EXPECT_EQ(CLSIDFromProgID(c.id, &id), c.expected) << (c.id ? twAnsiFromWide(c.id) : "null");
        EXPECT_TRUE(IsEqualGUID(id, c.expected == S_OK ? kDialClass : CLSID {}))
            << (c.id ? twAnsiFromWide(c.id) : "null");
    }
    EXPECT_EQ(CLSIDFromProgID(u"TwTests.Dial", nullptr), E_POINTER);
}

// Each case puts one kind of entry under the class's server key. Entries that yield no usable path
// count as not registered, a path that can't be loaded gives CO_E_DLLNOTFOUND, and a module
// without the entry point gives CO_E_ERRORINDLL. The last case reaches a working server, whose own
// refusal must come back unchanged.
TEST(StoredServers, DamagedOrMissingEntriesAreClearErrors)
{
    const std::string inproc = kOtherKey + "\\InprocServer32";
    struct Case {
        const char* what;
        std::function<void(const ServerStore&)> fill;
        HRESULT expected;
    };
    const Case cases[] = {
        { "nothing", [](const ServerStore&) {}, REGDB_E_CLASSNOTREG },
        { "no server key", [](const ServerStore& s) { s.setText(kOtherKey, "Other"); }, REGDB_E_CLASSNOTREG },
        { "an empty path", [&](const ServerStore& s) { s.setText(inproc, ""); }, REGDB_E_CLASSNOTREG },
        { "no value", [&](const ServerStore& s) { s.makeKey(inproc); }, REGDB_E_CLASSNOTREG },
        { "a number", [&](const ServerStore& s) { s.set(inproc, REG_DWORD, std::string("\1\0\0\0", 4)); },
          REGDB_E_CLASSNOTREG },
        { "a relative path", [&](const ServerStore& s) { s.setText(inproc, "fixtures/server.so"); },
          REGDB_E_CLASSNOTREG },
        { "a path with a zero in it",
          [&](const ServerStore& s) { s.set(inproc, REG_SZ, kServer + std::string("\0x", 2)); }, REGDB_E_CLASSNOTREG },
        { "a path too long", [&](const ServerStore& s) { s.setText(inproc, "/" + std::string(400, 'a')); },
          REGDB_E_CLASSNOTREG },
        { "a missing file", [&](const ServerStore& s) { s.setText(inproc, "/nonexistent/server.so"); },
          CO_E_DLLNOTFOUND },
        { "a missing bare name", [&](const ServerStore& s) { s.setText(inproc, "no-such-server.so"); },
          CO_E_DLLNOTFOUND },
        { "a command",
          [&](const ServerStore& s) { s.setText(inproc, "/bin/sh -c 'touch " + s.directory() + "/ran'"); },
          CO_E_DLLNOTFOUND },
        { "a file that is no library",
          [&](const ServerStore& s) {
              // The temporary stream closes at the end of this statement, so the text is on disk
              // before the path is stored and loaded.
              std::ofstream(s.directory() + "/text.so") << "not a library\n";
              s.setText(inproc, s.directory() + "/text.so");
          },
          CO_E_DLLNOTFOUND },
        { "a library that is no server", [&](const ServerStore& s) { s.setText(inproc, TW_KERNEL_LOADABLE_PATH); },
          CO_E_ERRORINDLL },
        { "a server of other classes", [&](const ServerStore& s) { s.setText(inproc, kServer); },
          CLASS_E_CLASSNOTAVAILABLE },
    };
    for (const Case& c : cases) {
        ServerStore store;
        c.fill(store);
        // A non-null start value that is never dereferenced; the call must replace it with null
        // even when it fails.
        IDispatch* made = reinterpret_cast<IDispatch*>(&store);
        EXPECT_EQ(create(kOtherClass, &made), c.expected) << c.what;
        EXPECT_EQ(made, nullptr) << c.what;
        // Only the command case could create this file. The command begins with '/', so it passes
        // the path check and reaches LoadLibrary, which must treat the whole text as a file name.
        EXPECT_FALSE(std::filesystem::exists(store.directory() + "/ran")) << c.what;
    }
}

// Frees the BSTR after copying it, which the fixture's string count depends on. A null string
// reads as "(null)".
std::u16string take(BSTR text)
{
    std::u16string s = text ? std::u16string(text, SysStringLen(text)) : u"(null)";
    SysFreeString(text);
    return s;
}

// Index -1 asks for the library's own name rather than that of a type.
std::u16string nameOf(ITypeLib* library)
{
    BSTR name = nullptr;
    EXPECT_EQ(library->GetDocumentation(-1, &name, nullptr, nullptr, nullptr), S_OK);
    return take(name);
}

// Fills the store with good, damaged and misnamed versions of one library before each test, and
// checks afterwards that no BSTR is left over. The tests share these entries, so a version added
// here can change which one is the highest match for them.
class StoredTypeLibraries : public ::testing::Test {
protected:
    void SetUp() override
    {
        fStrings = twLiveBStrings();
        // 1.0 and 1.2 in the server; a version without a module, one whose
        // description is incomplete, one in hexadecimal the server does not
        // have, and keys that name no version.
        for (const char* version : { "1.0", "1.2", "9.0", "a.0" })
            fStore.setText(kLibraryKey + "\\" + version + "\\0\\win32", kServer);
        // Only a display name: the version is found, but the key that would give its module is
        // absent.
        fStore.setText(kLibraryKey + "\\2.0", "DialLib 2");
        // Each breaks the "major.minor" form: no dot, a trailing letter, a third part, no minor,
        // five digits. Were "1.5x" or "1.3.0" read leniently, it would beat 1.2 and change the
        // results for major 1.
        for (const char* junk : { "1", "1.5x", "1.3.0", "1.", "10000.0" })
            fStore.setText(kLibraryKey + "\\" + junk + "\\0\\win32", kServer);
    }
    void TearDown() override { EXPECT_EQ(twLiveBStrings(), fStrings); }

    ServerStore fStore;
    long fStrings { 0 };
};

TEST_F(StoredTypeLibraries, FoundByVersionInTheStore)
{
    struct Case {
        WORD major;
        WORD minor;
        const char16_t* name;
        HRESULT expected;
    };
    // Requests for 1.0 to 1.2 end at 1.2, the highest minor stored. Major 10 finds the key "a.0",
    // because versions in the store are hexadecimal; its module loads but has no such library,
    // hence a load error and not "not registered".
    const Case cases[] = {
        { 1, 0, u"DialLib12", S_OK },
        { 1, 1, u"DialLib12", S_OK },
        { 1, 2, u"DialLib12", S_OK },
        { 1, 3, nullptr, TYPE_E_LIBNOTREGISTERED },
        { 2, 0, nullptr, TYPE_E_LIBNOTREGISTERED },
        { 3, 0, nullptr, TYPE_E_LIBNOTREGISTERED },
        { 9, 0, nullptr, TYPE_E_CANTLOADLIBRARY },
        { 10, 0, nullptr, TYPE_E_CANTLOADLIBRARY },
    };
    for (const Case& c : cases) {
        ITypeLib* library = reinterpret_cast<ITypeLib*>(&fStore);
        // An ASSERT, since the lines below call through `library` and a failed load leaves nothing
        // to call.
        ASSERT_EQ(LoadRegTypeLib(kDialLibrary, c.major, c.minor, 0, &library), c.expected)
            << c.major << "." << c.minor;
        if (!c.name) {
            EXPECT_EQ(library, nullptr);
            continue;
        }
        EXPECT_EQ(nameOf(library), c.name);
        library->Release();
    }
}

TEST_F(StoredTypeLibraries, DocumentsTheLibraryTheServerDescribes)
{
    ITypeLib* library = nullptr;
    ASSERT_EQ(LoadRegTypeLib(kDialLibrary, 1, 0, 0, &library), S_OK);
    EXPECT_EQ(library->GetTypeInfoCount(), 2u);
    ITypeInfo* info = nullptr;
    // The class identifier also identifies the type that describes it, so a class's information
    // can be found from its CLSID.
    ASSERT_EQ(library->GetTypeInfoOfGuid(kDialClass, &info), S_OK);
    BSTR name = nullptr, doc = nullptr, file = nullptr;
    DWORD context = 0;
    ASSERT_EQ(info->GetDocumentation(MEMBERID_NIL, &name, &doc, &context, &file), S_OK);
    EXPECT_EQ(take(name), u"Dial");
    EXPECT_EQ(take(doc), u"A dial control");
    EXPECT_EQ(take(file), u"dial.hlp");
    EXPECT_EQ(context, 3u);
    info->Release();
    library->Release();
}

TEST_F(StoredTypeLibraries, TheProcesssOwnLibraryComesFirst)
{
    // A name and no types is enough for a registration. Its minor version is below the store's
    // 1.2, so a choice by version alone would pick the store's library.
    TWTYPELIBDESC own { kDialLibrary, 1, 0, u"OwnDialLib", nullptr, nullptr, 0, nullptr, 0 };
    ASSERT_EQ(twRegisterTypeLib(&own), S_OK);
    ITypeLib* library = nullptr;
    ASSERT_EQ(LoadRegTypeLib(kDialLibrary, 1, 0, 0, &library), S_OK);
    EXPECT_EQ(nameOf(library), u"OwnDialLib") << "though the store has 1.2";
    library->Release();
    // Takes the library out of the process's registry, so the next load and later tests see the
    // store's entry again.
    ASSERT_EQ(twUnregisterTypeLib(kDialLibrary, 1, 0), S_OK);
    ASSERT_EQ(LoadRegTypeLib(kDialLibrary, 1, 0, 0, &library), S_OK);
    EXPECT_EQ(nameOf(library), u"DialLib12");
    library->Release();
}

TEST_F(StoredTypeLibraries, EntriesThatNameNoSuchLibraryAreClearErrors)
{
    // The path of a module below a library: version, then locale 0, then the platform.
    const std::string win32 = kOtherLibraryKey + "\\1.0\\0\\win32";
    struct Case {
        const char* what;
        std::function<void(const ServerStore&)> fill;
        HRESULT expected;
    };
    // Without a usable path the library counts as not registered. Once a path is found, each
    // failure is a load error, whether the file is missing, the export is absent or the
    // description belongs to another library.
    const Case cases[] = {
        { "nothing", [](const ServerStore&) {}, TYPE_E_LIBNOTREGISTERED },
        { "no locale", [](const ServerStore& s) { s.setText(kOtherLibraryKey + "\\1.0", "Other"); },
          TYPE_E_LIBNOTREGISTERED },
        { "a relative path", [&](const ServerStore& s) { s.setText(win32, "fixtures/server.so"); },
          TYPE_E_LIBNOTREGISTERED },
        { "a missing file", [&](const ServerStore& s) { s.setText(win32, "/nonexistent/server.so"); },
          TYPE_E_CANTLOADLIBRARY },
        { "a library without a description", [&](const ServerStore& s) { s.setText(win32, TW_KERNEL_LOADABLE_PATH); },
          TYPE_E_CANTLOADLIBRARY },
        // The server answers with its own library for any identifier.
        { "a module of another library", [&](const ServerStore& s) { s.setText(win32, kServer); },
          TYPE_E_CANTLOADLIBRARY },
    };
    for (const Case& c : cases) {
        ServerStore store;
        c.fill(store);
        // Begins non-null and is never used as a library, so the null check below proves that the
        // failed load cleared it.
        ITypeLib* library = reinterpret_cast<ITypeLib*>(&store);
        EXPECT_EQ(LoadRegTypeLib(kOtherLibrary, 1, 0, 0, &library), c.expected) << c.what;
        EXPECT_EQ(library, nullptr) << c.what;
    }
}

} // namespace
