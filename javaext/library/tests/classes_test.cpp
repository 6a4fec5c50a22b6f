// The extension's 55 classes as the builder meets them: each class that has
// landed registered under "JAVABLD" with the library's instance, creatable
// by name and answering its own record, with the base, element number and
// header of its class table; every class table in the fork, whether or not
// its class has landed; the base table against its golden; and the class
// tables merged on first need, so that a field is found by name at its
// place after those of the bases.
#include "tests/fixtures/extension.hpp"

#include <tabledump.hpp>

#include <btabin.hpp>
#include <javaobj.hpp>
#include <kelapp.hpp>
#include <kelclass.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <metaobj.hpp>
#include <object.hpp>
#include <view.hpp>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

// Chooses the cast that a created object must pass in the registration test: kView goes through
// javaView, kObject through a dynamic_cast to KelJavaObject.
enum Kind { kObject, kView };

// One row of expectations, held against two independent sources: the live registration in the
// core, and the class table stored in the library's resource fork. A change to a class's base,
// number or header therefore has to reach both before the tests agree again.
struct JavaClass {
    const char* name;
    Kind kind;
    // The direct base by its registered name, which need not be a Java class: KelJavaBox has
    // KelBox, while KelJavaURLButton has KelJavaButton.
    const char* base;
    // The numbers follow neither the order of the rows nor an unbroken run, so a new row's number
    // cannot be worked out from its neighbours.
    long id;
    // A path with a backslash and no file extension, compared with case respected:
    // KelJavaTabControl has "include\\jtabctr" where KelJavaObjectTabControl has
    // "INCLUDE\\jtabctr". Making the spelling uniform here would fail the comparisons.
    const char* header;
    // Registered by the library: its family has landed.
    bool landed;
};

// The classes in the order in which the library registers them.
constexpr JavaClass kClasses[] = {
    { "KelJavaColorWell", kObject, "KelJavaObject", 1514, "INCLUDE\\KelJavaColorWell", true },
    { "KelJavaColorWellView", kView, "KelColorView", 1515, "INCLUDE\\KelJavaColorWellView", true },
    { "KelJavaListController", kObject, "KelJavaObject", 239, "include\\KelJavaListController", true },
    { "KelJavaURLBitmapButton", kObject, "KelJavaBitmapButton", 656, "include\\javaURLBitmapButton", true },
    { "KelJavaURLBitmapButtonView", kView, "KelJavaBitmapButtonView", 658, "include\\javaURLBitmapButtonView", true },
    { "KelJavaURLButton", kObject, "KelJavaButton", 654, "include\\javaURLButton", true },
    { "KelJavaURLButtonView", kView, "KelJavaButtonView", 657, "include\\javaURLButtonView", true },
    { "KelJavaBulletinBoard", kView, "KelBulletinBoard", 10, "include\\jbboard", true },
    { "KelJavaBitmapView", kView, "KelBitmapView", 8, "include\\jbitmapv", true },
    { "KelJavaBitmapToggle", kObject, "KelJavaObject", 4, "include\\jbittgl", true },
    { "KelJavaBitmapToggleView", kView, "KelBitmapToggle", 5, "include\\jbittglv", true },
    { "KelJavaBitmapValue", kObject, "KelJavaObject", 6, "include\\jbitval", true },
    { "KelJavaBitmapValueView", kView, "KelBitmapValue", 7, "include\\jbitvalv", true },
    { "KelJavaBMP", kObject, "KelJavaObject", 53, "include\\jbmp", true },
    { "KelJavaBMPView", kView, "KelBMPView", 52, "include\\jbmpvw", true },
    { "KelJavaBox", kView, "KelBox", 9, "include\\jbox", true },
    { "KelJavaButton", kObject, "KelJavaObject", 11, "include\\jbutton", true },
    { "KelJavaButtonView", kView, "KelFunctionButton", 12, "include\\jbuttonv", true },
    { "KelJavaCheckBox", kObject, "KelJavaObject", 13, "include\\jchkbox", true },
    { "KelJavaCheckBoxView", kView, "KelCheckboxView", 14, "include\\jchkboxv", true },
    { "KelJavaComboBox", kObject, "KelJavaObject", 15, "include\\jcmbbox", true },
    { "KelJavaComboBoxView", kView, "KelCombobox", 16, "include\\jcmbboxv", true },
    { "KelJavaDeck", kObject, "KelJavaObject", 17, "include\\jdeck", true },
    { "KelJavaDeckView", kView, "KelDeck", 18, "include\\jdeckvw", true },
    { "KelJavaEmbeddedView", kView, "KelEmbeddedView", 19, "include\\jembdvw", true },
    { "KelJavaGrid", kView, "KelGrid", 20, "include\\jgrid", true },
    { "KelJavaLabelView", kView, "KelTextView", 21, "include\\jlabelvw", true },
    { "KelJavaListBox", kObject, "KelJavaObject", 22, "include\\jlistbox", true },
    { "KelJavaListBoxView", kView, "KelListbox", 23, "include\\jlstboxv", true },
    { "KelJavaPictureButtonView", kView, "KelObjectButton", 26, "include\\jpctbtnv", true },
    { "KelJavaBitmapButton", kObject, "KelJavaObject", 2, "include\\jpicbut", true },
    { "KelJavaBitmapButtonView", kView, "KelJavaPictureButtonView", 3, "include\\jpicbutv", true },
    { "KelJavaScrollBar", kObject, "KelJavaObject", 29, "include\\jscrlbar", true },
    { "KelJavaScrollView", kView, "KelScrollView", 30, "include\\jscrlvw", true },
    { "KelJavaSpacingView", kView, "KelGlueView", 31, "include\\jspacevw", true },
    { "KelJavaSpinCtrl", kObject, "KelJavaObject", 32, "include\\jspnctrl", true },
    { "KelJavaSpinCtrlView", kView, "KelSpinButtonCtrl", 33, "include\\jspnctrv", true },
    { "KelJavaStringType", kObject, "KelJavaObject", 605, "include\\jstrtype", true },
    { "KelJavaStringTypeView", kView, "KelStringType", 606, "include\\jstrtypv", true },
    { "KelJavaObjectTabControl", kObject, "KelJavaTabControl", 1066, "INCLUDE\\jtabctr", true },
    { "KelJavaTabControl", kObject, "KelJavaObject", 34, "include\\jtabctr", true },
    { "KelJavaObjectTabControlView", kView, "KelJavaTabControlView", 1068, "INCLUDE\\jtabctrv", true },
    { "KelJavaTabControlView", kView, "KelTabCtrl", 35, "include\\jtabctrv", true },
    { "KelJavaTextDisplayView", kView, "KelTextEditorView", 41, "include\\jtdispvw", true },
    { "KelJavaTempbar", kObject, "KelJavaObject", 36, "include\\jtempbar", true },
    { "KelJavaTempbarView", kView, "KelTempBar", 37, "include\\jtempbrv", true },
    { "KelJavaTree", kObject, "KelJavaObject", 47, "include\\jtree", true },
    { "KelJavaTreeCtrl", kObject, "KelJavaObject", 69, "include\\jtreectrl", true },
    { "KelJavaTreeView", kView, "KelTreeCtrl", 48, "include\\jtreev", true },
    { "KelJavaTextDisplay", kObject, "KelJavaObject", 40, "include\\jtxtdisp", true },
    { "KelJavaRadio", kObject, "KelJavaObject", 27, "include\\jvalbtn", true },
    { "KelJavaRadioView", kView, "KelValueButton", 28, "include\\jvalbtnv", true },
    { "KelJavaVirtualView", kView, "KelObjectView", 70, "include\\jvirtvw", true },
    { "KelJavaWrapper", kObject, "KelJavaObject", 44, "include\\jwrapper", true },
    { "KelJavaWrapperView", kView, "KelWrapper", 45, "include\\jwrapprv", true },
};
// Stops the build when a row is dropped or added without the count being changed. It counts only
// this table; nothing here compares the rows with KEL_JAVA_CLASSES, so a class added there needs
// its row and a new count here by hand.
static_assert(std::size(kClasses) == 55);

// Reads a table straight from the library's fork into a fresh object, without going through the
// class's meta object, so the result does not depend on which class tables the core has already
// merged.
KelTable storedClassTable(HMODULE library, const char* className)
{
    // Resources are named in upper case, so "KelJavaBMP" is looked up as "KELJAVABMP"; a name
    // already in capitals, such as "KEL_BASE_TABLE", passes through unchanged. The cast to
    // unsigned char is needed because std::toupper is undefined for negative values other than
    // EOF, which a plain char can hold.
    std::string resource = className;
    for (char& c : resource)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    KelTable stored;
    KelBinTabIn reader;
    reader.readFromResFork(stored, resource.c_str(), library, "KEL_JAVABLD_RESOURCE_FORK");
    return stored;
}

// Turns a KelString into a std::string, with a null character pointer read as empty text, since
// building a std::string from a null pointer is undefined. A header that is absent then shows up
// as an ordinary mismatch.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

} // namespace

// Follows each class from its registry entry to a default object and on to a copy, and expects all
// three to lead back to the same meta object.
TEST(JavaExtensionClasses, EachLandedClassRegistersWithTheLibraryAndIsMadeByName)
{
    const HMODULE library = javaExtension();
    ASSERT_NE(library, nullptr);
    for (const JavaClass& c : kClasses) {
        SCOPED_TRACE(c.name);
        KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom(c.name), true);
        // A row marked as not landed must have no registration at all, so the mark cannot go
        // stale: once the class registers, this fails until the row is set to true. With every row
        // true, the branch is not entered.
        if (!c.landed) {
            EXPECT_EQ(meta, nullptr) << "registered before its family landed: mark it in the table";
            continue;
        }
        // A failed ASSERT leaves the whole test and not just this row, so the rows after it go
        // unchecked; the trace above names the class that stopped it. The lines below dereference
        // meta and depend on that exit.
        ASSERT_NE(meta, nullptr);
        EXPECT_STREQ(meta->moduleName(), "JAVABLD");
        EXPECT_EQ(meta->getKind(), KelMetaObject::kelMetaClass);
        EXPECT_EQ(meta->instance(), library);
        EXPECT_STREQ(meta->getSuperClassName().str(), c.base);
        EXPECT_EQ(meta->getClassId(), c.id);
        EXPECT_EQ(text(meta->getHeaderFile()), c.header);

        JavaOwned made = javaCreate(c.name);
        ASSERT_TRUE(made);
        // Pointer equality, not equal names: the object has to answer with the very registration
        // found above, which a class inheriting its base's answer would not do.
        EXPECT_EQ(made->kelGetMetaObject(), meta);
        EXPECT_STREQ(made->getClassName().str(), c.name);
        if (c.kind == kView)
            EXPECT_NE(javaView(made), nullptr);
        else
            EXPECT_NE(dynamic_cast<KelJavaObject*>(made.get()), nullptr);
        // Passing an object to create asks for a copy of it, a separate path from creation by
        // name. The copy must again report this class and not one of its bases.
        JavaOwned copy = javaHold(meta->create(made.get()));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->kelGetMetaObject(), meta);
    }
}

// Every class has its table in the fork, named by the upper-cased class
// name, with the keys that the core and the builder read.
TEST(JavaExtensionClasses, TheForkDescribesEveryClass)
{
    const HMODULE library = javaExtension();
    ASSERT_NE(library, nullptr);
    // The landed mark is deliberately not consulted in this loop, as the fork describes a class
    // whether or not the library registers it.
    for (const JavaClass& c : kClasses) {
        SCOPED_TRACE(c.name);
        KelTable stored = storedClassTable(library, c.name);
        KelTable* table = &stored;
        // The temporary KelAtom lasts until the end of the whole statement, so the characters from
        // str() are still valid while they are compared.
        EXPECT_STREQ(KelAtom(table->get(KelAtom("Name"))).str(), c.name);
        EXPECT_STREQ(KelAtom(table->get(KelAtom("Super Class"))).str(), c.base);
        EXPECT_EQ(static_cast<long>(table->get(KelAtom("ID"))), c.id);
        EXPECT_EQ(text(KelString(table->get(KelAtom("Header File")))), c.header);
    }
}

// The kinds and order of a class table's keys, on classes with every kind
// of member: plain, reference and ranged fields, fields with an access
// type, functions with and without parameters, and none at all.
TEST(JavaExtensionClasses, ClassTablesMatchTheirGolden)
{
    const HMODULE library = javaExtension();
    ASSERT_NE(library, nullptr);
    // All the dumps go into one string, each headed by its class name, and are compared once. The
    // order of the names in the loop is therefore part of the golden, and moving one changes the
    // expected text.
    std::string dump;
    for (const char* name : { "KelJavaBitmapButton", "KelJavaListController", "KelJavaScrollBar", "KelJavaTreeCtrl",
                              "KelJavaURLButton", "KelJavaURLButtonView" }) {
        KelTable stored = storedClassTable(library, name);
        dump += std::string(name) + "\n" + kelDumpTable(stored);
    }
    EXPECT_EQ(kelCompareWithGolden(dump, "classtables.golden"), "");
}

TEST(JavaExtensionClasses, TheBaseTableMatchesItsGolden)
{
    const HMODULE library = javaExtension();
    ASSERT_NE(library, nullptr);
    // As stored: the core's copy takes in each class table it reads.
    KelTable stored = storedClassTable(library, "KEL_BASE_TABLE");
    EXPECT_EQ(kelCompareWithGolden(kelDumpTable(stored), "basetable.golden"), "");
}

// The class tables come with the class's first need of them: a field
// found by name is the class's sixth own field after those of its base,
// and the object holds it there.
TEST(JavaExtensionClasses, ClassTablesMergeOnFirstNeed)
{
    JavaOwned scrollBar = javaCreate("KelJavaScrollBar");
    ASSERT_TRUE(scrollBar);
    KelMetaObject* meta = scrollBar->kelGetMetaObject();
    KelMetaObject* base = KelMetaObject::getMetaObject(KelAtom("KelJavaObject"), true);
    ASSERT_NE(base, nullptr);
    // The index counts from zero with the inherited fields first. If the base had 3 fields, the
    // class's own would start at index 3 and its sixth would be 8, which is 3 + 5. Taking the
    // base's count from its meta object keeps the test valid when the base gains a field.
    const long index = meta->getFieldIndex(KelAtom("fFloatMax"));
    EXPECT_EQ(index, base->getFieldCount() + 5);
    // The way back from index to name and type shows that the index refers to this field in the
    // merged table, and not just that the number is right.
    EXPECT_STREQ(meta->getFieldName(index).str(), "fFloatMax");
    EXPECT_STREQ(meta->getFieldTypeName(index).str(), "KelNum<double>");

    auto* object = dynamic_cast<KelObject*>(scrollBar.get());
    ASSERT_NE(object, nullptr);
    // The cast yields null when the member at that index has another type, so an index that
    // disagrees with the object's real layout fails here and is not read as a double.
    auto* field = dynamic_cast<KelNum<double>*>(object->getMemberFromIndex(index));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(static_cast<double>(*field), 100.0);
    // Found by name without a fixed index, so only the lookup and the initial value are tested for
    // this integer field.
    auto* maxRange = dynamic_cast<KelNum<int>*>(object->getMemberFromIndex(meta->getFieldIndex(KelAtom("fMaxRange"))));
    ASSERT_NE(maxRange, nullptr);
    EXPECT_EQ(static_cast<int>(*maxRange), 100);
}

// An object made from a source copies every reflected field, and
// setEqualTo assigns them; a default object holds the initial values.
TEST(JavaExtensionClasses, ObjectsCopyAndAssignTheirFields)
{
    // One field of one class. The changed value has to differ from the initial one; if they were
    // equal, the copy and assignment checks would pass even when nothing was carried over.
    struct Case {
        const char* className;
        const char* field;
        KelData initial;
        KelData changed;
    };
    // The floating values, such as 2.5 and -1.5, are exact in binary, so comparing them with ==
    // after a copy is reliable.
    const Case cases[] = {
        { "KelJavaCheckBox", "fValue", KelData(false), KelData(true) },
        { "KelJavaScrollBar", "fMaxRange", KelData(100), KelData(7) },
        { "KelJavaScrollBar", "fFloatMax", KelData(100.0), KelData(2.5) },
        { "KelJavaScrollBar", "fFloatMin", KelData(0.0), KelData(-1.5) },
        { "KelJavaBitmapToggle", "fValue", KelData(false), KelData(true) },
        { "KelJavaBitmapValue", "fValue", KelData(0), KelData(4) },
        { "KelJavaBMP", "fURL", KelData(KelString("")), KelData(KelString("picture.gif")) },
        { "KelJavaURLButton", "fURL", KelData(KelString("")), KelData(KelString("http://localhost/")) },
        { "KelJavaURLBitmapButton", "fURL", KelData(KelString("")), KelData(KelString("page.html")) },
        { "KelJavaDeck", "fValue", KelData(0), KelData(3) },
        { "KelJavaTabControl", "fValue", KelData(0), KelData(2) },
        { "KelJavaObjectTabControl", "fValue", KelData(0), KelData(1) },
        { "KelJavaWrapper", "fValue", KelData(false), KelData(true) },
    };
    // Resolves the name through the object's own meta object on each call, so inherited fields are
    // found too. The cast is to a reference: an object that is not a KelObject throws
    // std::bad_cast and does not give null.
    auto member = [](const JavaOwned& object, const char* field) {
        KelMetaObject* meta = object->kelGetMetaObject();
        return dynamic_cast<KelObject&>(*object).getMemberFromIndex(meta->getFieldIndex(KelAtom(field)));
    };
    // The lambda's plain return type yields a value and never a reference, so the result stays
    // usable after the local `held` is gone.
    auto value = [&member](const JavaOwned& object, const char* field) {
        KelData held;
        return member(object, field)->getKelData(held);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + "::" + c.field);
        JavaOwned source = javaCreate(c.className);
        ASSERT_TRUE(source);
        ASSERT_NE(member(source, c.field), nullptr);
        // The initial value must be checked before the next line overwrites it in the same object.
        EXPECT_TRUE(value(source, c.field) == c.initial);
        member(source, c.field)->setKelData(c.changed);

        JavaOwned copy = javaHold(source->kelGetMetaObject()->create(source.get()));
        ASSERT_TRUE(copy);
        EXPECT_TRUE(value(copy, c.field) == c.changed);

        // A second fresh object, made by name, starts from the initial value, so the changed value
        // can only have reached it through setEqualTo.
        JavaOwned assigned = javaCreate(c.className);
        assigned->setEqualTo(*source);
        EXPECT_TRUE(value(assigned, c.field) == c.changed);
    }
}

// The bitmap button's copy is bound to the same object as its source; a URL
// button's copy is bound to none, and an assignment keeps the object it had.
TEST(JavaExtensionClasses, ObjectReferencesInCopies)
{
    // The two flags are separate expectations: whether a copy made by create shares the source's
    // referent, and whether setEqualTo takes it over.
    struct Case {
        const char* className;
        const char* field;
        bool copied;
        bool assigned;
    };
    const Case cases[] = {
        { "KelJavaBitmapButton", "fObjectAddress", true, true },
        { "KelJavaURLButton", "fObject", false, false },
        { "KelJavaURLBitmapButton", "fObject", false, false },
    };
    // Two distinct targets let the assignment check tell a replaced reference from one left alone.
    // They are declared outside the loop, so they outlive every object that is bound to them.
    KelObject bound;
    KelObject kept;
    // Null has two meanings here: the handle is bound to nothing, or the member is not a reference
    // handle at all. The check made after binding settles which, since it can only succeed through
    // a real handle.
    auto referent = [](const JavaOwned& object, const char* field) -> KelProbeObject* {
        KelMetaObject* meta = object->kelGetMetaObject();
        auto* handle = dynamic_cast<KelRefBase*>(
            dynamic_cast<KelObject&>(*object).getMemberFromIndex(meta->getFieldIndex(KelAtom(field))));
        return handle ? handle->getRef() : nullptr;
    };
    auto bind = [](const JavaOwned& object, const char* field, KelObject& to) {
        KelMetaObject* meta = object->kelGetMetaObject();
        // The cast gives the stored pointer the same static type that referent returns, so KelData
        // receives a KelProbeObject pointer and not one to KelObject.
        dynamic_cast<KelObject&>(*object).getMemberFromIndex(meta->getFieldIndex(KelAtom(field)))
            ->setKelData(KelData(static_cast<KelProbeObject*>(&to)));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        JavaOwned source = javaCreate(c.className);
        ASSERT_TRUE(source);
        EXPECT_EQ(referent(source, c.field), nullptr);
        bind(source, c.field, bound);
        ASSERT_EQ(referent(source, c.field), &bound);

        JavaOwned copy = javaHold(source->kelGetMetaObject()->create(source.get()));
        EXPECT_EQ(referent(copy, c.field), c.copied ? &bound : nullptr);

        JavaOwned assigned = javaCreate(c.className);
        // Bound to `kept` first, because an unbound object could not show that its reference
        // survived. After the assignment the bitmap button refers to `bound`, while the two URL
        // buttons still refer to `kept`, neither cleared nor replaced.
        bind(assigned, c.field, kept);
        assigned->setEqualTo(*source);
        EXPECT_EQ(referent(assigned, c.field), c.assigned ? &bound : &kept);
    }
}
