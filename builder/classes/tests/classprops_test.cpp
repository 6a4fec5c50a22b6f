// The class's property sheet over a small project named Order in a
// temporary folder: the table it shows, and each edit applied through
// setProperty, the project's listener counting the begin and end notices
// and the message boxes answered by script.
#include "tests/fixtures/projfixtures.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "design/viewpict.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "resources/resel.hpp"
#include "resources/resrces.hpp"
#include "window/propobj.hpp"

#include <datasource.hpp>
#include <dbfield.hpp>
#include <metaobj.hpp>
#include <tool.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace projtesting;

namespace {

// A KelString converts to a char pointer that may be null. Null becomes "" here, because building
// a std::string from a null pointer is undefined; a null value and an empty one therefore compare
// equal in the tests.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// The nil atom gets a spelling of its own, so an expectation that meets it fails with "(nil)"
// rather than with something that looks like an empty name.
std::string text(const KelAtom& name)
{
    return name == KEL_NIL_ATOM ? std::string("(nil)") : std::string(name.str());
}

// Begins and ends of class property changes, in order.
class PropertyListener : public KelProjectListener {
public:
    void classSetPropertyBegin(KelClassEl*, const KelAtom& key, KelData&) override
    {
        // expectBracketed cuts this prefix off by its length, six characters with the blank, so
        // the two must change together.
        fLog.push_back("begin " + text(key));
    }
    void classSetPropertyEnd(KelClassEl*, const KelAtom& key, KelData&) override
    {
        fLog.push_back("end " + text(key));
    }
    // Grows over a whole test unless the test clears it; twResetMessageBoxes does not touch it.
    // Tests that count entries rely on that.
    std::vector<std::string> fLog;
};

// Takes a property object out of a table value. The type tag is tested before the pointer is cast,
// since getPtr says nothing about what it points to; after that dynamic_cast gives null for an
// object of another class. Callers use the result before they delete the table it came from.
template <class T>
T* held(KelData value)
{
    if (value.getType() != kelObjectType && value.getType() != kelProbeObjectType)
        return nullptr;
    return dynamic_cast<T*>(static_cast<KelProbeObject*>(value.getPtr()));
}

// Gives each test a project with an empty class list, a known name and folder, and a listener. The
// name and the folder matter to the file tests: a choice is judged against "Order" and against the
// place where Order.kpj would lie.
class ClassProperties : public ::testing::Test {
protected:
    ClassProperties()
    {
        twResetMessageBoxes();
        // The adapter goes into the project before a class exists; define fills it later, which is
        // how the project's checks come to see the tests' classes.
        fTypes = new ListAdapter("Type Adapter", "Types List");
        project().addProjInfoAdp(fTypes);
        project().fName = KelString("Order");
        // The path is a static of the program, not of the project, so it is saved before it is
        // overwritten and put back in the destructor. Without that, later tests would run with a
        // folder of this one.
        fSavedPath = KelSaveAsTool::fCurrentFilePath;
        KelSaveAsTool::fCurrentFilePath = KelFilePath(fScope.path("Order.kpj").c_str());
        project().attach(&fListener);
    }
    // The listener is detached first: fListener is destroyed after this body but before fScope, so
    // the project would otherwise outlive a listener it was given by address.
    ~ClassProperties() override
    {
        project().remove(&fListener);
        KelSaveAsTool::fCurrentFilePath = fSavedPath;
        twResetMessageBoxes();
    }

    KelProject& project() { return fScope.project(); }

    // Makes a class and puts it on the project's type list, where name clashes and type lookups
    // find it. For an enumeration the super argument is not read, so callers pass nullptr.
    KelRef<KelClassEl> define(const char* name, const char* super, bool enumeration = false)
    {
        KelRef<KelClassEl> cls = new KelClassEl(KelAtom(name), enumeration);
        // KelAtom(super) is built on this branch alone, which keeps the nullptr of an enumeration
        // away from it.
        if (!enumeration)
            cls->superClass(KelAtom(super));
        fTypes->fElements.add(cls);
        return cls;
    }

    // A file of the project's folder, or of the folder given.
    std::string file(const char* name, const char* folder = nullptr)
    {
        // With a folder the name is joined by hand: file("Order.hpp", "other") gives the scope's
        // path for "other" followed by "/Order.hpp". The project's folder itself is the case
        // without one.
        return folder ? fScope.path(folder) + "/" + name : fScope.path(name);
    }

    // Sends a file choice the way the sheet does, as a property object inside a KelData. The
    // object also goes back to the caller, because setProperty reports through it: a refusal sets
    // fTextRejected and puts the old file back. The caller's reference keeps it alive for those
    // checks.
    bool chooseFile(KelClassEl& cls, const std::string& path, bool header, KelRef<KelFilePropertyObject>& object)
    {
        KelFilePath chosen(path.c_str());
        object = new KelFilePropertyObject(chosen, false);
        // The inner cast takes the plain pointer out of the reference, the outer one turns it into
        // the base class pointer from which the KelData is made.
        KelData value(static_cast<const KelProbeObject*>(static_cast<KelFilePropertyObject*>(object)));
        return cls.setProperty(KelAtom(header ? "Header File" : "Implementation File"), value);
    }

    // Every begin had its end, right after it.
    void expectBracketed()
    {
        // An odd count would make the i + 1 below run past the end. The ASSERT leaves this helper
        // but not the test that called it. An empty log passes, so a test that needs notices has
        // to check their number itself.
        ASSERT_EQ(fListener.fLog.size() % 2, 0u);
        // Steps over pairs: "begin Name" at i asks for exactly "end Name" at i + 1. Nested or
        // interleaved changes would fail here even if their counts matched.
        for (std::size_t i = 0; i < fListener.fLog.size(); i += 2) {
            EXPECT_EQ(fListener.fLog[i].substr(0, 6), "begin ");
            EXPECT_EQ(fListener.fLog[i + 1], "end " + fListener.fLog[i].substr(6));
        }
    }

    // Declared first and so destroyed last, after the type list, the listener and the saved path
    // that are used with its project.
    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
    PropertyListener fListener;
    KelFilePath fSavedPath;
};

// Keys come in index order, so comparing the result with a list checks the order of the rows as
// well as their presence.
std::vector<std::string> keys(KelTable& table)
{
    std::vector<std::string> out;
    for (long i = 0; i < table.getLength(); ++i)
        out.push_back(text(table.getAtomFromIndex(i)));
    return out;
}

} // namespace

// Compares the sheets of a plain class, with and without a data source, of an enumeration, and of
// a template instance. Whole key lists are compared, so a row added to the sheet has to be added
// here too.
TEST_F(ClassProperties, TheSheetShowsWhatEachKindOfClassMayEdit)
{
    KelRef<KelClassEl> invoice = define("Invoice", "KelObject");
    invoice->headerFile(KelString("Invoice"));
    invoice->implementationFile(KelString("Invoice"));
    KelRef<KelClassEl> colour = define("Colour", nullptr, true);

    // The call returns a table that the caller must delete, hence the delete of its address
    // further down. With true it is the sheet for editing; the calls with false below give the
    // stored form.
    KelTable& plain = invoice->getProperties(true);
    EXPECT_EQ(keys(plain), (std::vector<std::string> { "Name", "Header File", "Implementation File", "Access",
                                                       "Super Class" }))
        << "no data source: no \"Persistent\"";
    auto* header = held<KelFilePropertyObject>(plain.get(KelAtom("Header File")));
    ASSERT_NE(header, nullptr);
    // The row shows the bare name, while the path inside the object carries the extension; a
    // change to one must not leak into the other.
    EXPECT_EQ(text(header->getDataString()), "Invoice");
    EXPECT_EQ(text(header->fFileInfo.getFilePath(0).getType()), ".hpp");
    auto* implementation = held<KelFilePropertyObject>(plain.get(KelAtom("Implementation File")));
    ASSERT_NE(implementation, nullptr);
    EXPECT_EQ(text(implementation->fFileInfo.getFilePath(0).getType()), ".cpp");
    auto* super = held<KelTypePropertyObject>(plain.get(KelAtom("Super Class")));
    ASSERT_NE(super, nullptr);
    EXPECT_EQ(text(super->getTypeName()), "KelObject");
    EXPECT_FALSE(plain.readOnly(KelAtom("Name")));
    // Comes after the last use of header, implementation and super, which were all read out of
    // this table.
    delete &plain;

    // With a data source the persistence can be edited.
    project().fCurrentDataSource = new KelDataSource;
    KelTable& withSource = invoice->getProperties(true);
    EXPECT_EQ(keys(withSource), (std::vector<std::string> { "Name", "Header File", "Implementation File",
                                                            "Persistent", "Access", "Super Class" }));
    delete &withSource;
    // Cleared again so that the remaining sheets are built without a data source, like the first
    // one.
    project().fCurrentDataSource = nullptr;

    KelTable& enumeration = colour->getProperties(true);
    EXPECT_EQ(keys(enumeration), (std::vector<std::string> { "Name", "Header File" }));
    delete &enumeration;

    // A class template Stack<size> and, read back from its table form, its
    // instance Stack<int>.
    KelTable stack(4);
    stack.set(KelAtom("Name"), KelData(KelAtom("Stack")));
    stack.set(KelAtom("Super Class"), KelData(KelAtom("KelObject")));
    // This function is just a carrier: a signature is easiest to get in table form by giving it to
    // a function and reading "signature" and "paramNames" from the function's own table.
    KelRef<KelFunctionEl> holder = new KelFunctionEl(KelAtom("Stack"));
    KelSignatureDescriptor parameters(KelAtom("void"), static_cast<KelIndirectionType>(0));
    KelParameterDescriptor size(KelAtom("KelNum<int>"), static_cast<KelIndirectionType>(0), KelAtom("size"),
                                KelString(""));
    parameters.add(&size);
    holder->signature(parameters);
    KelTable& signature = holder->getProperties(false);
    // Both entries are handed to the class's table before the function's table is deleted.
    stack.set(KelAtom("signature"), signature.get(KelAtom("signature")));
    stack.set(KelAtom("paramNames"), signature.get(KelAtom("paramNames")));
    delete &signature;
    KelRef<KelClassEl> templ = new KelClassEl(stack, false);
    fTypes->fElements.add(templ);
    // The name alone starts the instance. Its stored form is then read into a second element, and
    // it is this second one that must say it is a template class.
    KelRef<KelClassEl> made = define("Stack<int>", "KelObject");
    KelTable& madeForm = made->getProperties(false);
    KelRef<KelClassEl> instance = new KelClassEl(madeForm, false);
    delete &madeForm;
    ASSERT_TRUE(instance->isTemplateClass());
    KelTable& templated = instance->getProperties(true);
    // An instance loses "Access" and "Super Class", and its name is read-only.
    EXPECT_EQ(keys(templated), (std::vector<std::string> { "Name", "Header File", "Implementation File" }));
    EXPECT_TRUE(templated.readOnly(KelAtom("Name")));
    delete &templated;
}

// Covers what a rename drags along: file names, the metaobject, subclasses, the framework's name,
// the view pictures and, for an enumeration, its database field class and resource entry.
TEST_F(ClassProperties, RenamesThroughTheSheetTakeFilesFrameworkNameAndPictures)
{
    KelRef<KelClassEl> foo = define("Foo", "KelObject");
    foo->headerFile(KelString("Foo"));
    foo->implementationFile(KelString("Foo"));
    // This flag decides whether the file names follow a rename. Foo, still new, goes to Bar with
    // files Bar; Made, no longer new, becomes Built and keeps its files Made.
    foo->isNew(true);
    KelRef<KelClassEl> made = define("Made", "KelObject");
    made->headerFile(KelString("Made"));
    made->implementationFile(KelString("Made"));
    made->isNew(false);
    // No file names are set on this class, yet the table below expects "AppFrame" for both after
    // the rename: the name it was defined with, not the new one.
    KelRef<KelClassEl> frame = define("AppFrame", "KelFramework");
    project().setFrameworkClassName(KelAtom("AppFrame"));
    KelRef<KelClassEl> sub = define("Sub", "Foo");
    // Registers Sub with its superclass. The rename reaches Sub's superclass name through this
    // entry.
    foo->updateDependency(*sub, false);
    KelClassViewPictureMgr* pictures = KelProjectData::getPictureManager();
    ASSERT_NE(pictures, nullptr);
    pictures->addClass(KelAtom("Foo"), new KelViewPictureList(KelAtom("Foo")));

    // The expected state after each attempt. The rows share their classes and run in order: the
    // refusals come while foo is still Foo, and "made" is tried while the class Made still has
    // that name, before a later row turns it into Built.
    struct Case {
        KelClassEl* cls;
        const char* to;
        bool taken;
        const char* header;
        const char* implementation;
        bool beep;
    } cases[] = {
        { foo, "Foo", false, "Foo", "Foo", false }, // its own name
        { foo, "BldSampleLeaf", false, "Foo", "Foo", true }, // a library class's
        { foo, "made", false, "Foo", "Foo", true }, // another class up to case
        { foo, "Bar", true, "Bar", "Bar", false }, // never generated: the files follow
        { made, "Built", true, "Made", "Made", false }, // generated once: the files stay
        { frame, "MainFrame", true, "AppFrame", "AppFrame", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // Beeps add up until reset, and each row expects exactly its own count.
        twResetMessageBoxes();
        // Taken before the call, since a successful rename changes the element.
        const KelAtom before = c.cls->elementName();
        KelData value(KelAtom(c.to));
        EXPECT_EQ(c.cls->setProperty(KelAtom("Name"), value), c.taken);
        EXPECT_EQ(twLastBeeps().size(), c.beep ? 1u : 0u);
        if (!c.taken) {
            // setProperty takes the value by reference and writes the current name into it on a
            // refusal, so that the sheet's row falls back. Trying "made" on Foo leaves "Foo" in
            // value.
            EXPECT_EQ(text(KelAtom(static_cast<const char*>(KelString(value)))), text(before)) << "the old name back";
        }
        EXPECT_EQ(text(c.cls->headerFile()), c.header);
        EXPECT_EQ(text(c.cls->implementationFile()), c.implementation);
    }
    // The metaobject has to be the same one under a new name: found as Bar, gone as Foo. Finding
    // it under both names would let the old name still be looked up.
    EXPECT_EQ(KelMetaObject::getMetaObject(KelAtom("Bar"), true), foo->getMetaObject());
    EXPECT_EQ(KelMetaObject::getMetaObject(KelAtom("Foo"), true), nullptr);
    EXPECT_EQ(text(sub->superClass()), "Bar") << "a subclass follows the name";
    EXPECT_EQ(text(project().getDefaultFrameworkName()), "MainFrame");
    EXPECT_EQ(pictures->lookup(KelAtom("Foo")), nullptr);
    EXPECT_NE(pictures->lookup(KelAtom("Bar")), nullptr) << "the view pictures follow the class";
    expectBracketed();
    // Refused renames send their two notices too: six rows give twelve entries. The check stands
    // before the enumeration's rename below, which would add more.
    EXPECT_EQ(fListener.fLog.size(), 2 * std::size(cases));

    // The database keeps an enumeration's field class under its name, and
    // the project's enumeration resources their entry.
    KelRef<KelClassEl> colour = define("Colour", nullptr, true);
    // Sets up the pairing the rename has to move: afterwards Hue must give KelDBEnumField and
    // Colour must not.
    KelDBField::registerField(KelAtom("Colour"), KelAtom("KelDBEnumField"));
    KelRef<KelEnums> enums = new KelEnums;
    enums->fResources.add(new KelEnumEl(KelAtom("Colour")));
    enums->fResources.add(new KelEnumEl(KelAtom("Other")));
    // The managers are a static too. They are cleared right after the rename, before any check, so
    // that nothing of this test's local enums stays reachable.
    KelResourceElMgr::fProjectManagers.enums = enums;
    KelData hue(KelAtom("Hue"));
    EXPECT_TRUE(colour->setProperty(KelAtom("Name"), hue));
    KelResourceElMgr::fProjectManagers = {};
    EXPECT_EQ(text(KelDBField::getFieldName(KelAtom("Hue"))), "KelDBEnumField");
    EXPECT_NE(text(KelDBField::getFieldName(KelAtom("Colour"))), "KelDBEnumField");
    // The registration was moved to Hue by the rename, so that is the name to remove; otherwise it
    // would stay for later tests.
    KelDBField::unregisterField(KelAtom("Hue"));
    std::vector<std::string> entries;
    for (long i = 0; i < enums->fResources.length(); ++i)
        entries.push_back(text(enums->fResources[i]->elementName()));
    EXPECT_EQ(entries, (std::vector<std::string> { "Other", "Hue" })) << "the entry goes under its new name, last";
}

// A file name is refused when it matches the project's, a system or runtime file's or a library
// class's, but just in the project's own folder. Each refusal must explain itself in one message
// box and restore the row.
TEST_F(ClassProperties, FileChoicesAreCheckedInTheProjectsFolderOnly)
{
    KelRef<KelClassEl> invoice = define("Invoice", "KelObject");
    invoice->headerFile(KelString("Invoice"));
    invoice->implementationFile(KelString("Invoice"));
    KelRef<KelClassEl> item = define("Item", "KelObject");
    // Gives the last row of the table a header that another class already uses; sharing it is
    // allowed.
    item->headerFile(KelString("Item"));

    // The refusals come first, while both files are still Invoice. The accepted rows then move the
    // header to Order in "other" and at last to Item, which the sheet check at the end of the test
    // depends on.
    struct Case {
        std::string path;
        bool header;
        bool taken;
        const char* caption; // of the refusal, "" when none
        const char* message;
    } cases[] = {
        { file("Order.hpp"), true, false, "Error: Bad Name",
          "Cannot name a file with the same name as the project name." },
        { file("string.hpp"), true, false, "Error: Bad Name",
          "Cannot name a file with the same name as a system or runtime file name." },
        { file("TABLE.cpp"), false, false, "Error: Bad Name",
          "Cannot name a file with the same name as a system or runtime file name." },
        // A library class's header (a sample class of the tests' fork).
        { file("Samples.hpp"), true, false, "Error: Bad Name",
          "Cannot name a file with the same name as a system or runtime file name." },
        { file("Order.hpp", "other"), true, true, "", "" },
        { file("string.cpp", "other"), false, true, "", "" },
        { file("Item.hpp"), true, true, "", "" }, // another project class's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        twResetMessageBoxes();
        // Read anew in each pass, because accepted rows change it, and from the header or the
        // implementation file according to the row.
        const std::string before = text(c.header ? invoice->headerFile() : invoice->implementationFile());
        // A new object per pass, so a rejection mark from the row before cannot be seen here.
        KelRef<KelFilePropertyObject> object;
        EXPECT_EQ(chooseFile(*invoice, c.path, c.header, object), c.taken);
        const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
        if (c.taken) {
            EXPECT_TRUE(boxes.empty());
            const KelFilePath taken(c.header ? invoice->headerFile() : invoice->implementationFile());
            // The class keeps the name without its extension. For Order.hpp in "other" both sides
            // are "Order"; the next check sees to the folder.
            EXPECT_EQ(text(taken.getName()), text(KelFilePath(c.path.c_str()).getBaseName()));
            // Compares two truth values: the folder must be kept when the choice has one outside
            // the project, and must not appear for a file such as Item.hpp in the project's
            // folder.
            EXPECT_EQ(text(taken).find("other") != std::string::npos, c.path.find("other") != std::string::npos);
            EXPECT_FALSE(object->fTextRejected);
            continue;
        }
        // Stops the test here if no box came up, since the next lines read the first record.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, c.caption);
        EXPECT_EQ(boxes[0].text, c.message);
        EXPECT_TRUE(object->fTextRejected);
        EXPECT_EQ(text(c.header ? invoice->headerFile() : invoice->implementationFile()), before);
        // On a refusal the object's path is set back as well, not just marked: after string.hpp is
        // refused it gives "Invoice" again.
        EXPECT_EQ(text(object->fFileInfo.getFilePath(0).getBaseName()), text(KelFilePath(before.c_str()).getName()))
            << "the property shows the class's file again";
    }
    expectBracketed();

    // The sheet's own object, edited and sent back as the sheet does.
    KelTable& sheet = invoice->getProperties(true);
    auto* object = held<KelFilePropertyObject>(sheet.get(KelAtom("Header File")));
    ASSERT_NE(object, nullptr);
    object->fFileInfo.setFilePath(KelFilePath(file("string.hpp").c_str()), 0);
    // The value is fetched from the table a second time, while the checks below use the pointer
    // from the first fetch. They hold because both lead to the same object in the sheet.
    EXPECT_FALSE(invoice->setProperty(KelAtom("Header File"), sheet.get(KelAtom("Header File"))));
    EXPECT_TRUE(object->fTextRejected);
    EXPECT_EQ(text(object->getDataString()), "Item") << "the sheet's row shows the kept header";
    delete &sheet;
}

// A class's header is included by whatever uses the class, so changing it must mark the dependents
// for new code; an implementation file must not.
TEST_F(ClassProperties, AHeaderChangeDirtiesEveryDependent)
{
    KelRef<KelClassEl> base = define("Base", "KelObject");
    KelRef<KelClassEl> holder = define("Holder", "KelObject");
    holder->fFields.add(new KelFieldEl(KelAtom("Base"), KelAtom("held"), holder, false));
    KelFieldEl* field = holder->getField(KelAtom("held"));
    // Both the field and its class are entered as dependents, since each has to be marked.
    // Declaring a field of type Base is not relied on to do this.
    base->updateDependency(*field, false);
    base->updateDependency(*holder, false);
    // Setting up may already have marked the two elements. Clearing them makes a true flag
    // afterwards the work of the header choice.
    field->isDirty(false);
    holder->isDirty(false);
    KelRef<KelFilePropertyObject> object;
    ASSERT_TRUE(chooseFile(*base, file("BaseDecl.hpp"), true, object));
    EXPECT_TRUE(field->isDirty());
    EXPECT_TRUE(holder->isDirty());
    EXPECT_TRUE(base->isDirty());

    field->isDirty(false);
    ASSERT_TRUE(chooseFile(*base, file("BaseCode.cpp"), false, object));
    EXPECT_FALSE(field->isDirty()) << "an implementation file is nobody's include";
}

// Turning persistence off for a class that a persistent field uses needs the user's consent, and
// the answer decides for class and field together.
TEST_F(ClassProperties, PersistenceOffForAFieldTypeAsksFirst)
{
    KelRef<KelClassEl> base = define("Base", "KelObject");
    base->setPersistent(true);
    KelRef<KelClassEl> holder = define("Holder", "KelObject");
    holder->fFields.add(new KelFieldEl(KelAtom("Base"), KelAtom("held"), holder, false));
    KelFieldEl* field = holder->getField(KelAtom("held"));
    field->setPersistent(true);
    base->updateDependency(*field, false);

    // The "no" has to run first: it leaves Base persistent, so that the "yes" still has something
    // to turn off. With the rows swapped, the second would start from a class already switched
    // off.
    struct Case {
        int answer;
        bool taken;
        bool persistent;
    } cases[] = { { IDNO, false, true }, { IDYES, true, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        twResetMessageBoxes();
        // Scripted after the reset and before the edit that raises the question, one answer for
        // the one box expected.
        twScriptMessageBoxAnswers({ c.answer });
        // Cleared in each pass so that the flag afterwards equals the answer: a declined change
        // must not mark the class. The log is emptied for the same reason, to hold this pass's two
        // notices.
        base->isDirty(false);
        fListener.fLog.clear();
        KelData off(false);
        EXPECT_EQ(base->setProperty(KelAtom("Persistent"), off), c.taken);
        const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Warning");
        EXPECT_EQ(boxes[0].text, "This will turn off persistence for\nall fields of this type, continue?");
        EXPECT_EQ(base->getPersistent(), c.persistent);
        // The field moves with its class: still persistent after "no", off after "yes".
        EXPECT_EQ(field->getPersistent(), c.persistent);
        EXPECT_EQ(base->isDirty(), c.taken);
        EXPECT_EQ(fListener.fLog, (std::vector<std::string> { "begin Persistent", "end Persistent" }))
            << "the end notice follows a declined change too";
    }

    // Nothing uses Invoice: no question.
    KelRef<KelClassEl> invoice = define("Invoice", "KelObject");
    invoice->setPersistent(true);
    twResetMessageBoxes();
    KelData off(false);
    // Invoice is persistent like Base but has no dependents, which leaves the missing dependent as
    // the reason for the silence.
    EXPECT_TRUE(invoice->setProperty(KelAtom("Persistent"), off));
    EXPECT_TRUE(twLastMessageBoxes().empty());
    EXPECT_FALSE(invoice->getPersistent());
}

// The steps build on each other through the dirty flag: it is cleared through the sheet, has to
// stay clear through an unknown key, and is then set by a real change.
TEST_F(ClassProperties, FlagsSignatureAndUnknownKeys)
{
    KelRef<KelClassEl> invoice = define("Invoice", "KelObject");
    invoice->isDirty(true);
    KelData clean(false);
    EXPECT_TRUE(invoice->setProperty(KelAtom("Dirty"), clean));
    EXPECT_FALSE(invoice->isDirty()) << "setting the flag false leaves it cleared";

    KelData anything(KelAtom("x"));
    // An unknown key still returns true, so the result alone does not tell whether anything was
    // changed.
    EXPECT_TRUE(invoice->setProperty(KelAtom("No Such Property"), anything));
    EXPECT_FALSE(invoice->isDirty()) << "an unknown property changes nothing";

    KelData primary(true);
    // The flag was clear just before, so finding it set shows that this edit marks the class.
    EXPECT_TRUE(invoice->setProperty(KelAtom("Is Primary Class"), primary));
    EXPECT_TRUE(invoice->isDirty());
    expectBracketed();
}
