// VARIANT ownership: clearing frees a string or releases an interface exactly
// once, copying makes an owning copy, by-reference values own nothing.
#include <platform/ole.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Counts references and remembers the lowest count it fell to.
class Counted : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++fRefs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        --fRefs;
        fLowest = std::min(fLowest, fRefs);
        return fRefs;
    }
    ULONG fRefs { 1 };
    ULONG fLowest { 1 };
};

VARIANT bstrVariant(const OLECHAR* text)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(text);
    return v;
}

VARIANT unknownVariant(IUnknown* object)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_UNKNOWN;
    v.punkVal = object;
    return v;
}

} // namespace

TEST(Variants, ClearFreesWhatTheValueOwns)
{
    long live = twLiveBStrings();
    VARIANT text = bstrVariant(u"owned");
    EXPECT_EQ(VariantClear(&text), S_OK);
    EXPECT_EQ(text.vt, VT_EMPTY);
    EXPECT_EQ(twLiveBStrings(), live);
    EXPECT_EQ(VariantClear(&text), S_OK) << "clearing twice frees nothing more";
    EXPECT_EQ(twLiveBStrings(), live);

    Counted object;
    object.AddRef();
    VARIANT unknown = unknownVariant(&object);
    EXPECT_EQ(VariantClear(&unknown), S_OK);
    EXPECT_EQ(object.fRefs, 1u);

    BSTR borrowed = SysAllocString(u"borrowed");
    VARIANT byRef;
    VariantInit(&byRef);
    byRef.vt = VT_BYREF | VT_BSTR;
    byRef.pbstrVal = &borrowed;
    EXPECT_EQ(VariantClear(&byRef), S_OK);
    EXPECT_EQ(twLiveBStrings(), live + 1) << "a by-reference value owns nothing";
    SysFreeString(borrowed);
}

TEST(Variants, CopyOwnsItsOwnString)
{
    long live = twLiveBStrings();
    VARIANT source = bstrVariant(u"");
    SysFreeString(source.bstrVal);
    source.bstrVal = SysAllocStringLen(u"a\0b", 3);
    VARIANT copy = bstrVariant(u"overwritten");
    ASSERT_EQ(VariantCopy(&copy, &source), S_OK);
    EXPECT_EQ(twLiveBStrings(), live + 2) << "the destination's old string is freed";
    EXPECT_NE(copy.bstrVal, source.bstrVal);
    EXPECT_EQ(std::u16string(copy.bstrVal, SysStringLen(copy.bstrVal)), std::u16string(u"a\0b", 3));

    EXPECT_EQ(VariantCopy(&copy, &copy), S_OK);
    EXPECT_EQ(twLiveBStrings(), live + 2) << "a copy onto itself changes nothing";
    VariantClear(&source);
    VariantClear(&copy);
    EXPECT_EQ(twLiveBStrings(), live);
}

TEST(Variants, CopyReferencesAnInterfaceBeforeLettingTheOldValueGo)
{
    Counted object;
    VARIANT holder = unknownVariant(&object);  // holds the only reference
    VARIANT alias = holder;                    // the same pointer, not counted
    ASSERT_EQ(VariantCopy(&holder, &alias), S_OK);
    EXPECT_EQ(object.fRefs, 1u);
    EXPECT_EQ(object.fLowest, 1u) << "the object never lost its last reference";

    VARIANT second;
    VariantInit(&second);
    ASSERT_EQ(VariantCopy(&second, &holder), S_OK);
    EXPECT_EQ(object.fRefs, 2u);
    VariantClear(&second);
    VariantClear(&holder);
    EXPECT_EQ(object.fRefs, 0u);
}

TEST(Variants, UnsupportedTypesAreRefusedAndLeftAlone)
{
    long live = twLiveBStrings();
    VARIANT destination = bstrVariant(u"kept");
    for (VARTYPE vt : { VARTYPE(VT_ARRAY | VT_I4), VARTYPE(VT_VARIANT), VARTYPE(VT_RECORD), VARTYPE(99) }) {
        VARIANT odd;
        VariantInit(&odd);
        odd.vt = vt;
        EXPECT_EQ(VariantClear(&odd), DISP_E_BADVARTYPE) << vt;
        EXPECT_EQ(odd.vt, vt);
        EXPECT_EQ(VariantCopy(&destination, &odd), DISP_E_BADVARTYPE) << vt;
        EXPECT_EQ(destination.vt, VT_BSTR);
    }
    VariantClear(&destination);
    EXPECT_EQ(twLiveBStrings(), live);
}
