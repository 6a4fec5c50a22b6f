// The platform's OLE objects: class factories registered in the process and
// type libraries found by identifier and version.
#include <platform/oleobjects.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

// Tests the process's own registries of class factories and type libraries. The first part
// registers a factory kept on the stack and follows its reference count through creation, refusal
// and revocation. The second registers small library descriptions through a fixture, looks them up
// by version and reads their texts back. Both registries outlast a single test, so what a test
// registers has to be taken out again.
constexpr CLSID kClass = { 0x5A1E0001, 0x0001, 0x4000, { 0x80, 0, 0, 0, 0, 0, 0, 0x01 } };

// An object that is only an IUnknown, and its factory.
class Thing final : public IUnknown {
public:
    // Clears the result before the check, so a refused interface leaves null behind. A granted one
    // carries a reference the caller must release.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid != IID_IUnknown)
            return E_NOINTERFACE;
        AddRef();
        *object = this;
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++fRefs; }
    // Deletes the object at zero and returns the count from a local, since fRefs is gone by then.
    ULONG STDMETHODCALLTYPE Release() override
    {
        ULONG left = --fRefs;
        if (!left)
            delete this;
        return left;
    }
    // Starts at 1, the reference held by whoever called new.
    ULONG fRefs { 1 };
};

// A factory that lives on the stack: Release only counts and never deletes. The tests read fRefs
// to see who still holds it.
class ThingFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IClassFactory)
            return E_NOINTERFACE;
        AddRef();
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++fRefs; }
    ULONG STDMETHODCALLTYPE Release() override { return --fRefs; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        // Refused before anything is made, so fMade doesn't count these calls.
        if (outer)
            return CLASS_E_NOAGGREGATION;
        ++fMade;
        auto* thing = new Thing;
        HRESULT hr = thing->QueryInterface(iid, object);
        // Gives up the creator's reference. After a successful query the count goes from 2 to 1
        // and the caller holds the object; after a refused one it goes from 1 to 0 and the object
        // is deleted.
        thing->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
    ULONG fRefs { 1 };
    int fMade { 0 };
};

TEST(ClassFactories, MakeOnlyRegisteredClasses)
{
    ThingFactory factory;
    IUnknown* made = nullptr;
    EXPECT_EQ(CoCreateInstance(kClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&made)),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(made, nullptr);

    DWORD cookie = 0;
    ASSERT_EQ(CoRegisterClassObject(kClass, &factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie), S_OK);
    // One reference is the test's own, the other is held by the registration.
    EXPECT_EQ(factory.fRefs, 2u);
    DWORD second = 0;
    EXPECT_EQ(CoRegisterClassObject(kClass, &factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &second),
              CO_E_OBJISREG);

    ASSERT_EQ(CoCreateInstance(kClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&made)),
              S_OK);
    ASSERT_NE(made, nullptr);
    // Zero shows that the caller held the only reference and that creation left none behind.
    EXPECT_EQ(made->Release(), 0u);
    EXPECT_EQ(factory.fMade, 1);
    // The factory's own answers come back unchanged.
    EXPECT_EQ(CoCreateInstance(kClass, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&made)),
              E_NOINTERFACE);
    EXPECT_EQ(CoCreateInstance(kClass, &factory, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&made)),
              CLASS_E_NOAGGREGATION);
    // The three creations, two of them refused, must have given back every reference they took on
    // the factory.
    EXPECT_EQ(factory.fRefs, 2u);

    ASSERT_EQ(CoRevokeClassObject(cookie), S_OK);
    // Revoking must drop the registration's reference, because the factory ends with this scope.
    EXPECT_EQ(factory.fRefs, 1u);
    EXPECT_EQ(CoRevokeClassObject(cookie), CO_E_OBJNOTREG);
    EXPECT_EQ(CoCreateInstance(kClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&made)),
              REGDB_E_CLASSNOTREG);
}

constexpr GUID kLibrary = { 0x5A1E0002, 0x0002, 0x4000, { 0x80, 0, 0, 0, 0, 0, 0, 0x02 } };
// Identifies a type inside the library. The version test also uses it as a library identifier that
// nothing is registered under.
constexpr GUID kChart = { 0x5A1E0003, 0x0003, 0x4000, { 0x80, 0, 0, 0, 0, 0, 0, 0x03 } };

// Copies the text and frees the BSTR, so a call uses its argument up. Null becomes "(null)", which
// keeps it distinct from an empty string.
std::u16string take(BSTR text)
{
    std::u16string s = text ? std::u16string(text, SysStringLen(text)) : u"(null)";
    SysFreeString(text);
    return s;
}

// Counts live strings around each test and removes the versions the tests register. The unregister
// results are ignored, as most tests register only some of them. A test that registers another
// minor version must add it to the list in TearDown, or it stays for later tests.
class TypeLibraries : public ::testing::Test {
protected:
    void SetUp() override { fStrings = twLiveBStrings(); }
    void TearDown() override
    {
        for (WORD minor : { 0, 1, 3 })
            twUnregisterTypeLib(kLibrary, 2, minor);
        EXPECT_EQ(twLiveBStrings(), fStrings);
    }
    // Registers version 2.`minor` with three types. The description and its array end with this
    // call, yet the tests read the library afterwards, so they rely on registration keeping its
    // own copy. A failed ASSERT leaves only this helper, not the calling test.
    static void registerVersion(WORD minor, const char16_t* name)
    {
        const TWTYPEDESC types[] = {
            { kChart, TKIND_COCLASS, u"Chart", u"A chart control", 7 },
            { GUID_NULL, TKIND_DISPATCH, u"_DChart", nullptr, 0 },
            { GUID_NULL, TKIND_ENUM, u"ChartKind", nullptr, 0 },
        };
        TWTYPELIBDESC d { kLibrary, 2, minor, name, u"Charts", u"charts.hlp", 1, types, 3 };
        ASSERT_EQ(twRegisterTypeLib(&d), S_OK);
    }
    long fStrings { 0 };
};

TEST_F(TypeLibraries, FoundByIdentifierAndVersion)
{
    registerVersion(1, u"ChartLib");
    registerVersion(3, u"ChartLib3");
    struct Case {
        WORD major;
        WORD minor;
        const char16_t* name; // null: not found
    };
    // The highest minor version at or above the one asked for, of the same major.
    const Case cases[] = { { 2, 0, u"ChartLib3" }, { 2, 1, u"ChartLib3" }, { 2, 3, u"ChartLib3" },
                           { 2, 4, nullptr },       { 1, 0, nullptr },      { 3, 0, nullptr } };
    // With 2.1 and 2.3 registered, asking for 2.0 passes over the nearer 2.1 and gives 2.3. Asking
    // for 2.4 finds nothing, and majors 1 and 3 don't fall back to 2.
    for (const Case& c : cases) {
        ITypeLib* library = nullptr;
        HRESULT hr = LoadRegTypeLib(kLibrary, c.major, c.minor, 0, &library);
        if (!c.name) {
            EXPECT_EQ(hr, TYPE_E_LIBNOTREGISTERED) << c.major << "." << c.minor;
            EXPECT_EQ(library, nullptr);
            continue;
        }
        ASSERT_EQ(hr, S_OK) << c.major << "." << c.minor;
        BSTR name = nullptr;
        // Index -1 means the library itself; 0 and up mean its types.
        ASSERT_EQ(library->GetDocumentation(-1, &name, nullptr, nullptr, nullptr), S_OK);
        EXPECT_EQ(take(name), c.name);
        library->Release();
    }
    ITypeLib* library = nullptr;
    EXPECT_EQ(LoadRegTypeLib(kChart, 2, 0, 0, &library), TYPE_E_LIBNOTREGISTERED);
}

TEST_F(TypeLibraries, DocumentsTheLibraryAndEachType)
{
    registerVersion(0, u"ChartLib");
    ITypeLib* library = nullptr;
    ASSERT_EQ(LoadRegTypeLib(kLibrary, 2, 0, 0, &library), S_OK);
    ASSERT_EQ(library->GetTypeInfoCount(), 3u);
    const char16_t* names[] = { u"Chart", u"_DChart", u"ChartKind" };
    for (UINT i = 0; i < 3; ++i) {
        ITypeInfo* info = nullptr;
        ASSERT_EQ(library->GetTypeInfo(i, &info), S_OK);
        BSTR name = nullptr;
        ASSERT_EQ(info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr), S_OK);
        EXPECT_EQ(take(name), names[i]);
        BSTR viaLibrary = nullptr;
        ASSERT_EQ(library->GetDocumentation(static_cast<INT>(i), &viaLibrary, nullptr, nullptr, nullptr), S_OK);
        EXPECT_EQ(take(viaLibrary), names[i]);
        // The descriptions hold types but no members, so a member identifier finds nothing.
        EXPECT_EQ(info->GetDocumentation(0, &name, nullptr, nullptr, nullptr), TYPE_E_ELEMENTNOTFOUND);
        info->Release();
    }
    ITypeInfo* info = nullptr;
    // Three types have the indexes 0 to 2, so 3 is the first one out of range.
    EXPECT_EQ(library->GetTypeInfo(3, &info), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(library->GetDocumentation(3, nullptr, nullptr, nullptr, nullptr), TYPE_E_ELEMENTNOTFOUND);
    TYPEKIND kind {};
    ASSERT_EQ(library->GetTypeInfoType(2, &kind), S_OK);
    EXPECT_EQ(kind, TKIND_ENUM);

    // The class's information, as a control answers it for IProvideClassInfo.
    ASSERT_EQ(library->GetTypeInfoOfGuid(kChart, &info), S_OK);
    BSTR name = nullptr, doc = nullptr, file = nullptr;
    DWORD context = 0;
    ASSERT_EQ(info->GetDocumentation(MEMBERID_NIL, &name, &doc, &context, &file), S_OK);
    EXPECT_EQ(take(name), u"Chart");
    EXPECT_EQ(take(doc), u"A chart control");
    EXPECT_EQ(take(file), u"charts.hlp");
    EXPECT_EQ(context, 7u);
    // From here `info` is the only thing the test holds of the library.
    library->Release();

    // The library stays whole while a type information holds it, also once
    // it is no longer registered.
    ASSERT_EQ(twUnregisterTypeLib(kLibrary, 2, 0), S_OK);
    ITypeLib* containing = nullptr;
    // Starts at a value that no type here has, so the 0 expected below must have been written by
    // the call.
    UINT index = 9;
    ASSERT_EQ(info->GetContainingTypeLib(&containing, &index), S_OK);
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(containing->GetTypeInfoCount(), 3u);
    containing->Release();
    info->Release();
    EXPECT_EQ(twUnregisterTypeLib(kLibrary, 2, 0), TYPE_E_LIBNOTREGISTERED);
}

// Repairs one gap at a time, so each refusal has its own cause: no library name, then a type count
// without an array, then a type without a name. The lookup at the end shows that no refused
// attempt left an entry.
TEST_F(TypeLibraries, RefusesIncompleteDescriptions)
{
    TWTYPELIBDESC d { kLibrary, 2, 0, nullptr, nullptr, nullptr, 0, nullptr, 0 };
    EXPECT_EQ(twRegisterTypeLib(&d), E_INVALIDARG);
    d.name = u"ChartLib";
    d.typeCount = 1;
    EXPECT_EQ(twRegisterTypeLib(&d), E_INVALIDARG);
    const TWTYPEDESC unnamed { kChart, TKIND_COCLASS, nullptr, nullptr, 0 };
    d.types = &unnamed;
    EXPECT_EQ(twRegisterTypeLib(&d), E_INVALIDARG);
    ITypeLib* library = nullptr;
    EXPECT_EQ(LoadRegTypeLib(kLibrary, 2, 0, 0, &library), TYPE_E_LIBNOTREGISTERED);
}

} // namespace
