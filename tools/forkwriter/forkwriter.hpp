// Writes resource scripts that carry class descriptions as the builder stores
// them: a fork's base table, whose "Types List" names every class, and one
// class table per class ("Name", "Super Class", "Fields", "Functions",
// "Views"). The forks of the object and views libraries and the fixtures of
// their tests are written with it, at build time, by programs that link only
// the core.
#pragma once

#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class KelTable;

// A property of a class or a member ("Property List"), held as an atom, or
// as a number (a long) when `isNumber`.
struct KelForkProperty {
    const char* name;
    const char* value;
    bool isNumber { false };
};

// A parameter or a function's result: its type and how it is passed (the
// code of KelIndirectionType).
struct KelForkParameter {
    const char* type;
    int indirection { 0 };
    const char* name { "" };
};

// A function; one described with a signature gets its "signature" and
// "paramNames", and its properties.
struct KelForkFunction {
    KelForkFunction(const char* functionName) : name(functionName) { }
    KelForkFunction(const char* functionName, KelForkParameter functionResult,
                    std::vector<KelForkParameter> functionParameters, std::vector<KelForkProperty> functionProperties = {},
                    std::vector<KelForkProperty> functionAttributes = {})
        : name(functionName), described(true), result(functionResult), parameters(std::move(functionParameters)),
          properties(std::move(functionProperties)), attributes(std::move(functionAttributes))
    {
    }

    const char* name;
    bool described { false };
    KelForkParameter result { "void" };
    std::vector<KelForkParameter> parameters;
    std::vector<KelForkProperty> properties;
    // Entries of the function's own table beside its signature.
    std::vector<KelForkProperty> attributes;
    // Adds what the function's table holds beyond them (a condition's
    // mapper table under "Property List"), after them.
    std::function<void(KelTable& entry)> describe {};
};

// Functions that take nothing and answer `result` ("void": nothing).
inline std::vector<KelForkFunction> kelForkPlainFunctions(std::initializer_list<const char*> names,
                                                          const char* result = "void")
{
    std::vector<KelForkFunction> functions;
    for (const char* name : names)
        functions.emplace_back(name, KelForkParameter { result }, std::vector<KelForkParameter> {});
    return functions;
}

// One side of a child mapper: a member of the connected object, a member
// path ("fList.fCurrent": every link is probed, so a change anywhere along
// it re-binds the side), a function of it, or several members as one list.
struct KelForkSide {
    KelForkSide(const char* member) : name(member) { }
    // A member of the given type ("TypeElement Type"): a mapper probes a
    // member only when its side names the type, so that a change the
    // application makes reaches the view (and every thin client) too.
    KelForkSide(const char* member, const char* memberType) : name(member), type(memberType) { }

    static KelForkSide function(const char* functionName)
    {
        KelForkSide side(functionName);
        side.isFunction = true;
        return side;
    }

    static KelForkSide members(std::vector<KelForkSide> listed)
    {
        KelForkSide side(nullptr);
        side.list = std::move(listed);
        return side;
    }

    const char* name;
    const char* type { nullptr };
    // The class that declares the member ("TypeElement Declarator").
    const char* declarator { nullptr };
    // Held through a pointer ("Is Pointer").
    bool isPointer { false };
    bool isFunction { false };
    std::vector<KelForkSide> list {};
};

// A child mapper of a connection: its class, mapping a side of the
// connected object (left) and one of the other object (right), both ways
// unless a direction is given. A multi-argument function mapper also names
// the members of its argument side that trigger the call and those it
// passes as the function's parameters, by position.
struct KelForkMapping {
    const char* mapperClass;
    KelForkSide leftSide;
    KelForkSide rightSide;
    // The direction code ("kelMapType"); both ways when -1.
    int mapType { -1 };
    std::vector<int> triggers {};
    // The initial transfer ("kelInitType"); the mapper's default when -1.
    int initType { -1 };
    // The members passed to the function ("kelParameterList"), in the
    // order of its parameters.
    std::vector<int> parameters {};
    // The mapper's own settings beside its sides (a range mapper's
    // "rightMinIndex", "controller"), numbers or atoms.
    std::vector<KelForkProperty> settings {};
};

// An entry of a view's "Parent Descriptor" that holds an enumeration's
// value: the key, the enumeration's name and the value.
struct KelForkEnumEntry {
    const char* key;
    const char* enumeration;
    int value;
};

struct KelForkField {
    const char* name;
    const char* type;
    bool isStatic { false };
    // Each client sees a value of its own ("Shared" false).
    bool perClient { false };
    // An array of `type` ("Is Array").
    bool isArray { false };
    std::vector<KelForkProperty> properties {};
    // Held through a pointer ("pointer").
    bool isPointer { false };
    // Entries of the field's own table beside its type (a hosted control's
    // "dispid" and "VARTYPE").
    std::vector<KelForkProperty> attributes {};
    // The conditions of every view of the field ("KEL Conditions" in its
    // "Property List"): the children of an object-view mapper whose left
    // side is the view's interactor and right side the object.
    std::vector<KelForkMapping> conditions {};
    // Adds what the field's table holds beyond them (a "Disable When" or
    // "Hide When" mapper table under "Property List"), after them.
    std::function<void(KelTable& entry)> describe {};
};

// A resource that a view's own properties name ("Local Descriptor"): the
// key, the resource's name and the kind of its value (18 a bitmap, 19 an
// icon).
struct KelForkResource {
    const char* key;
    const char* name;
    int kind;
};

// A connection of the class to a view through an object-view mapper: its
// interactor type (3 and 4 are the object-view connections), the class of
// the mapper's other side (null for none), the view's constructor
// ("KelView" when null; "KelEmbeddedView" makes a composed dialog view) and
// the mapper's children. `describe`, when given, adds what the view's own
// table holds beyond them (a thin client's view: its "View Children").
struct KelForkView {
    const char* name;
    int interactorType;
    const char* otherClass { nullptr };
    const char* constructor { nullptr };
    std::vector<KelForkMapping> mappings {};
    std::vector<KelForkResource> resources {};
    void (*describe)(KelTable& view) { nullptr };
    // The platform whose dialogs the view belongs on ("Control Platform";
    // 1 a Java dialog): written only for a platform other than 0.
    int controlPlatform { 0 };
    // Entries of the view's "Parent Descriptor" beside its interactor type
    // and editor: plain ones, then enumeration values.
    std::vector<KelForkProperty> parentEntries {};
    std::vector<KelForkEnumEntry> parentEnums {};
};

// Adds the connections `described` to a class's "Views" table, as a script
// writes them; for a generator that makes its class tables itself.
void kelDescribeForkViews(KelTable& views, const std::vector<KelForkView>& described);

// An enumerator of an enumeration class: its tag, number and pretty tag,
// and its element number ("ID"; none when 0).
struct KelForkEnumerator {
    const char* tag;
    int value;
    const char* prettyTag;
    long id { 0 };
};

// What the full description of an enumeration adds to its enumerators: its
// element number, the header that declares it, and whether its numbers were
// given explicitly. An enumeration without an element number is described by
// its enumerators alone.
struct KelForkEnumeration {
    long id { 0 };
    const char* headerFile { "" };
    bool explicitValues { false };
};

// Members are listed in the order of the class's compiled tables.
struct KelForkClass {
    const char* name;
    // Null for a class without a registered base.
    const char* superClass;
    std::vector<KelForkField> fields;
    std::vector<KelForkFunction> functions;
    std::vector<KelForkView> views {};
    // An enumeration's fields are its enumerators, not compiled members.
    std::vector<KelForkEnumerator> enumerators {};
    std::vector<KelForkProperty> properties {};
    KelForkEnumeration enumeration {};
    // Entries of the class table itself beside its name ("Persistent").
    std::vector<KelForkProperty> attributes {};
};

// An enumeration's pick list in the base table's "Enum Table": its pretty
// tags in the order of its numbers.
struct KelForkPickList {
    const char* enumeration;
    std::vector<const char*> prettyTags;
};

// The version of the framework whose builder wrote the fork (the base table's
// "Version": "Major" and "Minor", shorts); a fork without one leaves it out.
struct KelForkVersion {
    short major;
    short minor;
};

// `forkType` is the resource type of the fork ("KEL_<module>_RESOURCE_FORK").
// A program's script also names its fork in its master resource; a library's
// does not.
struct KelForkScript {
    std::string forkType;
    bool isProgram { false };
    std::vector<KelForkClass> classes;
    std::vector<KelForkPickList> pickLists {};
    std::optional<KelForkVersion> version {};
    // Adds what the base table holds beyond the types and pick lists (a
    // library's ready-made views under "View List").
    void (*describeBase)(KelTable& base) { nullptr };
    // Class tables named by the upper-cased class name ("KELPROJECTELEMENT"),
    // as the builder's own fork names them; look-ups ignore case either way.
    bool upperCaseNames { false };
    // The base table's top-level entries in this order, where a fork fixes
    // it; entries it does not name follow in the order they were made.
    std::vector<std::string> baseOrder {};
    // Not 0: class tables in the builder's own form (keys in its order,
    // members named, views naming their interactors, a property list on
    // every class and member), each class and field with an element number
    // ("ID"), counted from here where its description gives none.
    long firstElementNumber { 0 };
};

// False when the stream failed.
bool kelWriteForkScript(std::ostream& out, const KelForkScript& script);

// One table of the fork type `forkType` under the resource name `name`, for
// a script whose tables are made whole by its program.
void kelWriteForkTable(std::ostream& out, const std::string& name, const std::string& forkType, KelTable& table);

// The same into the file at `path`.
bool kelWriteForkScript(const std::string& path, const KelForkScript& script);
