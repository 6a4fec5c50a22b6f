// The kinds of type element on sample books (fixtures/elements.hpp):
// function elements reading and writing through their functions, property
// elements reading class descriptions, data elements, element lists that own
// and copy their elements, member candidates, and proxy paths.
#include "tests/elementtesting.hpp"
#include "tests/fixtures/elements.hpp"
#include "tests/objecttesting.hpp"

#include <arglist.hpp>
#include <datael.hpp>
#include <fieldel.hpp>
#include <funcel.hpp>
#include <kelclass.hpp>
#include <memcand.hpp>
#include <metaobj.hpp>
#include <propel.hpp>
#include <proxyobj.hpp>
#include <remoteview.hpp>
#include <table.hpp>
#include <typeells.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using elementtesting::longOf;
using elementtesting::named;
using elementtesting::text;
using elementtesting::textOf;
using objecttesting::Listener;
using objecttesting::ReportCapture;

// --- function elements

TEST(KelFunctionElement, WhatEachKindOfFunctionAllows)
{
    SampleBook book;
    struct Case {
        const char* function;
        KelTypeElementAccessType access;
        bool probed;
        const char* type;
        const char* probedField;
    };
    const Case cases[] = {
        { "getTitle", kelReadOnlyAccess, true, "KelString", "fTitle" },
        { "setTitle", kelReadWriteAccess, true, "KelString", "fTitle" },
        { "shout", kelReadOnlyAccess, true, "KelString", nullptr },
        { "resize", kelWriteOnlyAccess, false, "void", nullptr },
        { "poke", kelWriteOnlyAccess, false, "long", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        KelFunctionElement element;
        named(element, c.function).setParentObject(&book, nullptr);
        EXPECT_EQ(element.getFunctionIndex(), book.getIndexFromFunctionName(KelAtom(c.function)));
        EXPECT_EQ(element.access(), c.access);
        EXPECT_EQ(element.canBeProbed(), c.probed);
        EXPECT_EQ(text(element.getType()), c.type);
        const long field = c.probedField ? book.getIndexFromFieldName(KelAtom(c.probedField)) : -1;
        EXPECT_EQ(element.getMemberIndexValue(), field);
        EXPECT_EQ(element.getIsParentObject(), field < 0);
    }
}

TEST(KelFunctionElement, ASetFunctionWritesReadsThroughItsGetFunctionAndProbesItsField)
{
    SampleBook book;
    book.fTitle = "Emma";
    KelFunctionElement element;
    named(element, "setTitle").setParentObject(&book, nullptr);
    EXPECT_EQ(element.getGetFunctionIndex(), book.getIndexFromFunctionName(KelAtom("getTitle")));

    KelData value;
    KelProbeObject* source = &book;
    element.getMemberData(value, source);
    EXPECT_EQ(textOf(value), "Emma");
    EXPECT_EQ(source, nullptr);

    std::vector<std::string> log;
    Listener listener("title", log);
    const long probe = element.addMemberProbe(Listener::callback(), &listener, 0x7FFF);
    EXPECT_NE(probe, -1);
    element.setMemberData(KelData(KelString("Persuasion")), nullptr);
    EXPECT_EQ(text(book.fTitle), "Persuasion");
    EXPECT_EQ(log.size(), 1u) << "the probe is fTitle's";
    element.fireMemberProbe();
    EXPECT_EQ(log.size(), 2u);
    element.removeMemberProbe(probe);
    EXPECT_FALSE(book.fTitle.hasProbes());

    // A function that reads the whole book probes the book.
    KelFunctionElement whole;
    named(whole, "shout").setParentObject(&book, nullptr);
    whole.getMemberData(value, source);
    EXPECT_EQ(textOf(value), "BOOK Persuasion");
    const long bookProbe = whole.addMemberProbe(Listener::callback(), &listener, 0x7FFF);
    EXPECT_EQ(bookProbe, book.getProbeID(0));
    whole.removeMemberProbe(bookProbe);
    EXPECT_FALSE(book.hasProbes());
}

TEST(KelFunctionElement, PassesTheSourceOnlyWhenItIsSharedAndOfTheParameterClass)
{
    SampleBook book;
    KelFunctionElement element;
    named(element, "setTitle").setParentObject(&book, nullptr);
    KelString shared("shared");
    KelString ownPerClient("own");
    ownPerClient.setIsShared(false);
    KelNum<long> otherClass;
    struct Case {
        KelProbeObject* source;
        bool passed;
    };
    const Case cases[] = { { &shared, true }, { &ownPerClient, false }, { &otherClass, false }, { nullptr, false } };
    for (const Case& c : cases) {
        book.fTitleArgument = nullptr;
        element.setMemberData(KelData(KelString("Title")), c.source);
        ASSERT_NE(book.fTitleArgument, nullptr);
        EXPECT_EQ(book.fTitleArgument == c.source, c.passed);
        // A source given to the call is the argument; its value is not
        // read again.
        EXPECT_EQ(text(book.fTitle), c.passed ? "shared" : "Title");
    }
}

TEST(KelFunctionElement, MatchesAnArgumentByItsParameter)
{
    SampleBook book;
    struct Case {
        const char* function;
        long index;
        const char* type;
        bool matches;
    };
    const Case cases[] = {
        { "resize", -1, "long", false },         { "resize", 1, "long", true },
        { "resize", 1, "SampleRecord", false },  { "shelve", -1, "SampleRecord", true },
        { "shelve", -1, "SampleLedger", true },  { "weigh", -1, "SampleLedger", false },
        { "weigh", -1, "SampleRecord", true },   { "poke", -1, "void", false },
        { "poke", -1, "int", true },             { "setTitle", -1, "KelFilePath", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.function) + " " + c.type);
        KelFunctionElement element;
        named(element, c.function).setParentObject(&book, nullptr);
        KelAtom type(c.type);
        EXPECT_EQ(c.index < 0 ? element.match(type) : element.match(type, c.index), c.matches);
    }
    KelFunctionElement shelve;
    named(shelve, "shelve").setParentObject(&book, nullptr);
    KelAtom base("SampleRecord");
    KelAtom derived("SampleLedger");
    EXPECT_TRUE(shelve.matchPointerOnIndex(base, 0));
    EXPECT_FALSE(shelve.matchPointerOnIndex(derived, 0));
    EXPECT_TRUE(shelve.getIsPointerOnIndex(0));
    EXPECT_FALSE(shelve.getIsPointerOnIndex(1));
}

TEST(KelFunctionElement, UnboundOrRefusedCallsChangeNothingAndThrowNothing)
{
    KelFunctionElement unbound;
    named(unbound, "setTitle");
    KelData value(3L);
    KelProbeObject* source = nullptr;
    unbound.getMemberData(value, source);
    EXPECT_EQ(longOf(value), 3L);
    unbound.setMemberData(KelData(KelString("x")), nullptr);
    std::vector<std::string> log;
    Listener listener("none", log);
    EXPECT_EQ(unbound.addMemberProbe(Listener::callback(), &listener, 0x7FFF), -1);

    SampleBook book;
    KelFunctionElement shelve;
    named(shelve, "shelve").setParentObject(&book, nullptr);
    KelString notARecord("no");
    EXPECT_NO_THROW(shelve.setMemberData(KelData(static_cast<const KelProbeObject*>(&notARecord)), nullptr));
    EXPECT_TRUE(book.fShelf.isNull());
}

TEST(KelFunctionElement, InfoStringIsTheSignature)
{
    KelFunctionElement element;
    named(element, "setTitle").fDeclarator = "SampleBook";
    EXPECT_EQ(text(element.getInfoString()), "void SampleBook::setTitle(const KelString& title)");

    ReportCapture reports;
    KelFunctionElement missing;
    named(missing, "ghost").fDeclarator = "SampleBook";
    EXPECT_EQ(text(missing.getInfoString()), "");
    if (objecttesting::kDebugFlavour) {
        EXPECT_EQ(reports.all(), std::vector<std::string> { "function not found" });
    }
}

// --- property elements

namespace {

// Sets a class property of a registered class for its lifetime.
class ClassPropertyScope {
public:
    ClassPropertyScope(const char* className, const char* property, const KelData& value)
        : fMeta(dynamic_cast<KelRTMetaObject*>(KelMetaObject::getMetaObject(KelAtom(className), true))),
          fProperty(property), fSaved(fMeta->getClassProperty(fProperty, KelData()))
    {
        fMeta->setClassProperty(fProperty, value, KelData());
    }
    ~ClassPropertyScope() { fMeta->setClassProperty(fProperty, fSaved, KelData()); }
    ClassPropertyScope(const ClassPropertyScope&) = delete;
    ClassPropertyScope& operator=(const ClassPropertyScope&) = delete;

private:
    KelRTMetaObject* fMeta;
    KelAtom fProperty;
    KelData fSaved;
};

} // namespace

TEST(KelPropertyElement, ReadsMemberAndClassPropertiesUpTheAncestry)
{
    SampleNovel novel;
    struct Case {
        const char* declarator;
        std::vector<const char*> links;
        const char* value;
    };
    const Case cases[] = {
        { nullptr, {}, "Book" },
        { "fTitle", { "Caption" }, "Title" },
        { "fTitle", { "fTitle", "Caption" }, "Title" },
        { "fPages", { "fPages", "Caption" }, "Book" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.declarator ? c.declarator : "the class");
        KelPropertyElement element;
        named(element, "Caption");
        if (c.declarator)
            element.fDeclarator = c.declarator;
        for (const char* link : c.links) {
            KelAtom atom(link);
            element.appendPath(atom);
        }
        element.setParentObject(&novel, nullptr);
        KelData value;
        KelProbeObject* source = &novel;
        element.getMemberData(value, source);
        EXPECT_EQ(text(KelAtom(value)), c.value);
        EXPECT_EQ(source, nullptr);
    }

    KelPropertyElement missing;
    named(missing, "Tooltip").setParentObject(&novel, nullptr);
    KelData untouched(5L);
    KelProbeObject* source = nullptr;
    missing.getMemberData(untouched, source);
    EXPECT_EQ(longOf(untouched), 5L);
    EXPECT_EQ(missing.access(), kelReadOnlyAccess);
    EXPECT_FALSE(missing.canBeProbed());
    std::vector<std::string> log;
    Listener listener("none", log);
    EXPECT_EQ(missing.addMemberProbe(Listener::callback(), &listener, 0x7FFF), -1);
}

TEST(KelPropertyElement, KeepsTheFirstValueReadUntilAPropertyTableGivesAnother)
{
    SampleBook book;
    KelPropertyElement element;
    named(element, "Caption").setParentObject(&book, nullptr);
    KelData value;
    KelProbeObject* source = nullptr;
    element.getMemberData(value, source);
    EXPECT_EQ(text(KelAtom(value)), "Book");
    {
        ClassPropertyScope renamed("SampleBook", "Caption", KelData(KelAtom("Tome")));
        element.getMemberData(value, source);
        EXPECT_EQ(text(KelAtom(value)), "Book") << "kept";
    }

    KelTable sheet;
    sheet.set(KelAtom("Caption"), KelData(KelAtom("Edited")));
    element.setPropertyTable(&sheet);
    element.getMemberData(value, source);
    EXPECT_EQ(text(KelAtom(value)), "Edited");

    KelPropertyElement ofMember;
    named(ofMember, "Caption", { "Caption" }).fDeclarator = "fTitle";
    ofMember.setParentObject(&book, nullptr);
    ofMember.setPropertyTable(&sheet);
    ofMember.getMemberData(value, source);
    EXPECT_EQ(text(KelAtom(value)), "Title") << "a member's property is not replaced by the sheet";

    // A read that finds nothing keeps nothing: the caller's value is not
    // taken for the property.
    KelPropertyElement later;
    named(later, "Tooltip").setParentObject(&book, nullptr);
    KelData callers(7L);
    later.getMemberData(callers, source);
    ClassPropertyScope added("SampleBook", "Tooltip", KelData(KelAtom("Read me")));
    KelData read;
    later.getMemberData(read, source);
    EXPECT_EQ(text(KelAtom(read)), "Read me");
    EXPECT_EQ(text(later.getInfoString()), "\"Tooltip\" ");
}

// --- data elements

TEST(KelDataElement, HoldsItsValueAndTellsNobody)
{
    KelDataElement element(KelData(42L));
    std::vector<std::string> log;
    Listener listener("element", log);
    listener.listenTo(element);
    KelData value;
    KelProbeObject* source = &element;
    element.getMemberData(value, source);
    EXPECT_EQ(longOf(value), 42L);
    EXPECT_EQ(source, nullptr);
    element.setMemberData(KelData(7L), nullptr);
    element.getMemberData(value, source);
    EXPECT_EQ(longOf(value), 7L);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(element.matchPointer(KelAtom("KelObject")));
    EXPECT_EQ(element.getElementType(), kelPlainElementType);
    listener.forget();
}

// A table in the value is the element's own: a copy that shared it would
// free it under its source when it goes.
TEST(KelDataElement, CopiesHoldTablesOfTheirOwn)
{
    KelTable given;
    given.set(KelAtom("Title"), KelData(KelString("Emma")));
    KelDataElement source { KelData(&given) };
    auto tableOf = [](KelDataElement& element) {
        KelData value;
        KelProbeObject* from = nullptr;
        element.getMemberData(value, from);
        return static_cast<KelTable*>(value);
    };
    ASSERT_NE(tableOf(source), nullptr);
    EXPECT_NE(tableOf(source), &given);
    {
        KelDataElement copy(source);
        KelDataElement assigned { KelData(1L) };
        assigned = source;
        EXPECT_NE(tableOf(copy), tableOf(source));
        EXPECT_NE(tableOf(assigned), tableOf(source));
    }
    EXPECT_EQ(textOf(tableOf(source)->get(KelAtom("Title"))), "Emma");
}

// --- lists

namespace {

// An element that answers a probe ID of its choosing and records what it is
// asked to remove.
class SpyElement : public KelTypeElement {
public:
    SpyElement(long answer, std::vector<long>& removed) : fAnswer(answer), fRemoved(&removed) { }

    long addMemberProbe(KelProbeCallback, KelProbeObject*, unsigned short) override { return fAnswer; }
    void removeMemberProbe(long probeId) override { fRemoved->push_back(probeId); }

    long fAnswer;
    std::vector<long>* fRemoved;
};

KelFieldElement* newField(const char* name)
{
    auto* element = static_cast<KelFieldElement*>(KelProbeObject::createFromName(KelAtom("KelFieldElement"), nullptr));
    element->fName = name;
    return element;
}

} // namespace

TEST(KelTypeElementList, ProbesEveryElementAndGivesEachItsOwnProbeBack)
{
    std::vector<long> removed;
    SpyElement first(11, removed);
    SpyElement second(-1, removed);
    SampleBook book;
    KelTypeElementList list;
    list.pushElement(&first);
    list.pushElement(newField("fPages"));
    list.pushElement(&second);
    list.setParentObject(&book, nullptr);
    EXPECT_EQ(list.getParentObject(), nullptr) << "the list itself stays unbound";
    EXPECT_EQ(list.getElement(1)->getParentObject(), &book);

    std::vector<std::string> log;
    Listener listener("pages", log);
    EXPECT_EQ(list.addMemberProbe(Listener::callback(), &listener, 0x7FFF), 0);
    EXPECT_TRUE(book.fPages.hasProbes());
    list.removeMemberProbe(12345);
    EXPECT_EQ(removed, (std::vector<long> { 11, -1 }));
    EXPECT_FALSE(book.fPages.hasProbes());
    list.removeMemberProbe(0);
    EXPECT_EQ(removed.size(), 2u) << "the IDs were given back once";
}

TEST(KelTypeElementList, ReadsWritesAndFindsOneElement)
{
    SampleBook book;
    book.fPages = 3L;
    KelTypeElementList list;
    list.pushElement(newField("fTitle"));
    KelFieldElement* pages = newField("fPages");
    pages->fDeclarator = "SampleBook";
    KelAtom shelf("fShelf");
    KelAtom count("fCount");
    pages->appendPath(shelf);
    pages->appendPath(count);
    list.pushElement(pages);
    auto* typeOnly = new KelTypeElement();
    typeOnly->fTypeName = "Customer";
    list.pushElement(typeOnly);
    list.pushElement(new KelFunctionElement());

    EXPECT_EQ(list.findElement(KelAtom("fPages")), 1);
    EXPECT_EQ(list.findElement(KelAtom("Customer")), 2) << "a nameless element is found by its type";
    EXPECT_EQ(list.findElement(KelAtom("nothing")), -1);
    EXPECT_EQ(list.findElement(kelFunctionElementType), 3);
    EXPECT_EQ(list.findElement(kelPropertyElementType), -1);
    KelObjectPath path;
    path.addPathElement(shelf);
    path.addPathElement(count);
    EXPECT_EQ(list.findElement(pages->fDeclarator, path), 1);
    path.addPathElement(count);
    EXPECT_EQ(list.findElement(pages->fDeclarator, path), -1);
    EXPECT_EQ(list.findElement(pages, nullptr), 1);
    EXPECT_EQ(text(list.getElementName()), "Multiple Selection");
    EXPECT_EQ(list.getElementType(), kelListElementType);

    KelFieldElement* plainPages = newField("fPages");
    list.setElement(1, plainPages);
    list.setParentObject(&book, nullptr);
    KelData value;
    KelProbeObject* source = nullptr;
    list.getMemberData(value, 1, source);
    EXPECT_EQ(longOf(value), 3L);
    EXPECT_EQ(source, &book.fPages);
    list.setMemberData(KelData(8L), 1, nullptr);
    EXPECT_EQ(static_cast<long>(book.fPages), 8L);
    EXPECT_EQ(list.access(1), kelReadWriteAccess);
    EXPECT_TRUE(list.canBeProbed(1));
    EXPECT_EQ(list.access(9), kelNoAccess);
    KelData untouched(1L);
    list.getMemberData(untouched, 9, source);
    EXPECT_EQ(longOf(untouched), 1L);

    KelObjectDataArray out;
    list.getElementList(out);
    EXPECT_EQ(out.length(), 4);
    list.deleteElement(0);
    EXPECT_EQ(list.getLength(), 3);
    EXPECT_EQ(list.getElement(0), plainPages);
}

TEST(KelTypeElementList, InfoStringPutsACommaBeforeEveryElement)
{
    KelTypeElementList list;
    for (const char* name : { "fTitle", "fPages" }) {
        KelFieldElement* field = newField(name);
        field->fTypeName = "long";
        field->fDeclarator = "SampleBook";
        list.pushElement(field);
    }
    EXPECT_EQ(text(list.getInfoString()), ",long SampleBook::fTitle;,long SampleBook::fPages;");
}

// A copied list must own elements of its own: a copy that shared them would
// release its source's elements when it dies.
// An element whose copy is some other kind of object.
class CopiesAsRecord : public KelDataElement {
public:
    KelProbeObject* copy() const override { return new SampleRecord(); }
};

TEST(KelTypeElementList, ACopyThatIsNoTypeElementReadsAsNoElementAndIsReleased)
{
    KelTypeElementList source;
    source.pushElement(new CopiesAsRecord());
    source.pushElement(newField("fTitle"));
    const int destroyedBefore = SampleRecord::fDestroyed;
    {
        KelTypeElementList copy(source);
        ASSERT_EQ(copy.getLength(), 2);
        EXPECT_EQ(copy.getElement(0), nullptr);
        ASSERT_NE(copy.getElement(1), nullptr);
        EXPECT_EQ(text(copy.getElement(1)->fName.getAtom()), "fTitle");
    }
    EXPECT_EQ(SampleRecord::fDestroyed, destroyedBefore + 1) << "the stray copy is not leaked";
}

TEST(KelTypeElementList, CopiesHoldCopiesOfTheElements)
{
    const int destroyedBefore = SampleRecord::fDestroyed;
    KelTypeElementList source;
    source.pushElement(newField("fTitle"));
    source.pushElement(new KelDataElement(KelData(KelString("kept"))));
    KelTypeElement* firstOfSource = source.getElement(0);
    {
        KelTypeElementList copy(source);
        ASSERT_EQ(copy.getLength(), 2);
        EXPECT_NE(copy.getElement(0), firstOfSource);
        EXPECT_EQ(text(copy.getElement(0)->fName.getAtom()), "fTitle");
        EXPECT_NE(dynamic_cast<KelDataElement*>(copy.getElement(1)), nullptr) << "each copy of its own class";
    }
    EXPECT_EQ(text(source.getElement(0)->fName.getAtom()), "fTitle");

    SampleBook book;
    KelTypeElementList assigned;
    assigned.pushElement(newField("fPages"));
    assigned.setParentObject(&book, nullptr);
    std::vector<std::string> log;
    Listener listener("pages", log);
    assigned.addMemberProbe(Listener::callback(), &listener, 0x7FFF);
    ASSERT_TRUE(book.fPages.hasProbes());
    assigned = source;
    EXPECT_FALSE(book.fPages.hasProbes()) << "the replaced elements' probes go with them";
    ASSERT_EQ(assigned.getLength(), 2);
    EXPECT_NE(assigned.getElement(0), firstOfSource);
    assigned.removeMemberProbe(0);
    {
        KelTypeElementList gone(source);
        gone = source;
    }
    KelData value;
    KelProbeObject* from = nullptr;
    source.getElement(1)->getMemberData(value, from);
    EXPECT_EQ(textOf(value), "kept");
    EXPECT_EQ(SampleRecord::fDestroyed, destroyedBefore);
}

TEST(KelTypeElementList, IsMadeFromTheElementsOfAnArray)
{
    SampleRecord notAnElement;
    KelObjectDataArray array;
    array.addData(KelData(static_cast<const KelProbeObject*>(newField("fTitle"))));
    array.addData(KelData(static_cast<const KelProbeObject*>(&notAnElement)));
    array.addData(KelData(static_cast<const KelProbeObject*>(newField("fPages"))));
    KelTypeElementList list(array);
    ASSERT_EQ(list.getLength(), 2);
    EXPECT_EQ(text(list.getElement(1)->fName.getAtom()), "fPages");
}

// --- member candidates

TEST(KelFieldCandidate, ArraysAndEnumerationsFromTypeNames)
{
    struct Case {
        const char* type;
        bool array;
        const char* fromNames;
    };
    const Case cases[] = {
        { "KelArray<KelString>", true, "KelArray<KelString>" },
        { "KelPrimitiveArray<long>", true, "KelPrimitiveArray<long>" },
        { "KelString", false, "KelString" },
        { "KelEnumT<KelAlignment>", false, "KelAlignment" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        KelFieldCandidate named(KelAtom("member"), KelAtom(c.type));
        EXPECT_EQ(named.fIsArray, c.array);
        EXPECT_EQ(text(named.fType), c.fromNames);
        EXPECT_EQ(text(named.fName), "member");
        EXPECT_FALSE(named.fIsPointer);

        KelFieldElement element;
        element.fName = "member";
        element.fTypeName = c.type;
        element.fIsPointer = true;
        KelFieldCandidate fromElement(&element);
        EXPECT_EQ(fromElement.fIsArray, c.array);
        EXPECT_EQ(text(fromElement.fType), c.type) << "an element's type stays as it is";
        EXPECT_TRUE(fromElement.fIsPointer);
    }
    KelFieldElement arrayField;
    arrayField.fTypeName = "KelObjectDataArray";
    EXPECT_TRUE(KelFieldCandidate(&arrayField).fIsArray) << "a field element of an array";

    KelFieldCandidateList list;
    KelFieldCandidate entry;
    list.addCandidate(&entry);
    EXPECT_EQ(list.getLength(), 0);
    EXPECT_EQ(text(list.getClassName()), "KelFieldCandidateList");
    EXPECT_EQ(text(KelFunctionCandidate().getClassName()), "KelFunctionCandidate");
}

// --- proxy paths

namespace {

class RecordingView : public KelRemoteView {
public:
    void subMemberChanged(KelProxyObjectPath* path, KelProbeObject* object) override
    {
        fCalls.push_back({ path, object });
    }

    std::vector<std::pair<KelProxyObjectPath*, KelProbeObject*>> fCalls;
};

} // namespace

TEST(KelProxyObjectPath, TheTopClassComesFromTheObjectOrTheMetaObject)
{
    KelMetaObject* records = KelMetaObject::getMetaObject(KelAtom("SampleRecord"), true);
    SampleBook book;
    KelObject plain;
    struct Case {
        KelProbeObject* object;
        KelMetaObject* meta;
        const char* top;
    };
    const Case cases[] = {
        { &book, records, "SampleBook" },
        { &plain, records, "SampleRecord" },
        { nullptr, records, "SampleRecord" },
        { &plain, nullptr, "" },
        { nullptr, nullptr, "" },
    };
    for (const Case& c : cases) {
        KelProxyObjectPath path(nullptr, c.object, c.meta, KelObjectPath::kelFieldPath);
        EXPECT_EQ(text(path.getTopObjectClassName()), c.top);
    }
}

TEST(KelProxyObjectPath, ARePointedReferenceTellsTheViewOnce)
{
    SampleRecord first;
    SampleRecord second;
    SampleBook book;
    book.fShelf = &first;
    RecordingView view;
    KelProxyObjectPath path(&view, &book, book.kelGetMetaObject(), KelObjectPath::kelFieldPath);
    path.addPathElement(KelAtom("fShelf"));
    path.addPathElement(KelAtom("fCount"));
    EXPECT_EQ(path.resolveFieldParent(book, 0), &first);
    ASSERT_TRUE(book.fShelf.hasProbes());
    EXPECT_EQ(text(path.getClassName()), "KelProxyObjectPath");

    first.fireProbes();
    book.fShelf = &first;
    EXPECT_TRUE(view.fCalls.empty()) << "a change of the referent, and the same referent again";
    book.fShelf = &second;
    ASSERT_EQ(view.fCalls.size(), 1u);
    EXPECT_EQ(view.fCalls[0].first, &path);
    EXPECT_EQ(view.fCalls[0].second, &book);
    EXPECT_FALSE(book.fShelf.hasProbes());
    book.fShelf = &first;
    EXPECT_EQ(view.fCalls.size(), 1u);

    KelProxyObjectPath copy(path);
    EXPECT_EQ(copy.getRemoteView(), &view);
    EXPECT_EQ(copy.getObject(), &book);
    EXPECT_EQ(text(copy.getInfoString()), "fShelf.fCount");
    KelProxyObject proxy;
    EXPECT_EQ(text(proxy.getClassName()), "KelProxyObject");
}
