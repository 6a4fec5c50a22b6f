// The stored forms of every kind of type element: the keys each writes, and
// a trip through a table file of either format, from which an element is
// made again by the class its table names, as mappers recreate their sides.
#include "tests/elementtesting.hpp"
#include "tests/fixtures/elements.hpp"

#include <datael.hpp>
#include <fielddesc.hpp>
#include <fieldel.hpp>
#include <funcel.hpp>
#include <metaobj.hpp>
#include <propel.hpp>
#include <table.hpp>
#include <ttab.hpp>
#include <typeells.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>
#include "tempfolder.hpp"

using elementtesting::named;
using elementtesting::text;

namespace {

// The destructor deletes each path that file() handed out and then the folder. rmdir removes only
// an empty directory, so a file put into the folder without going through file() would leave the
// folder behind.
class TempDir {
public:
    TempDir()
    {
        fPath = testing_support::makeTempFolder("/tmp/objtest-XXXXXX");
    }
    ~TempDir()
    {
        // The files must go before the folder. A path can be listed more than once: the round-trip
        // test asks for "element.bin" once per kind, so the first unlink removes it and the later
        // ones fail, which is ignored.
        for (const std::string& file : fFiles)
            unlink(file.c_str());
        rmdir(fPath.c_str());
    }
    // A copy would delete the folder and its files in its own destructor while the original still
    // uses them.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Notes the path for the clean-up whether or not a file is ever written there. The result is a
    // copy, so a later call that makes the vector grow does not disturb it.
    std::string file(const char* name)
    {
        fFiles.push_back(fPath + "/" + name);
        return fFiles.back();
    }

private:
    std::string fPath;
    std::vector<std::string> fFiles;
};

// The table's text form, which shows every key and value, nested ones too.
std::string dump(KelTable& table)
{
    std::ostringstream out;
    KelTextTabOut writer(false, ' ', 0);
    writer.write(table, out, KelFilePath("dump"));
    return out.str();
}

// Written to a file of the format and read back.
std::unique_ptr<KelTable> throughFile(KelTable& table, KelTableFormat format, TempDir& dir)
{
    // Both names are reused for each kind, so every write replaces what the kind before left.
    // read() is given the path alone and not the format, which it has to find out for itself.
    KelFilePath path(dir.file(format == kelBinaryTableFormat ? "element.bin" : "element.tab").c_str());
    table.write(path, format, false, ' ', 0);
    auto read = std::make_unique<KelTable>();
    read->read(path);
    return read;
}

// Made again as the mappers do: the class the table names, a plain element
// by default.
KelTypeElement* restore(KelTable& table)
{
    // The default matters for plain elements: their stored table has no "Type Name" key, as the
    // first entry of kinds() shows.
    const KelAtom className(table.getOrDefault(KelAtom("Type Name"), KelData(KelAtom("KelTypeElement"))));
    // The cast gives null both when no object was made and when the object is no type element.
    // setProperties is then skipped and the caller gets the null.
    auto* element = dynamic_cast<KelTypeElement*>(KelProbeObject::createFromName(className, nullptr));
    if (element)
        element->setProperties(table, nullptr);
    return element;
}

// One case of the round trip: how to make the element and what its table must look like.
struct Kind {
    const char* what;
    // Each call makes a new element, which the test puts into a KelRef. The return type is the
    // base class, so lambdas that return different element classes fit the same field.
    std::function<KelTypeElement*()> make;
    // The keys the stored table holds, in order.
    std::vector<const char*> keys;
};

std::vector<Kind> kinds()
{
    return {
        { "a plain element with a path",
          [] {
              // A plain element writes no class name. Its path has two links, so it is stored
              // under "Object Path" beside the name.
              auto* element = new KelTypeElement();
              named(*element, "customer", { "order", "customer" }).fTypeName = "Customer";
              element->fDeclarator = "Order";
              return element;
          },
          { "TypeElement Name", "TypeElement Type", "TypeElement Declarator", "Object Path" } },
        { "a field element of a pointer",
          [] {
              // "Is Pointer" is written because the flag is set; the next field element leaves the
              // flag alone, and its table has no such key.
              auto* element = new KelFieldElement();
              named(*element, "fShelf").fTypeName = "SampleRecord";
              element->fIsPointer = true;
              return element;
          },
          { "Type Name", "TypeElement Name", "TypeElement Type", "Is Pointer" } },
        { "a field element of one link",
          [] {
              // The single link equals the name, so no "Object Path" is stored. The test of
              // one-link paths below shows that binding does not suffer from this.
              auto* element = new KelFieldElement();
              named(*element, "fPages", { "fPages" });
              return element;
          },
          { "Type Name", "TypeElement Name" } },
        { "a function element",
          [] {
              auto* element = new KelFunctionElement();
              named(*element, "setTitle").fDeclarator = "SampleBook";
              element->fTypeName = "KelFunction";
              return element;
          },
          { "Type Name", "TypeElement Name", "TypeElement Type", "TypeElement Declarator" } },
        { "a property element",
          [] {
              auto* element = new KelPropertyElement();
              named(*element, "Caption", { "fTitle", "Caption" }).fDeclarator = "fTitle";
              return element;
          },
          { "Type Name", "TypeElement Name", "TypeElement Declarator", "Object Path" } },
        { "a data element of 42", [] { return new KelDataElement(KelData(42L)); }, { "Type Name", "Value" } },
        { "a data element of a text", [] { return new KelDataElement(KelData(KelString("Emma"))); },
          { "Type Name", "Value" } },
        { "a data element of 0", [] { return new KelDataElement(KelData(0)); }, { "Type Name" } },
        { "a list",
          [] {
              // Three children of different classes, one of them a list with a child of its own,
              // so storing and restoring must both recurse. The outer table still has two keys,
              // because the children's tables are nested in the second one's value.
              auto* list = new KelTypeElementList();
              auto* pages = new KelFieldElement();
              named(*pages, "fPages");
              list->pushElement(pages);
              list->pushElement(new KelDataElement(KelData(3L)));
              auto* nested = new KelTypeElementList();
              nested->pushElement(new KelFunctionElement());
              list->pushElement(nested);
              return list;
          },
          { "Type Name", "TypeElementList Children" } },
        { "an empty list", [] { return new KelTypeElementList(); }, { "Type Name", "TypeElementList Children" } },
    };
}

} // namespace

TEST(TypeElementTables, EveryKindStoresItsKeysAndComesBackTheSameThroughEitherFormat)
{
    TempDir dir;
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.what);
        KelRef<KelTypeElement> element(kind.make());
        std::unique_ptr<KelTable> stored(element->getProperties());
        // The keys are gathered by index, so the comparison covers their order and number as well
        // as their names. It also pins what is left out: a data element of 0 writes no "Value",
        // while an empty list still writes its children key.
        std::vector<std::string> keys;
        for (long i = 0; i < stored->getLength(); ++i)
            keys.push_back(stored->getAtomFromIndex(i).str());
        EXPECT_EQ(keys, std::vector<std::string>(kind.keys.begin(), kind.keys.end()));

        for (KelTableFormat format : { kelBinaryTableFormat, kelTextTableFormat }) {
            SCOPED_TRACE(format == kelBinaryTableFormat ? "binary" : "text");
            std::unique_ptr<KelTable> read = throughFile(*stored, format, dir);
            KelRef<KelTypeElement> restored(restore(*read));
            // The check has to end the test on a null, because the next line uses the restored
            // element.
            ASSERT_FALSE(restored.isNull());
            EXPECT_STREQ(restored->getClassName().str(), element->getClassName().str());
            // Storing the restored element once more and comparing the texts covers nested
            // children too. A value left out of the table, such as the 0, must come back as the
            // same default, or the second table would differ.
            std::unique_ptr<KelTable> again(restored->getProperties());
            EXPECT_EQ(dump(*again), dump(*stored));
        }
    }
}

TEST(TypeElementTables, AOneLinkPathIsTheNameAloneAndBindsTheSame)
{
    SampleBook book;
    book.fPages = 6L;
    KelFieldElement element;
    named(element, "fPages", { "fPages" }).setParentObject(&book, nullptr);
    // The stored table holds the name and no path, so the restored element has zero links and must
    // find fPages by its name when it is bound.
    std::unique_ptr<KelTable> stored(element.getProperties());
    KelRef<KelTypeElement> restored(restore(*stored));
    EXPECT_EQ(restored->getObjectPath().getLength(), 0);
    restored->setParentObject(&book, nullptr);
    EXPECT_EQ(restored->getParentObject(), element.getParentObject());
    KelData value;
    KelProbeObject* source = nullptr;
    restored->getMemberData(value, source);
    EXPECT_EQ(static_cast<long>(value), 6L);
}

TEST(TypeElementTables, ListChildrenComeBackAsTheirClassesOrAsPlainElements)
{
    // The table is built by hand because the test needs class names that an element would not
    // store for itself.
    KelTable table;
    table.set(KelAtom("Type Name"), KelData(KelAtom("KelTypeElementList")));
    auto* children = new KelTypedSeq(kelTableType, 8, true);
    // A null argument leaves its key out, which is how the last child comes to have no name.
    auto child = [](const char* className, const char* name) {
        auto* stored = new KelTable();
        if (className)
            stored->set(KelAtom("Type Name"), KelData(KelAtom(className)));
        if (name)
            stored->set(KelAtom("TypeElement Name"), KelData(KelAtom(name)));
        return stored;
    };
    // In order: an element class, a class that does not exist, a class that exists but is no type
    // element, and an element class without a name.
    children->pushValue(KelData(child("KelFieldElement", "fPages")));
    children->pushValue(KelData(child("NoSuchElement", "fTitle")));
    children->pushValue(KelData(child("SampleRecord", "fTitle")));
    children->pushValue(KelData(child("KelDataElement", nullptr)));
    table.set(KelAtom("TypeElementList Children"), KelData(children));

    struct Expected {
        const char* className;
        const char* name;
    };
    // An ASSERT leaves just this lambda, not the test. It must come before the loop, which uses
    // the list's indexes on the expected entries.
    auto check = [](KelTypeElementList& list, const std::vector<Expected>& expected) {
        ASSERT_EQ(list.getLength(), static_cast<long>(expected.size()));
        for (long i = 0; i < list.getLength(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_STREQ(list.getElement(i)->getClassName().str(), expected[i].className);
            EXPECT_EQ(text(getFullElementName(list.getElement(i))), expected[i].name);
        }
    };

    // With no descriptor, the two unusable class names both give a KelTypeElement that keeps its
    // stored name, and the nameless child keeps its class with an empty name.
    KelTypeElementList plain;
    plain.setProperties(table, nullptr);
    check(plain, { { "KelFieldElement", "fPages" }, { "KelTypeElement", "fTitle" }, { "KelTypeElement", "fTitle" },
                   { "KelDataElement", "" } });

    // With a function descriptor, a child without a name is the described
    // function.
    KelFunctionDescriptor descriptor(KelMetaObject::getMetaObject(KelAtom("SampleBook"), true), KelAtom("poke"));
    KelTypeElementList withFunction;
    // The same table gives another fourth child now: the descriptor outweighs the stored class, so
    // the KelDataElement becomes a KelFunctionElement named "poke". The first three have names and
    // come out as before.
    withFunction.setProperties(table, &descriptor);
    check(withFunction, { { "KelFieldElement", "fPages" }, { "KelTypeElement", "fTitle" },
                          { "KelTypeElement", "fTitle" }, { "KelFunctionElement", "poke" } });

    // A table without the children key is accepted and leaves the list empty.
    KelTable noChildren;
    KelTypeElementList empty;
    empty.setProperties(noChildren, nullptr);
    EXPECT_EQ(empty.getLength(), 0);
}
