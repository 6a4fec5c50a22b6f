// Type elements bound to sample books (fixtures/elements.hpp): field
// elements along paths of references, rebuilt when a reference is
// re-pointed; the probes of the probed path; value objects that copies do
// not share; per-client paths; the type rule and the numeric tests; the name
// texts.
#include "tests/elementtesting.hpp"
#include "tests/fixtures/elements.hpp"
#include "tests/objecttesting.hpp"

#include <client.hpp>
#include <fieldel.hpp>
#include <funcel.hpp>
#include <kelnum.hpp>
#include <typeel.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using elementtesting::CountingMapper;
using elementtesting::longOf;
using elementtesting::named;
using elementtesting::text;
using objecttesting::Listener;

// The book's shelf is a reference to a record: book.fShelf.fCount.
TEST(KelFieldElement, AFieldAlongAReferenceFollowsItWhenItIsRePointed)
{
    // The counts 3 and 8 tell the two records apart, so a read shows which one the element is
    // bound to.
    SampleRecord first;
    SampleRecord second;
    first.fCount = 3L;
    second.fCount = 8L;
    SampleBook book;
    book.fShelf = &first;

    KelFieldElement element;
    named(element, "fCount", { "fShelf", "fCount" });
    CountingMapper mapper;
    // The mapper must have the element before the book is inserted, because inserting the book is
    // what binds the element to it.
    mapper.setTypeElement(&element, nullptr);
    mapper.insertLeftHandSide(&book);

    ASSERT_EQ(element.getParentObject(), &first);
    EXPECT_EQ(element.getFieldIndex(), first.getIndexFromFieldName(KelAtom("fCount")));
    // False because fCount was found: the element stands for that field and not for its holder as
    // a whole.
    EXPECT_FALSE(element.getIsParentObject());
    KelData value;
    KelProbeObject* source = nullptr;
    element.getMemberData(value, source);
    EXPECT_EQ(longOf(value), 3L);
    EXPECT_EQ(source, &first.fCount);
    // One write checks two things: the value reaches the bound record, and the mapper's probe on
    // the field hears it once.
    element.setMemberData(KelData(5L), nullptr);
    EXPECT_EQ(static_cast<long>(first.fCount), 5L);
    EXPECT_EQ(mapper.fLeftChanges, 1) << "the member probe is the field's";

    // The path has a probe on the reference itself. Re-pointing it makes the mapper rebuild, which
    // binds the element to the second record and moves the field probe there.
    book.fShelf = &second;
    EXPECT_EQ(mapper.fRebuilds, 1);
    EXPECT_EQ(element.getParentObject(), &second) << "rebound";
    element.getMemberData(value, source);
    EXPECT_EQ(longOf(value), 8L);
    // The old record changes while its probe should be gone, so the count stays at 1; the same
    // kind of change in the new record then brings it to 2.
    first.fCount = 1L;
    EXPECT_EQ(mapper.fLeftChanges, 1) << "the old holder is no longer probed";
    second.fCount = 9L;
    EXPECT_EQ(mapper.fLeftChanges, 2);

    // The reference is set to the record it already has, so there must be neither a rebuild nor a
    // change, though the probe on it stays.
    book.fShelf = &second;
    EXPECT_EQ(mapper.fRebuilds, 1) << "the same target again";
    EXPECT_EQ(mapper.fLeftChanges, 2);
    EXPECT_EQ(book.fShelf.getProbeID(0) != -1, true) << "the path still watches the reference";

    // Taking the book out must also take the probe off the reference, or the assignment below
    // would cause another rebuild.
    mapper.removeLeftHandSide(&book);
    EXPECT_FALSE(book.fShelf.hasProbes());
    book.fShelf = &first;
    EXPECT_EQ(mapper.fRebuilds, 1);
}

TEST(KelFieldElement, BindsTheFieldTheHolderOrNothing)
{
    SampleRecord record;
    SampleBook book;
    book.fPages = 12L;
    book.fShelf = &record;
    // `holder` is the object the element must bind to. `standsForHolder` is true when no field was
    // found in it, so that the element means the holder as a whole.
    struct Case {
        const char* name;
        std::vector<const char*> links;
        KelProbeObject* holder;
        bool standsForHolder;
    };
    // The last two cases fail at different depths. For fGhost.fCount the first link is not found,
    // so there is no holder. For fPages.fCount the walk reaches fPages, which has no fCount, so
    // fPages itself becomes the holder.
    const Case cases[] = {
        { "fPages", {}, &book, false },
        { "fGhost", {}, &book, true },
        { "fCount", { "fShelf", "fCount" }, &record, false },
        { "fShelf", { "fShelf" }, &book, false },
        { "fCount", { "fGhost", "fCount" }, nullptr, true },
        { "fCount", { "fPages", "fCount" }, &book.fPages, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(c.links.size()) + " links");
        KelFieldElement element;
        element.fName = c.name;
        for (const char* link : c.links) {
            KelAtom atom(link);
            element.appendPath(atom);
        }
        element.setParentObject(&book, nullptr);
        EXPECT_EQ(element.getParentObject(), c.holder);
        EXPECT_EQ(element.getIsParentObject(), c.standsForHolder);

        std::vector<std::string> log;
        Listener listener("heard", log);
        const long probe = element.addMemberProbe(Listener::callback(), &listener, 0x7FFF);
        // Both are preset to something recognisable, because an unbound read treats them
        // differently: the value stays 77 while the source is cleared to null.
        KelData value(77L);
        KelProbeObject* source = &book;
        element.getMemberData(value, source);
        // Without a holder a probe cannot be added, and writing and firing must do nothing; the
        // book's 12 pages at the end of the test confirm that nothing was written.
        if (!c.holder) {
            EXPECT_EQ(probe, -1);
            EXPECT_EQ(longOf(value), 77L) << "nothing read";
            EXPECT_EQ(source, nullptr);
            element.setMemberData(KelData(1L), nullptr);
            element.fireMemberProbe();
        } else if (c.standsForHolder) {
            // Where no field was found, reading gives the same as asking the holder for its whole
            // value, and the probe sits on the holder and not on one of its fields.
            KelData whole;
            c.holder->getKelData(whole);
            EXPECT_EQ(value, whole) << "the holder's whole value";
            EXPECT_EQ(probe, c.holder->getProbeID(0)) << "the holder's own probe";
        } else {
            // A found field is probed through its holder, under the field's index.
            EXPECT_EQ(probe, static_cast<KelObject*>(c.holder)->getProbeID(element.getFieldIndex()));
        }
        // Also reached with -1 from the unbound case, which must be accepted.
        element.removeMemberProbe(probe);
        EXPECT_FALSE(c.holder && c.holder->hasProbes());
    }
    EXPECT_EQ(static_cast<long>(book.fPages), 12L);
}

// A field element bound again reads, writes and fires the holder it is
// bound to now, of whatever class, and an unbound one reaches none.
TEST(KelFieldElement, BoundAgainItReadsWritesAndFiresTheNewHolder)
{
    SampleBook book;
    book.fPages = 12L;
    SampleNovel novel;
    novel.fPages = 30L;
    KelFieldElement element;
    element.fName = "fPages";
    KelAtom link("fPages");
    element.appendPath(link);
    // The value starts at -1, so the result -1 means that the element read nothing.
    const auto pages = [&element] {
        KelData value(-1L);
        KelProbeObject* source = nullptr;
        element.getMemberData(value, source);
        return longOf(value);
    };
    element.setParentObject(&book, nullptr);
    EXPECT_EQ(pages(), 12L);
    // Bound to the novel without being unbound from the book first. Reading, writing and firing
    // must all leave the book behind.
    element.setParentObject(&novel, nullptr);
    EXPECT_EQ(pages(), 30L);
    element.setMemberData(KelData(31L), nullptr);
    EXPECT_EQ(static_cast<long>(novel.fPages), 31L);
    EXPECT_EQ(static_cast<long>(book.fPages), 12L);
    std::vector<std::string> log;
    Listener listener("heard", log);
    // The listener is put on the book, but the index is the one the element has from the novel, so
    // the check relies on fPages having the same index in both classes.
    const long probe = book.addFieldProbe(element.getFieldIndex(), Listener::callback(), &listener, 0x7FFF);
    element.fireMemberProbe();
    EXPECT_TRUE(log.empty()) << "the first holder is not fired";
    // Must come before the element is unbound, because the index is read from the element and has
    // to be the one used when the probe was added.
    book.removeFieldProbe(element.getFieldIndex(), probe);
    element.setParentObject(nullptr, nullptr);
    EXPECT_EQ(pages(), -1L) << "nothing read";
    element.setParentObject(&book, nullptr);
    EXPECT_EQ(pages(), 12L);
}

TEST(KelFieldElement, InfoStringPutsTheStarBeforeTheName)
{
    // Without the pointer flag the declarator is followed directly by the name; with it the star
    // goes between them, as in the C++ type of a pointer to a member.
    KelFieldElement plain;
    plain.fTypeName = "KelString";
    plain.fDeclarator = "Customer";
    plain.fName = "name";
    EXPECT_EQ(text(plain.getInfoString()), "KelString Customer::name;");
    KelFieldElement pointer;
    pointer.fTypeName = "Customer";
    pointer.fDeclarator = "Order";
    pointer.fName = "customer";
    pointer.fIsPointer = true;
    EXPECT_EQ(text(pointer.getInfoString()), "Customer Order::*customer;");
}

namespace {

// A value object that counts its deaths.
class CountedValue : public KelNum<long> {
public:
    explicit CountedValue(long value) { *this = value; }
    ~CountedValue() override { ++fDestroyed; }
    // Needed because the class's own copy assignment hides the operators of KelNum, and the
    // explicit constructor cannot step in. It passes the value on to KelNum, which stores it and
    // fires the probes.
    CountedValue& operator=(long value)
    {
        KelNum<long>::operator=(value);
        return *this;
    }

    // Shared by all instances, so a test that counts deaths has to set it to 0 first.
    static int fDestroyed;
};

int CountedValue::fDestroyed = 0;

} // namespace

TEST(KelFieldElement, AValueObjectTakesReadsWritesAndProbesAndIsNeverShared)
{
    CountedValue::fDestroyed = 0;
    SampleBook book;
    book.fPages = 5L;
    KelFieldElement source;
    // The element is bound before it gets the value object, since binding deletes a value object,
    // as the end of this test shows.
    named(source, "fPages").setParentObject(&book, nullptr);
    // The element owns the value from the next line on. This pointer is good until the element is
    // bound again.
    auto* value = new CountedValue(40L);
    source.setValueObject(value);

    KelData read;
    KelProbeObject* from = nullptr;
    source.getMemberData(read, from);
    EXPECT_EQ(longOf(read), 40L);
    // While there is a value object, it takes the write; the book's 5 pages must not change.
    source.setMemberData(KelData(41L), nullptr);
    EXPECT_EQ(static_cast<long>(*value), 41L);
    EXPECT_EQ(static_cast<long>(book.fPages), 5L);
    std::vector<std::string> log;
    Listener listener("value", log);
    const long probe = source.addMemberProbe(Listener::callback(), &listener, 0x7FFF);
    *value = 42L;
    EXPECT_EQ(log.size(), 1u);
    source.removeMemberProbe(probe);

    {
        // The copies live in a block so that they are destroyed while the source is still in use.
        // Had one of them shared the source's value, it would have deleted it at the closing
        // brace.
        KelFieldElement copy(source);
        EXPECT_EQ(copy.getValueObject(), nullptr) << "a copy starts without one";
        KelFieldElement assigned;
        // The target gets a value of its own, so the assignment has one to delete: the count goes
        // from 0 to 1.
        assigned.setValueObject(new CountedValue(1L));
        assigned = source;
        EXPECT_EQ(CountedValue::fDestroyed, 1) << "the target's own goes";
        EXPECT_EQ(assigned.getValueObject(), nullptr);
    }
    EXPECT_EQ(CountedValue::fDestroyed, 1) << "neither copy deleted the source's";
    source.getMemberData(read, from);
    EXPECT_EQ(longOf(read), 42L);

    // Binding drops the value object, even though the holder is the same book as before. The count
    // goes from 1 to 2 and reads come from the book again.
    source.setParentObject(&book, nullptr);
    EXPECT_EQ(CountedValue::fDestroyed, 2) << "binding deletes it";
    source.getMemberData(read, from);
    EXPECT_EQ(longOf(read), 5L);
}

TEST(KelProbedObjectPath, ItsProbesGoWithTheElementAndWithAnAssignedPath)
{
    SampleRecord record;
    SampleBook book;
    book.fShelf = &record;
    CountingMapper mapper;
    {
        KelFieldElement element;
        named(element, "fCount", { "fShelf", "fCount" }).setParentObject(&book, &mapper);
        // Two links but one probe: the path watches the reference fShelf, whose re-pointing
        // changes the holder. The last link, the field, is not in this list.
        ASSERT_EQ(element.getObjectPath().getProbeListSize(), 1);
        EXPECT_EQ(element.getObjectPath().getProbeListItem(0).fObject, &book.fShelf);
        // The entry keeps both the reference and the record it led to.
        EXPECT_EQ(element.getObjectPath().getProbeListItem(0).fRefObject, &record);
        EXPECT_TRUE(book.fShelf.hasProbes());

        // This element is not bound, so the assignment brings a path without probes, and the
        // target must end up unbound as well.
        KelFieldElement other;
        named(other, "fTitle", { "fShelf", "fTitle" });
        element = other;
        EXPECT_FALSE(book.fShelf.hasProbes()) << "an assigned path takes its probes off";
        EXPECT_EQ(element.getParentObject(), nullptr);
        EXPECT_EQ(text(element.getObjectPath().getInfoString()), "fShelf.fTitle");
        // The path knows the element it belongs to. Assignment copies the links but must not make
        // the path point to `other`, which has a life of its own.
        EXPECT_EQ(element.getObjectPath().getTypeElement(), &element) << "the element stays the owner";

        // Binding again puts a probe on the reference, so that the element's destructor has one to
        // take off.
        element.setParentObject(&book, &mapper);
        EXPECT_TRUE(book.fShelf.hasProbes());
    }
    EXPECT_FALSE(book.fShelf.hasProbes()) << "an element takes its path's probes with it";
    SampleRecord another;
    // The element is gone but the mapper still lives, so a probe left on the reference would show
    // up as a rebuild here.
    book.fShelf = &another;
    EXPECT_EQ(mapper.fRebuilds, 0);
}

TEST(KelFieldElement, APerClientMemberOnThePathBindsTheHolderOfEveryClient)
{
    SampleRecord mine;
    SampleRecord theirs;
    SampleRecord others;
    mine.fCount = 4L;
    SampleBook book;
    KelClient client(1);
    KelClient second(2);
    KelClient third(3);
    // This client gets no value, so there are four clients but three holders.
    KelClient withoutValue(4);
    book.fReader.setValue(&mine, &client);
    book.fReader.setValue(&theirs, &second);
    book.fReader.setValue(&others, &third);

    KelFieldElement element;
    named(element, "fCount", { "fReader", "fCount" }).setParentObject(&book, nullptr);
    // No single record can be the holder, so this stays null and the records are listed in
    // getParentObjList() instead. Code that takes a null parent for an unbound element would be
    // wrong here.
    EXPECT_EQ(element.getParentObject(), nullptr);
    EXPECT_FALSE(element.getObjectPath().hasNSMember()) << "reset after binding";
    // The loop below dereferences the list, so the test must end here if there is none.
    ASSERT_NE(element.getParentObjList(), nullptr);
    std::vector<KelProbeObject*> holders;
    for (const KelPathStruct& entry : *element.getParentObjList())
        holders.push_back(entry.fRefObject);
    EXPECT_EQ(holders, (std::vector<KelProbeObject*> { &mine, &theirs, &others })) << "in list order";
    EXPECT_EQ(element.getFieldIndex(), mine.getIndexFromFieldName(KelAtom("fCount"))) << "the holder found decides";

    std::vector<std::string> log;
    Listener listener("client", log);
    // The probes go on the field of each holder. One number cannot stand for all of them, so the
    // result is -1 although adding worked; the same -1 handed to removeMemberProbe takes them all
    // off.
    EXPECT_EQ(element.addMemberProbe(Listener::callback(), &listener, 0x7FFF), -1);
    for (SampleRecord* holder : { &mine, &theirs, &others })
        EXPECT_TRUE(holder->fCount.hasProbes());
    element.removeMemberProbe(-1);
    for (SampleRecord* holder : { &mine, &theirs, &others })
        EXPECT_FALSE(holder->fCount.hasProbes());

    KelData value(0L);
    KelProbeObject* source = nullptr;
    element.getMemberData(value, source);
    EXPECT_EQ(longOf(value), 0L) << "no current client, no value";
    {
        // Reading picks the holder of whichever client is current, so the same element gives 4
        // here and gave nothing just before.
        KelCurrentClientSwitch current(&client);
        element.getMemberData(value, source);
        EXPECT_EQ(longOf(value), 4L) << "the current client's holder";
        EXPECT_EQ(source, &mine.fCount);
        EXPECT_EQ(element.getRealObject(), &mine.fCount);
        // Writing does not follow the current client as reading does: with a list of holders, the
        // 9 is dropped and the count stays 4.
        element.setMemberData(KelData(9L), nullptr);
        EXPECT_EQ(static_cast<long>(mine.fCount), 4L) << "only a single holder is written";
    }
}

TEST(KelFieldElement, MatchesArraysByTheirElementsAndPointersBySubclass)
{
    KelFieldElement chapters;
    named(chapters, "fChapters").fTypeName = "KelObjectDataArray";
    chapters.fDeclarator = "SampleBook";
    EXPECT_TRUE(chapters.isArray());
    // The type name KelObjectDataArray does not say what the array holds, so the answer has to
    // come from the fChapters member of SampleBook.
    EXPECT_EQ(text(chapters.getArrayElementType()), "SampleRecord");
    KelFieldElement shelf;
    named(shelf, "fShelf").fTypeName = "SampleRecord";
    shelf.fDeclarator = "SampleBook";
    EXPECT_FALSE(shelf.isArray());
    EXPECT_EQ(shelf.getArrayElementType(), KEL_NIL_ATOM);
    struct Case {
        KelFieldElement* field;
        bool pointer;
        const char* offered;
        bool matches;
    };
    // A field that is no pointer needs the same class, so SampleRecord is refused a SampleLedger.
    // The same field as a pointer accepts the ledger as a subclass, but still not the unrelated
    // SampleBook. For the array it is the element class that counts.
    const Case cases[] = {
        { &chapters, false, "KelArray<SampleRecord>", true },
        { &chapters, false, "KelArray<SampleLedger>", false },
        { &chapters, false, "KelPrimitiveArray<long>", false },
        { &shelf, false, "SampleRecord", true },
        { &shelf, false, "SampleLedger", false },
        { &shelf, true, "SampleLedger", true },
        { &shelf, true, "SampleBook", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offered);
        // Set for each case, because the cases share the two elements and the flag of the case
        // before would otherwise stay.
        c.field->fIsPointer = c.pointer;
        KelAtom offered(c.offered);
        EXPECT_EQ(c.field->match(offered), c.matches);
    }
    KelFieldElement rep;
    rep.fTypeName = "SampleRep";
    KelAtom sameEnumeration("SampleRep");
    EXPECT_TRUE(rep.match(sameEnumeration));
    EXPECT_TRUE(rep.matchEnumeration(KelAtom("SampleRep"), KelAtom("SampleRep")));
    // matchEnumeration is stricter than matchType, which accepts SampleRep and int as a pair in a
    // test below.
    EXPECT_FALSE(rep.matchEnumeration(KelAtom("SampleRep"), KelAtom("int")));
}

TEST(KelTypeElement, UnbindingKeepsOnlyAPrimitiveHolderAndAlwaysTheMapper)
{
    CountingMapper mapper;
    KelNum<long> number;
    SampleBook book;
    struct Case {
        KelProbeObject* holder;
        KelProbeObject* after;
    };
    // Unbinding leaves the number in place, while the book gives way to null.
    const Case cases[] = { { &number, &number }, { &book, nullptr } };
    for (const Case& c : cases) {
        KelTypeElement element;
        element.setParentObject(c.holder, nullptr);
        // The mapper arrives together with the null holder, and it must be taken over even though
        // the number is kept.
        element.setParentObject(nullptr, &mapper);
        EXPECT_EQ(element.getParentObject(), c.after);
        EXPECT_EQ(element.getMapper(), &mapper);
    }
}

TEST(KelTypeElement, MatchTypeAndTheNumericTests)
{
    struct Match {
        const char* a;
        const char* b;
        bool matches;
    };
    // Matching goes well beyond equal names: any kind of number goes with another, an enumeration
    // goes with int, and KelData goes with a class. KelNum<long> even matches KelString, whereas
    // SampleRecord does not.
    const Match matches[] = {
        { "KelString", "KelFilePath", true },  { "KelFilePath", "KelString", true },
        { "bool", "KelBoolean", true },        { "KelNum<bool>", "bool", true },
        { "KelData", "SampleRecord", true },   { "SampleRecord", "KelDataObject", true },
        { "KelNum<int>", "int", true },        { "KelNum<long>", "short", true },
        { "SampleRecord", "SampleRecord", true }, { "SampleRecord", "SampleLedger", false },
        { "long", "SampleRecord", false },     { "KelNum<long>", "KelString", true },
        { "SampleRep", "int", true },          { "SampleRecord", "KelString", false },
    };
    for (const Match& m : matches)
        EXPECT_EQ(KelTypeElement::matchType(KelAtom(m.a), KelAtom(m.b)), m.matches) << m.a << " / " << m.b;

    struct Numeric {
        const char* type;
        bool numeric;
        bool integer;
        bool floating;
        bool boolean;
    };
    // The four answers are separate and do not follow from each other. bool is numeric but not an
    // integer, KelBoolean is boolean but not numeric, and the enumeration SampleRep is numeric but
    // neither integer nor floating.
    const Numeric numerics[] = {
        { "bool", true, false, false, true },          { "KelBoolean", false, false, false, true },
        { "SampleRep", true, false, false, false },    { "float", true, false, true, false },
        { "KelNum<double>", true, false, true, false }, { "unsigned long", true, true, false, false },
        { "char", true, true, false, false },          { "KelString", false, false, false, false },
    };
    for (const Numeric& n : numerics) {
        SCOPED_TRACE(n.type);
        const KelAtom type(n.type);
        EXPECT_EQ(kelIsNumeric(type), n.numeric);
        EXPECT_EQ(kelIsIntegerNumeric(type), n.integer);
        EXPECT_EQ(kelIsFloatNumeric(type), n.floating);
        EXPECT_EQ(kelIsBooleanType(type), n.boolean);
    }
    EXPECT_TRUE(kelIsMapperPrimitiveType(KelAtom("KelSignal")));
    EXPECT_TRUE(kelIsMapperPrimitiveType(KelAtom("KelNum<long>")));
    EXPECT_FALSE(kelIsMapperPrimitiveType(KelAtom("SampleRecord")));
}

TEST(KelTypeElement, NameTexts)
{
    // `field` chooses between a field and a function element. A null name or declarator is not set
    // at all, so the element keeps its default.
    struct Case {
        bool field;
        const char* name;
        const char* type;
        const char* declarator;
        std::vector<const char*> links;
        const char* elementName;
        const char* prettyName;
    };
    // An element without a name is shown by its type. One without a declarator is called a class
    // in the pretty text, even when it is a field element with a path. A path of two links
    // replaces the name, joined with " . " in the element name and with "." in the pretty one.
    const Case cases[] = {
        { true, "title", "KelString", "Book", {}, "title", "Book::title (KelString)" },
        { false, "total", "KelFunction", "Order", {}, "total", "Order::total (Function)" },
        { false, "Customer", "Customer", nullptr, {}, "Customer", "Customer (Class)" },
        { false, nullptr, "KelString", nullptr, {}, "KelString", "KelString (Class)" },
        { true, "customer", "Customer", nullptr, { "order", "customer" }, "order . customer",
          "order.customer (Class)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prettyName);
        KelFieldElement field;
        KelFunctionElement function;
        // Both elements are made, and the reference picks the one under test. The cast gives the
        // two branches the base class as their common type, so no copy is made and the calls below
        // reach the element itself.
        KelTypeElement& element = c.field ? static_cast<KelTypeElement&>(field) : function;
        if (c.name)
            element.fName = c.name;
        element.fTypeName = c.type;
        if (c.declarator)
            element.fDeclarator = c.declarator;
        for (const char* link : c.links) {
            KelAtom atom(link);
            element.appendPath(atom);
        }
        EXPECT_EQ(text(element.getElementName()), c.elementName);
        EXPECT_EQ(text(element.getPrettyName()), c.prettyName);
    }
}
