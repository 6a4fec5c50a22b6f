// The builder's classes against their catalogue (data/catalogue.txt): each
// catalogued class is registered, creatable by name and named by the
// library forcer; its table in the library's fork declares the catalogued
// base, header, fields, functions and views, entry for entry and in order;
// its code tables hold one entry per described member; and "Types List"
// lists every registered class in order.
#include "instances/bldrefs.hpp"

#include <btabin.hpp>
#include <kelclass.hpp>
#include <metaobj.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <platform/kernel.hpp>
#include <platform/resource.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <strings.h>
#include <vector>

// Only the address of this symbol is used, to find the module that holds it; its value is never
// read. C linkage keeps the name unmangled.
extern "C" int _kelForceTWBUILDER;

namespace {

// The module handle serves two ends: resources are read from its fork, and a registered class must
// name it as its instance.
HMODULE library()
{
    return twModuleFromAddress(&_kelForceTWBUILDER);
}

// --- the catalogue file

struct Field {
    std::string name, type;
    bool isStatic = false, isArray = false, isPointer = false;
    // Numbers are kept as text so that an attribute the catalogue leaves out is "", which is also
    // what numberOf answers for a key the fork lacks.
    std::string min, max, element, access;
};

struct Function {
    std::string name, signature;
    bool isVirtual = false;
    // Empty means that the fork must not carry the key at all, not that it carries an empty text.
    std::string params, inits;
};

// A member's "Disable When" or "Hide When", by its infix text.
struct Condition {
    // The key holds the fork's spelling, "Disable When" or "Hide When", not the catalogue's word.
    std::string member, key, infix;
};

struct Entry {
    std::string name, base, header;
    std::vector<Field> fields;
    std::vector<Function> functions;
    std::vector<std::string> views;
    std::vector<Condition> conditions;
    // The number of the block's "class" line, shown in the trace of a failure.
    int line = 0;
};

// An empty part between two bars is kept, but one after a final bar is not: "a||b" gives three
// parts and "a|b|" gives two. Empty text gives no parts.
std::vector<std::string> split(const std::string& text)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, '|'))
        parts.push_back(part);
    return parts;
}

// Reads the file; a line it cannot read is a failure naming the line.
std::vector<Entry> readCatalogue()
{
    std::ifstream in(TW_GOLDEN_DIR "/catalogue.txt");
    // An ASSERT cannot be used in a function that returns a value. A missing file therefore yields
    // an empty list, on which the test's own ASSERT_FALSE stops.
    EXPECT_TRUE(in) << "catalogue.txt not found";
    std::vector<Entry> entries;
    std::string line;
    int number = 0;
    // Points at the entry being filled, or is null between blocks. Adding to the vector may move
    // its elements, so the pointer is taken anew right after each push_back.
    Entry* open = nullptr;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        // The word ends at the first blank and the rest keeps any further blanks: "view Main View"
        // gives "view" and "Main View". A line without a blank, such as "end", is all word with an
        // empty rest.
        const std::size_t blank = line.find(' ');
        const std::string word = line.substr(0, blank);
        const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
        if (word == "class") {
            entries.push_back({});
            open = &entries.back();
            open->name = rest;
            open->line = number;
            continue;
        }
        // Every line kind below writes through the open entry, so a stray line is reported and
        // passed over here.
        if (!open) {
            ADD_FAILURE() << "line " << number << ": outside a class block";
            continue;
        }
        if (word == "base") {
            open->base = rest;
        } else if (word == "header") {
            open->header = rest;
        } else if (word == "view") {
            open->views.push_back(rest);
        } else if (word == "disable" || word == "hide") {
            // Cut at the first bar only, and not with split(), because the condition may contain
            // bars itself: "fName|a || b" gives the member "fName" and the text "a || b".
            const std::size_t bar = rest.find('|');
            if (bar == std::string::npos) {
                ADD_FAILURE() << "line " << number << ": a condition needs a member and a text";
                continue;
            }
            open->conditions.push_back(
                { rest.substr(0, bar), word == "disable" ? "Disable When" : "Hide When", rest.substr(bar + 1) });
        } else if (word == "end") {
            open = nullptr;
        } else if (word == "field" || word == "function") {
            const std::vector<std::string> parts = split(rest);
            // The first two parts are read by index just below, so a shorter line has to be
            // dropped here.
            if (parts.size() < 2) {
                ADD_FAILURE() << "line " << number << ": a member needs a name and a type";
                continue;
            }
            // Both records are filled from the same two parts, and the word decides at the end
            // which one is added to the entry.
            Field field;
            field.name = parts[0];
            field.type = parts[1];
            Function function;
            function.name = parts[0];
            function.signature = parts[1];
            for (std::size_t i = 2; i < parts.size(); ++i) {
                const std::string& p = parts[i];
                // The cut is at the first equals sign, so a value may hold more of them:
                // "inits=a=1" gives the key "inits" and the value "a=1". A bare flag such as
                // "static" has no sign and is all key.
                const std::size_t eq = p.find('=');
                const std::string key = p.substr(0, eq);
                const std::string value = eq == std::string::npos ? "" : p.substr(eq + 1);
                bool known = true;
                if (word == "field") {
                    if (key == "static") field.isStatic = true;
                    else if (key == "array") field.isArray = true;
                    else if (key == "pointer") field.isPointer = true;
                    else if (key == "min") field.min = value;
                    else if (key == "max") field.max = value;
                    else if (key == "element") field.element = value;
                    else if (key == "access") field.access = value;
                    else known = false;
                } else {
                    if (key == "virtual") function.isVirtual = true;
                    else if (key == "params") function.params = value;
                    else if (key == "inits") function.inits = value;
                    else known = false;
                }
                // The member is still recorded after an unknown attribute, so that the comparison
                // of names and order is not thrown off by it.
                if (!known)
                    ADD_FAILURE() << "line " << number << ": unknown attribute " << p;
            }
            if (word == "field")
                open->fields.push_back(field);
            else
                open->functions.push_back(function);
        } else {
            ADD_FAILURE() << "line " << number << ": unknown line " << word;
        }
    }
    EXPECT_EQ(open, nullptr) << "the last class block has no end";
    return entries;
}

// --- reading the fork

std::string upper(std::string text)
{
    // toupper is defined only for unsigned char values and EOF, so a negative char has to be
    // converted first.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The null answered for an absent or differently typed value can be handed straight on: the
// readers below take a pointer and treat a null table as one without the key.
KelTable* tableAt(const KelTable& table, const char* key)
{
    KelData value;
    if (!table.get(KelAtom(key), value) || value.getType() != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(value);
}

// Tells an absent key from an empty value, which atomOf and stringOf both answer as "".
bool has(const KelTable* table, const char* key)
{
    KelData value;
    return table && table->get(KelAtom(key), value);
}

// Absence gives "", the same as an attribute the catalogue leaves out, so the two can be compared
// directly.
std::string atomOf(const KelTable* table, const char* key)
{
    KelData value;
    if (!table || !table->get(KelAtom(key), value))
        return "";
    const char* text = KelAtom(value).str();
    return text ? text : "";
}

std::string stringOf(const KelTable* table, const char* key)
{
    KelData value;
    if (!table || !table->get(KelAtom(key), value))
        return "";
    const KelString text(value);
    const char* chars = text;
    return chars ? chars : "";
}

// Answering text keeps an absent number ("") apart from a stored zero ("0"). The comparison is by
// spelling, so the catalogue has to write plain decimals: "10" matches a stored 10, "010" does
// not.
std::string numberOf(const KelTable* table, const char* key)
{
    KelData value;
    if (!table || !table->get(KelAtom(key), value))
        return "";
    return std::to_string(static_cast<long>(value));
}

// A flag left out is clear.
bool flagOf(const KelTable* table, const char* key)
{
    KelData value;
    return table && table->get(KelAtom(key), value) && static_cast<long>(value) != 0;
}

// A null table gives no keys, so a class without a section agrees with a block that lists no such
// members.
std::vector<std::string> keysOf(const KelTable* table)
{
    std::vector<std::string> keys;
    for (long i = 0; table && i < table->getLength(); ++i)
        keys.push_back(table->getAtomFromIndex(i).str());
    return keys;
}

// The class's table as the fork stores it, read afresh.
std::unique_ptr<KelTable> storedTable(const std::string& name)
{
    // The caller owns this table. checkClass takes a length of 0 after reading as a sign that the
    // fork has no table for the class.
    auto table = std::make_unique<KelTable>(4, false, false);
    KelBinTabIn reader;
    // The resource is asked for by the class name in upper case, while the names inside the table
    // are compared as written.
    reader.readFromResFork(*table, upper(name).c_str(), library(), "KEL_KEL_BUILDER_RESOURCE_FORK");
    return table;
}

// --- the code tables of the forced classes

struct CodeTables {
    // Both are static functions of the class that answer the start of a word block, walked by the
    // two functions below.
    void* (*fields)();
    void* (*functions)();
};

const std::map<std::string, CodeTables>& forcedClasses()
{
    // The macro turns a class C into the pair of its name as text and its two table functions. The
    // map is built once, on first use, and a name given twice would be held once.
    static const std::map<std::string, CodeTables> classes = {
#define KEL_CATALOGUE_CLASS(C) { #C, { &C::_kelFit, &C::_kelFnt } },
        KEL_BUILDER_FORCED_CLASSES(KEL_CATALOGUE_CLASS)
#undef KEL_CATALOGUE_CLASS
    };
    return classes;
}

// A field's entry is two words, its locator and its static flag; a
// function's one word, its adapter; a null word ends the class's own.
std::vector<std::intptr_t> ownStaticFlags(void* block)
{
    // The first two words of the block are passed over. With locators at 2 and 4, flags 0 and 1 at
    // 3 and 5 and null at 6, the answer is {0, 1}. The walk has no other end than the null
    // locator.
    void* const* words = static_cast<void* const*>(block);
    std::vector<std::intptr_t> flags;
    for (long i = 2; words[i]; i += 2)
        flags.push_back(reinterpret_cast<std::intptr_t>(words[i + 1]));
    return flags;
}

long ownFunctionEntries(void* block)
{
    // Entries also start at the third word: adapters at 2, 3 and 4 with null at 5 count as three.
    void* const* words = static_cast<void* const*>(block);
    long count = 0;
    while (words[2 + count])
        ++count;
    return count;
}

struct Deleter {
    void operator()(KelProbeObject* object) const { delete object; }
};

void checkFields(const Entry& entry, const KelTable* described)
{
    // Comparing whole lists of names catches a missing, an extra and a misplaced field in one
    // step; the loop after it looks at each field's details.
    std::vector<std::string> names;
    for (const Field& f : entry.fields)
        names.push_back(f.name);
    EXPECT_EQ(keysOf(described), names) << "fields and their order";
    for (const Field& f : entry.fields) {
        SCOPED_TRACE(f.name);
        // A field that is not there was already reported by the comparison of names, so it is
        // skipped without a second failure.
        const KelTable* field = described ? tableAt(*described, f.name.c_str()) : nullptr;
        if (!field)
            continue;
        EXPECT_EQ(atomOf(field, "kel_type"), f.type);
        EXPECT_EQ(flagOf(field, "static"), f.isStatic) << "static";
        EXPECT_EQ(flagOf(field, "Is Array"), f.isArray) << "Is Array";
        EXPECT_EQ(flagOf(field, "pointer"), f.isPointer) << "pointer";
        EXPECT_EQ(numberOf(field, "Member Access Type"), f.access);
        // This may be null. The readers then answer "", which is right for a field whose block
        // gives neither a minimum nor a maximum.
        const KelTable* properties = tableAt(*field, "Property List");
        EXPECT_EQ(numberOf(properties, "Min Value"), f.min) << "Min Value";
        EXPECT_EQ(numberOf(properties, "Max Value"), f.max) << "Max Value";
        // Written on array fields; the catalogue names it only where it
        // is not the field's type.
        if (!f.element.empty()) {
            EXPECT_EQ(atomOf(properties, "Element Type"), f.element);
        } else if (has(properties, "Element Type")) {
            // With no element named in the catalogue, a stored "Element Type" has to repeat the
            // field's own type; its absence is accepted.
            EXPECT_EQ(atomOf(properties, "Element Type"), f.type);
        }
    }
}

void checkFunctions(const Entry& entry, const KelTable* described)
{
    std::vector<std::string> names;
    for (const Function& f : entry.functions)
        names.push_back(f.name);
    EXPECT_EQ(keysOf(described), names) << "functions and their order";
    for (const Function& f : entry.functions) {
        SCOPED_TRACE(f.name);
        const KelTable* function = described ? tableAt(*described, f.name.c_str()) : nullptr;
        if (!function)
            continue;
        EXPECT_EQ(atomOf(function, "signature"), f.signature);
        EXPECT_EQ(flagOf(function, "virtual"), f.isVirtual) << "virtual";
        // Presence is compared apart from the text, since stringOf answers "" for an absent key
        // and for a stored empty one. An empty "paramNames" in the fork therefore fails here.
        EXPECT_EQ(has(function, "paramNames"), !f.params.empty());
        EXPECT_EQ(stringOf(function, "paramNames"), f.params);
        EXPECT_EQ(has(function, "paramInits"), !f.inits.empty());
        EXPECT_EQ(stringOf(function, "paramInits"), f.inits);
    }
}

void checkViews(const Entry& entry, const KelTable* described)
{
    // Views are matched by name and order only; checkTableForm looks inside them.
    EXPECT_EQ(keysOf(described), entry.views) << "views and their order";
}

// The text of a stored condition: the expression child of its mapper, or
// the text itself where one is stored unparsed.
std::string infixOf(const KelData& stored)
{
    // A value that is not a table is taken as the condition's own text.
    if (stored.getType() != kelTableType) {
        const KelString text(stored);
        const char* chars = text;
        return chars ? chars : "";
    }
    // The mapper must have exactly one child, and that child must be a table. Otherwise the marker
    // text goes into the caller's list and shows up there as a mismatch.
    KelData children;
    if (!static_cast<KelTable*>(stored)->get(KelAtom("KelMapChildren"), children) || children.getType() != kelSeqType
        || static_cast<KelTypedSeq*>(children)->getLength() != 1)
        return "(no expression child)";
    const KelData first = static_cast<KelTypedSeq*>(children)->get(0);
    if (first.getType() != kelTableType)
        return "(no expression child)";
    return stringOf(static_cast<KelTable*>(first), "Infix Expression");
}

// Every condition of the class's own members, against the catalogue's;
// compared as sorted lists, since the catalogue gives them by member.
void checkConditions(const Entry& entry, const KelTable& table)
{
    // Each condition becomes one line of member, key and text, such as "fMax Disable When fMin >
    // 3". The expected list below has to be joined in the same way, blanks included.
    std::vector<std::string> stored;
    for (const char* section : { "Fields", "Functions" }) {
        const KelTable* members = tableAt(table, section);
        for (long i = 0; members && i < members->getLength(); ++i) {
            // Members are walked by index, and one whose value is not a table has no property list
            // to look into.
            if (members->get(i).getType() != kelTableType)
                continue;
            const KelTable* properties = tableAt(*static_cast<KelTable*>(members->get(i)), "Property List");
            for (const char* key : { "Disable When", "Hide When" }) {
                KelData value;
                if (properties && properties->get(KelAtom(key), value))
                    stored.push_back(std::string(members->getAtomFromIndex(i).str()) + " " + key + " "
                                     + infixOf(value));
            }
        }
    }
    std::vector<std::string> expected;
    for (const Condition& c : entry.conditions)
        expected.push_back(c.member + " " + c.key + " " + c.infix);
    // Sorting drops the order but keeps repeats, so a condition listed twice on one side must be
    // there twice on the other.
    std::sort(stored.begin(), stored.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(stored, expected) << "conditions";
}

void checkCodeTables(const Entry& entry, const CodeTables& code)
{
    // The flag word is compared exactly: 1 for a static field and 0 for another, not just zero
    // against non-zero.
    std::vector<std::intptr_t> expected;
    for (const Field& f : entry.fields)
        expected.push_back(f.isStatic ? 1 : 0);
    EXPECT_EQ(ownStaticFlags(code.fields()), expected) << "the field code table against the fields";
    // A function's entry is only an adapter and carries nothing to compare with the catalogue, so
    // the number of entries is all that is checked.
    EXPECT_EQ(ownFunctionEntries(code.functions()), static_cast<long>(entry.functions.size()))
        << "the function code table against the functions";
}

// The element numbers of the builder's project lie at or below its count.
long projectElementCount()
{
    // The base table is read anew on each call, and checkNumber calls this for every number it
    // checks. A missing count gives 0, and then no positive number can pass the upper bound.
    KelTable base(4, false, false);
    KelBinTabIn reader;
    reader.readFromResFork(base, "KEL_BASE_TABLE", library(), "KEL_KEL_BUILDER_RESOURCE_FORK");
    const std::string count = numberOf(tableAt(base, "Project"), "Project Element Count");
    return count.empty() ? 0 : std::stol(count);
}

void checkNumber(const KelTable* table, const char* what)
{
    // A failed ASSERT leaves only this helper; checkTableForm carries on with its next entry. The
    // null test comes first so that a missing entry is reported rather than dereferenced.
    KelData value;
    ASSERT_TRUE(table && table->get(KelAtom("ID"), value)) << what << " has no \"ID\"";
    EXPECT_EQ(value.getType(), kelLongType) << what;
    EXPECT_GT(static_cast<long>(value), 0) << what;
    EXPECT_LE(static_cast<long>(value), projectElementCount()) << what;
}

// The keys every class table, member entry and view carries, the class's in
// their order; a class's own properties are only "Is Popup".
void checkTableForm(const KelTable& table)
{
    // Keeps the known keys in the order the table has them. Keys outside the list are dropped, so
    // an additional key does not fail this comparison.
    std::vector<std::string> top;
    for (const std::string& key : keysOf(&table)) {
        for (const char* known : { "Name", "Super Class", "ID", "Property List", "KelStructType", "Header File",
                                   "Fields", "Functions", "Views" })
            if (key == known)
                top.push_back(key);
    }
    // The first six keys are required of every class, while a section is expected only where the
    // table has it: a class with fields and views but no functions must show eight keys.
    std::vector<std::string> order = { "Name", "Super Class", "ID", "Property List", "KelStructType", "Header File" };
    for (const char* section : { "Fields", "Functions", "Views" })
        if (has(&table, section))
            order.push_back(section);
    EXPECT_EQ(top, order) << "the class table's keys and their order";
    checkNumber(&table, "the class");
    for (const std::string& key : keysOf(tableAt(table, "Property List")))
        EXPECT_EQ(key, "Is Popup") << "a class property";
    // The three sections share one walk but not the same rules: a view needs its interactor name,
    // a function its name, and a field its name, a property list and a number.
    for (const char* section : { "Fields", "Functions", "Views" }) {
        const KelTable* entries = tableAt(table, section);
        for (long i = 0; entries && i < entries->getLength(); ++i) {
            const std::string name = entries->getAtomFromIndex(i).str();
            const KelTable* entry = tableAt(*entries, name.c_str());
            if (std::string(section) == "Views") {
                EXPECT_EQ(atomOf(entry, "Interactor Name"), name) << "the view's interactor";
                // Views leave the loop here, as they are not asked for a "Name" entry.
                continue;
            }
            EXPECT_EQ(atomOf(entry, "Name"), name) << section << " entry's name";
            if (std::string(section) == "Fields") {
                EXPECT_TRUE(has(entry, "Property List")) << name;
                checkNumber(entry, name.c_str());
            }
        }
    }
}

// One class against its block; a failed step ends that class's check.
void checkClass(const Entry& entry)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom(entry.name.c_str()), false);
    ASSERT_NE(meta, nullptr) << "not registered";
    // Instance and module name tie the registered class to this library, so a class of the same
    // name from another module would not pass.
    EXPECT_EQ(meta->instance(), library());
    EXPECT_STREQ(meta->moduleName(), "KEL_BUILDER");
    // The owner deletes the created object on every way out, including a later ASSERT that ends
    // this check early.
    std::unique_ptr<KelProbeObject, Deleter> made(
        KelProbeObject::createFromName(KelAtom(entry.name.c_str()), nullptr));
    ASSERT_TRUE(made) << "not creatable by name";
    EXPECT_STREQ(made->getClassName().str(), entry.name.c_str());

    // Looked up before the fork is read because the code tables can only be reached through this
    // map.
    const auto forced = forcedClasses().find(entry.name);
    ASSERT_NE(forced, forcedClasses().end()) << "the library forcer does not name it";

    const std::unique_ptr<KelTable> table = storedTable(entry.name);
    ASSERT_GT(table->getLength(), 0) << "no class table in the fork";
    if (has(table.get(), "KelStructType")) {
        EXPECT_EQ(numberOf(table.get(), "KelStructType"), "1");
    }
    EXPECT_EQ(atomOf(table.get(), "Name"), entry.name);
    EXPECT_EQ(atomOf(table.get(), "Super Class"), entry.base);
    EXPECT_EQ(stringOf(table.get(), "Header File"), entry.header);
    // The base is checked in two places, the stored table above and the registered meta object
    // here, so both must change together.
    EXPECT_EQ(meta->getSuperClassName().str(), entry.base);

    // The helpers return nothing, and a failure inside one does not stop the others, so a single
    // run shows all the differences of a class.
    checkFields(entry, tableAt(*table, "Fields"));
    checkFunctions(entry, tableAt(*table, "Functions"));
    checkViews(entry, tableAt(*table, "Views"));
    checkConditions(entry, *table);
    checkTableForm(*table);
    checkCodeTables(entry, forced->second);
    // The meta object's counts are a third witness beside the fork and the code tables, and cover
    // the class's own members only.
    EXPECT_EQ(meta->getLocalFieldCount(), static_cast<long>(entry.fields.size()));
    EXPECT_EQ(meta->getLocalFunctionCount(), static_cast<long>(entry.functions.size()));
}

} // namespace

TEST(BuilderCatalogue, EveryCatalogedClassAgreesWithItsTablesAndCode)
{
    const std::vector<Entry> entries = readCatalogue();
    ASSERT_FALSE(entries.empty());
    // Each name is compared with the one before it, ignoring case. The order is strict, so a class
    // that has two blocks in a row fails too.
    for (std::size_t i = 1; i < entries.size(); ++i)
        EXPECT_LT(strcasecmp(entries[i - 1].name.c_str(), entries[i].name.c_str()), 0)
            << entries[i].name << " is out of catalogue order";

    for (const Entry& entry : entries) {
        // The trace names the file, the block's first line and the class, which the messages
        // inside the helpers do not repeat.
        SCOPED_TRACE("catalogue.txt:" + std::to_string(entry.line) + " " + entry.name);
        checkClass(entry);
    }
}

// Every registered class of the library is forced, and "Types List" holds
// the forced classes and the enumerations, in case-blind name order.
TEST(BuilderCatalogue, TheForcerAndTheTypesListNameEveryRegisteredClass)
{
    std::vector<std::string> classes;
    KelMetaObjectIterator registry;
    // The iterator is advanced in the loop's last clause, and a null meta object ends the walk.
    for (KelMetaObject* meta; (meta = registry.getCurrentMetaObject()) != nullptr; registry.next()) {
        // The registry is filtered by module, and by kind as well: only classes are kept, so an
        // enumeration is not demanded of the forcer.
        if (meta->instance() == library() && std::string(meta->moduleName()) == "KEL_BUILDER"
            && meta->getKind() == KelMetaObject::kelMetaClass)
            classes.push_back(meta->className().str());
    }
    ASSERT_FALSE(classes.empty());
    for (const std::string& name : classes)
        EXPECT_TRUE(forcedClasses().count(name)) << name << " is registered but not forced";

    KelTable base(4, false, false);
    KelBinTabIn reader;
    reader.readFromResFork(base, "KEL_BASE_TABLE", library(), "KEL_KEL_BUILDER_RESOURCE_FORK");
    // If the list were missing, this would be empty and the order loop would not run, but the last
    // loop would then report each forced class as missing.
    const std::vector<std::string> listed = keysOf(tableAt(base, "Types List"));
    for (std::size_t i = 1; i < listed.size(); ++i)
        EXPECT_LT(strcasecmp(listed[i - 1].c_str(), listed[i].c_str()), 0) << listed[i];
    // The check goes one way: every forced class must be listed, while further names in the list,
    // such as enumerations, are accepted.
    for (const auto& forced : forcedClasses())
        EXPECT_NE(std::find(listed.begin(), listed.end(), forced.first), listed.end())
            << forced.first << " is missing from \"Types List\"";
}
