// Opening a project from the table read from its file, and carrying tables
// written by older builders up to the current version, one step per
// version. An open is all or nothing: the table is checked and converted
// before the project takes it, so a table that cannot be opened leaves the
// project as it was.
#include "project/project.hpp"

#include "project/projdata.hpp"

#include <framewk.hpp>
#include <kelapp.hpp>
#include <message.hpp>
#include <metaobj.hpp>
#include <colorobj.hpp>
#include <fielddesc.hpp>
#include <paradesc.hpp>
#include <tool.hpp>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

// Turns a stored project table into the open project. openProject checks the version, has
// convertTable run the conversion steps on the incoming table, then takes the table over, lifts
// its main sub-tables into members, reads the settings and tells adapters and views. The steps
// work through the project's own table pointers, which are aimed at the incoming table while they
// run. convertProject picks steps by the version stored at that moment, so each step's stamp leads
// to the next and their order matters. A required key that is absent raises
// KelProjectOpenException, which ends the open.
constexpr short kCurrentMajor = 2;
// Stamped on the project at the end of an open. Raising it means raising the upper limit in
// knownVersion as well, or a table saved with the higher number would be refused when read back.
constexpr short kCurrentMinor = 10;

KelString messageText(unsigned int id)
{
    KelString message;
    message.loadKpjString(id);
    return message;
}

// Pairs the number with the atom that names its enumeration, so the entry is stored as an enum and
// can be read back through KelEnum.
KelData enumValue(const char* name, long value)
{
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom(name)), value));
}

void eatMessages()
{
    if (KEL* application = KEL::KELp())
        application->eatMessages(100);
}

// Answers null for an absent key, for an entry of another type and for a table entry that holds
// null, so callers need a single test. The table keeps ownership of what is returned.
KelTable* subTable(const KelTable& table, const char* key)
{
    const long index = table.getIndexFromAtom(KelAtom(key));
    if (index == -1 || table.getType(index) != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(table.get(index));
}

// A key the conversion cannot go on without: its absence is the table
// access's index error, raised so that the open is abandoned.
[[noreturn]] void missingKey(const KelTable& table, const char* key)
{
    KelString text;
    text.formatKpjMessage(2016, key, -1L, table.getLength());
    KelProjectOpenException::raise(text);
}

// An entry of the wrong type, or a null table, raises just as an absent key does, so the reference
// returned always refers to a real table.
KelTable& requiredTable(const KelTable& table, const char* key)
{
    KelTable* found = subTable(table, key);
    if (!found)
        missingKey(table, key);
    return *found;
}

// Checks that the key is there but not what type its value has; the conversion is left to the
// caller.
KelData& required(const KelTable& table, const char* key)
{
    const long index = table.getIndexFromAtom(KelAtom(key));
    if (index == -1)
        missingKey(table, key);
    return table.get(index);
}

// The type is tested before the value is read as an atom, so an entry of another type just does
// not match.
bool isAtom(const KelTable& table, const char* key, const char* value)
{
    const long index = table.getIndexFromAtom(KelAtom(key));
    return index != -1 && table.getType(index) == kelAtomType && KelAtom(table.get(index)) == KelAtom(value);
}

// Every table of the tree, the root first, through sub-tables and
// sequences of tables. The visitor may change the table it is given, but
// not replace the tables below it while they are walked.
void forEachTable(KelTable& table, const std::function<void(KelTable&)>& visit)
{
    // The visit comes before the descent, so sub-tables the visitor adds to this table are walked
    // too. A sequence of anything but tables is passed over: atoms inside a sequence have to be
    // handled by the visitor itself, as selectInMapperSide does for object paths.
    visit(table);
    for (long i = 0; i < table.getLength(); ++i) {
        const KelType type = table.getType(i);
        if (type == kelTableType) {
            if (auto* child = static_cast<KelTable*>(table.get(i)))
                forEachTable(*child, visit);
        } else if (type == kelSeqType) {
            auto* seq = static_cast<KelTypedSeq*>(table.get(i));
            if (!seq || seq->getType() != kelTableType)
                continue;
            for (long j = 0; j < seq->getLength(); ++j) {
                if (auto* child = static_cast<KelTable*>(seq->get(j)))
                    forEachTable(*child, visit);
            }
        }
    }
}

// Every entry `key` holding the atom `from` gets `to`.
void renameAtom(KelTable& tree, const char* key, const char* from, const char* to)
{
    const KelAtom keyAtom(key);
    const KelAtom fromAtom(from);
    const KelData toValue { KelAtom(to) };
    forEachTable(tree, [&](KelTable& table) {
        const long index = table.getIndexFromAtom(keyAtom);
        if (index != -1 && table.getType(index) == kelAtomType && KelAtom(table.get(index)) == fromAtom)
            table.set(index, toValue);
    });
}

void renameInteractor(KelTable& tree, const char* from, const char* to)
{
    renameAtom(tree, "Interactor Name", from, to);
}

void setEditor(KelTable& tree, std::initializer_list<const char*> interactors)
{
    // Each interactor name costs one walk of the whole tree. An editor name already in the table
    // is overwritten.
    for (const char* interactor : interactors) {
        forEachTable(tree, [&](KelTable& table) {
            if (isAtom(table, "Interactor Name", interactor))
                table.set(KelAtom("Editor Name"), KelData(KelAtom("KelOVMapEditor")));
        });
    }
}

// The class tables of "Types List", by index.
template <class Visit>
void forEachClass(KelTable& types, Visit visit)
{
    for (long i = 0; i < types.getLength(); ++i) {
        if (types.getType(i) == kelTableType) {
            if (auto* cls = static_cast<KelTable*>(types.get(i)))
                visit(*cls);
        }
    }
}

// --- (0.6 to 1.1) views sorted out of the view list

void sortViews(KelTable& root, KelTable& enumTable)
{
    KelTable& viewList = requiredTable(root, "View List");
    KelTable& types = requiredTable(root, "Types List");
    auto* containers = new KelTable(4);
    auto* decorations = new KelTable(4);
    // Runs from the end because every turn deletes entry i, which leaves the lower indices where
    // they were. The view is stolen before the delete, so from then on this loop must either hand
    // it to another table or delete it.
    for (long i = viewList.getLength() - 1; i >= 0; --i) {
        const KelAtom name = viewList.getAtomFromIndex(i);
        KelTable* view = viewList.getType(i) == kelTableType ? static_cast<KelTable*>(viewList.steal(i)) : nullptr;
        viewList.del(i);
        if (!view)
            continue;
        KelTable* parent = subTable(*view, "Parent Descriptor");
        // -1 marks a view without a parent descriptor. It matches none of the branches below, so
        // such a view is deleted, as is one whose view type is not 0, 1 or 2.
        long viewType = -1;
        if (parent) {
            KelEnum kind = required(*parent, "KelViewType");
            viewType = kind.value();
        }
        if (viewType == 0) {
            containers->set(name, KelData(view));
        } else if (viewType == 1) {
            decorations->set(name, KelData(view));
        } else if (viewType == 2) {
            // The parent cannot be null here, since view type 2 can only have been read from it.
            // The view moves into the class named by its data type, where the later steps, which
            // walk the types list, can reach it. If the types list has no such class, the view is
            // dropped.
            const KelAtom className = KelAtom(required(*parent, "Data Type"));
            KelTable* cls = subTable(types, className.str());
            if (cls)
                cls->getOrCreate(KelAtom("Views"))->set(name, KelData(view));
            else
                delete view;
        } else {
            delete view;
        }
    }
    // Added after the loop, which has emptied the view list by now; added earlier, the two tables
    // would be taken for views and removed.
    viewList.set(KelAtom("Container List"), KelData(containers));
    viewList.set(KelAtom("Decoration List"), KelData(decorations));
    renameAtom(root, "Data Type", "function", "KelFunction");
    renameAtom(root, "Data Type", "Function", "KelFunction");
    // The first of two renames. A class view with "Array View" in a 0.6 table becomes "Object
    // List" here, and choosersLoseSuffix turns that into "Object List View" in the step to 1.5.
    renameInteractor(root, "Array View", "Object List");
    // The enumerations are discarded. Once the table is empty, convertTable removes it from the
    // project table.
    while (enumTable.getLength() > 0)
        enumTable.del(enumTable.getLength() - 1);
}

// --- (1.1 to 1.2) functions described by signatures

KelString mangled(const char* type, bool pointer, const char* name)
{
    KelParameterDescriptor parameter(KelAtom(type), pointer ? kelPointer : kelByValue, KelAtom(name), KelString(""));
    KelString text;
    parameter.getMangledParameterTypeString(text);
    return text;
}

// Returns a new table for the caller to hand on. The static and virtual flags are written just
// when true, and the class just when it is a real atom, so an absent key means false or none. The
// empty property list is a placeholder that convertFunctions replaces for the main function and
// leaves for the init and validate helpers.
KelTable* functionEntry(const KelAtom& name, const KelString& signature, const KelString& paramNames, bool isStatic,
                        bool isVirtual, const KelData& cls)
{
    auto* entry = new KelTable(4);
    entry->set(KelAtom("Name"), KelData(name));
    entry->set(KelAtom("signature"), KelData(KelAtom(signature)));
    entry->set(KelAtom("paramNames"), KelData(paramNames));
    if (isStatic)
        entry->set(KelAtom("static"), KelData(true));
    if (isVirtual)
        entry->set(KelAtom("virtual"), KelData(true));
    entry->set(KelAtom("Property List"), KelData(new KelTable(4)));
    if (cls.getType() == kelAtomType && KelAtom(cls) != KEL_NIL_ATOM)
        entry->set(KelAtom("class"), cls);
    return entry;
}

void convertFunctions(KelTable& functions)
{
    // A signature is the mangled return type, treated as a nameless by-value parameter, followed
    // by the mangled parameters. These two return types serve every function in the list, so they
    // are made once.
    const KelString voidReturn = mangled("void", false, "");
    const KelString boolReturn = mangled("KelBoolean", false, "");
    // Taken before the loop adds the init and validate helpers, so entries beyond the original
    // count, already in the new form, are not converted again.
    const long count = functions.getLength();
    for (long i = 0; i < count; ++i) {
        if (functions.getType(i) != kelTableType)
            continue;
        KelTable& old = *static_cast<KelTable*>(functions.get(i));
        const KelAtom name = KelAtom(old.getOrDefault(KelAtom("Name"), KelData(KelAtom())));
        KelTable* argument = subTable(old, "argumentType");
        KelAtom type("void");
        bool pointer = false;
        if (argument) {
            type = KelAtom(argument->getOrDefault(KelAtom("kel_type"), KelData(KelAtom("void"))));
            pointer = static_cast<bool>(argument->getOrDefault(KelAtom("pointer"), KelData(false)));
        }
        KelString paramNames("arg@");
        // A void argument has no name and cannot be a pointer. For an argument of type KelInt the
        // parameter names stay "arg@", each name being closed by an at sign; for void they become
        // the empty text.
        if (type == KelAtom("void")) {
            pointer = false;
            paramNames = KelString("");
        }
        const KelString parameter = mangled(type.str(), pointer, "arg");
        const bool hasInit = static_cast<bool>(old.getOrDefault(KelAtom("Has Init Function"), KelData(false)));
        const bool hasValidate =
            static_cast<bool>(old.getOrDefault(KelAtom("Has Validate Function"), KelData(false)));
        const bool isVirtual = static_cast<bool>(old.getOrDefault(KelAtom("virtual"), KelData(false)));
        const bool isStatic = static_cast<bool>(old.getOrDefault(KelAtom("static"), KelData(false)));
        const KelData cls = old.getOrDefault(KelAtom("class"), KelData(KelAtom()));
        KelTable* oldProperties = subTable(old, "Property List");
        // Copied, because the old property list goes away with the old entry at the end of the
        // turn. The helper names are added to the copy.
        auto* properties = oldProperties ? new KelTable(*oldProperties) : new KelTable(4);

        KelTable* entry = functionEntry(name, voidReturn + parameter, paramNames, isStatic, isVirtual, cls);
        entry->set(KelAtom("Property List"), KelData(properties));
        // A flag on the old entry becomes a function of its own. "Load" with an init function gets
        // a second entry "Load_init", which returns KelBoolean and takes the same argument, and
        // the properties of "Load" record that name under "init func".
        if (hasInit) {
            const KelString initName = KelString(name.str()) + "_init";
            properties->set(KelAtom("init func"), KelData(KelAtom(initName)));
            functions.set(KelAtom(initName), KelData(functionEntry(KelAtom(initName), boolReturn + parameter,
                                                                   paramNames, isStatic, isVirtual, cls)));
        }
        if (hasValidate) {
            const KelString validateName = KelString(name.str()) + "_validate";
            properties->set(KelAtom("validate func"), KelData(KelAtom(validateName)));
            // The validator takes a KelShell pointer after the function's own argument, so its
            // parameter names read "arg@shell@" when there is an argument and "shell@" when there
            // is none.
            const KelString signature = boolReturn + parameter + mangled("KelShell", true, "shell");
            functions.set(KelAtom(validateName),
                          KelData(functionEntry(KelAtom(validateName), signature, paramNames + "shell@", isStatic,
                                                isVirtual, cls)));
        }
        // The old entry goes last: the values read above live in it.
        functions.set(i, KelData(entry));
    }
}

// --- (1.2 to 1.3) show and enable conditions become mappers

KelAtom fieldType(KelTable& types, KelTable& cls, const KelAtom& field)
{
    // Looks for the field in the class, then in its super classes, nearest first. The depth limit
    // of 256 ends the search if the super class names form a loop. When a super class is not in
    // the project's types list, its compiled meta object is asked once and the search ends there.
    // A field found nowhere gives the nil atom.
    KelTable* current = &cls;
    for (int depth = 0; current && depth < 256; ++depth) {
        if (KelTable* fields = subTable(*current, "Fields")) {
            if (KelTable* entry = subTable(*fields, field.str()))
                return KelAtom(entry->getOrDefault(KelAtom("kel_type"), KelData(KelAtom())));
        }
        const KelAtom super = KelAtom(current->getOrDefault(KelAtom("Super Class"), KelData(KelAtom())));
        if (super == KEL_NIL_ATOM)
            break;
        KelTable* next = subTable(types, super.str());
        if (!next) {
            if (KelMetaObject* meta = KelMetaObject::getMetaObject(super, false)) {
                KelFieldDescriptor descriptor(meta, field);
                if (descriptor.isLegal())
                    return descriptor.getFieldTypeName();
            }
            break;
        }
        current = next;
    }
    return KelAtom();
}

// Translates by position: old code 4 becomes 7, 5 and 6 keep their number, and 7 becomes 8. The
// old codes are 0 to 10, so 12 comes back as 12.
int newOperator(int old)
{
    static constexpr int kNew[] = { 1, 2, 3, 4, 7, 5, 6, 8, 9, 10, 11 };
    // A code no builder wrote keeps its value rather than becoming another
    // comparison.
    return old >= 0 && old <= 10 ? kNew[old] : old;
}

// Turns the three keys of one condition, such as "Show Operator", "Show Right" and "Show Left",
// into one mapper appended to the sequence. Answers whether a mapper was added. Without an
// operator key nothing is touched; with one, the three keys are removed even if no mapper results.
bool convertCondition(KelTable& properties, KelTable& types, KelTable& cls, KelTypedSeq& mappers, const char* kind,
                      const char* function)
{
    const std::string prefix(kind);
    const KelAtom operatorKey((prefix + " Operator").c_str());
    const KelAtom rightKey((prefix + " Right").c_str());
    const KelAtom leftKey((prefix + " Left").c_str());
    if (!properties.entryExists(operatorKey))
        return false;
    const int old = static_cast<short>(properties.get(operatorKey));
    const KelData right = properties.getOrDefault(rightKey, KelData(0L));
    const KelData left = properties.getOrDefault(leftKey, KelData(0L));
    KelAtom field;
    long number = 0;
    bool dropped = false;
    // Finds which operand names the field. An atom on the right wins and the left gives the
    // number. Otherwise a long on the left means there is no field to watch, and the condition is
    // dropped; that also covers both operands being absent, as each defaults to 0. With the atom
    // fCount on the left and 5 on the right, the field is fCount and the number 5.
    if (right.getType() == kelAtomType) {
        field = KelAtom(right);
        number = static_cast<long>(left);
    } else if (left.getType() == kelLongType) {
        dropped = true;
    } else {
        field = KelAtom(left);
        number = static_cast<long>(right);
    }
    // Old code 10 compares with 1 whatever number was stored; newOperator then writes it as 11.
    if (old == 10)
        number = 1;
    // The operands were copied into local values above, so removing the keys does not affect them.
    properties.delIfExists(operatorKey);
    properties.delIfExists(rightKey);
    properties.delIfExists(leftKey);
    if (dropped)
        return false;
    // The left side names the interactor's function to call, setEnable or setShow, and the right
    // side the class's field whose value decides. The mapper joins the two with the operator and
    // the number.
    auto* leftSide = new KelTable(4);
    leftSide->set(KelAtom("Type Name"), KelData(KelAtom("KelFunctionElement")));
    leftSide->set(KelAtom("TypeElement Name"), KelData(KelAtom(function)));
    leftSide->set(KelAtom("TypeElement Type"), KelData(KelAtom("KelFunction")));
    leftSide->set(KelAtom("TypeElement Declarator"), KelData(KelAtom("KelInteractor")));
    const KelAtom className = KelAtom(cls.getOrDefault(KelAtom("Name"), KelData(KelAtom())));
    auto* rightSide = new KelTable(4);
    rightSide->set(KelAtom("Type Name"), KelData(KelAtom("KelFieldElement")));
    rightSide->set(KelAtom("TypeElement Name"), KelData(field));
    rightSide->set(KelAtom("TypeElement Type"), KelData(fieldType(types, cls, field)));
    rightSide->set(KelAtom("TypeElement Declarator"), KelData(className));
    auto* mapper = new KelTable(4);
    mapper->set(KelAtom("Type Name"), KelData(KelAtom("KelMapNumToBool")));
    mapper->set(KelAtom("LeftSide"), KelData(leftSide));
    mapper->set(KelAtom("RightSide"), KelData(rightSide));
    mapper->set(KelAtom("kelMapType"), KelData(0));
    mapper->set(KelAtom("Operator"), KelData(newOperator(old)));
    mapper->set(KelAtom("Value"), KelData(number));
    mappers.pushValue(KelData(mapper));
    return true;
}

void convertMemberConditions(KelTable& properties, KelTable& types, KelTable& cls)
{
    if (!properties.entryExists(KelAtom("Show Operator")) && !properties.entryExists(KelAtom("Enable Operator")))
        return;
    auto* conditions = new KelTable(4);
    auto* mappers = new KelTypedSeq(kelTableType, 2, true);
    conditions->set(KelAtom("Type Name"), KelData(KelAtom("KelObjectViewMapper")));
    conditions->set(KelAtom("KelMapChildren"), KelData(mappers));
    conditions->set(KelAtom("Left Side Type Name"), KelData(KelAtom("KelInteractor")));
    conditions->set(KelAtom("Right Side Type Name"), cls.getOrDefault(KelAtom("Name"), KelData(KelAtom())));
    // Put into the properties before the conditions are converted; the mapper sequence is then
    // filled in place through the pointer kept here.
    properties.set(KelAtom("KEL Conditions"), KelData(conditions));
    bool made = convertCondition(properties, types, cls, *mappers, "Enable", "setEnable");
    // The call stands to the left of the "or", so the show condition is converted even when the
    // enable condition has already made a mapper. With the operands swapped it would be skipped
    // and its old keys would stay.
    made = convertCondition(properties, types, cls, *mappers, "Show", "setShow") || made;
    // Both conditions may have been dropped, for instance when each compared two numbers. A
    // conditions table without mappers is not left behind.
    if (!made)
        properties.del(KelAtom("KEL Conditions"));
}

void convertConditions(KelTable& types)
{
    forEachClass(types, [&](KelTable& cls) {
        for (const char* list : { "Fields", "Functions" }) {
            KelTable* members = subTable(cls, list);
            if (!members)
                continue;
            for (long i = 0; i < members->getLength(); ++i) {
                if (members->getType(i) != kelTableType)
                    continue;
                if (KelTable* properties = subTable(*static_cast<KelTable*>(members->get(i)), "Property List"))
                    convertMemberConditions(*properties, types, cls);
            }
        }
    });
}

// --- the later steps

void mapDialogInteractorType(KelTable& types)
{
    forEachClass(types, [&](KelTable& cls) {
        KelTable* views = subTable(cls, "Views");
        if (!views)
            return;
        for (long i = 0; i < views->getLength(); ++i) {
            if (views->getType(i) != kelTableType)
                continue;
            KelTable& view = *static_cast<KelTable*>(views->get(i));
            KelTable* local = subTable(view, "Local Descriptor");
            // The mapper in the local descriptor picks out the views concerned; others keep their
            // interactor type. For those picked, a parent descriptor with an interactor type is
            // required, and its absence abandons the open. Types 0 and 1 become 2.
            if (!local || !local->entryExists(KelAtom("KelObjectViewMapper")))
                continue;
            KelTable& parent = requiredTable(view, "Parent Descriptor");
            KelEnum kind = required(parent, "KelInteractorType");
            if (kind.value() == 0 || kind.value() == 1)
                parent.set(KelAtom("KelInteractorType"), enumValue("KelInteractorType", 2));
        }
    });
}

void choosersLoseSuffix(KelTable& types)
{
    // The suffixes go first, because the list further down sets the editor by the short names.
    // "List Box Chooser Int" becomes "List Box Chooser" here, gets its editor below, and becomes
    // "ListBox" in the step to 2.6.
    for (const char* suffix : { "Int", "Boolean", "Char", "Long", "Short", "UChar", "UInt", "ULong", "UShort" }) {
        for (const char* chooser : { "List Box Chooser", "Popdown Box Chooser" }) {
            const std::string name = std::string(chooser) + " " + suffix;
            renameInteractor(types, name.c_str(), chooser);
        }
    }
    // Holds strings rather than pointers, since the joined names must outlive the loop that builds
    // them. Four bars with nine suffixes give 36 names and the fixed list adds 19, so the editor
    // pass walks the tree 55 times.
    std::vector<std::string> names;
    for (const char* bar : { "Scroll Bar", "Slider", "Bitmap Bar", "Temperature Bar" }) {
        for (const char* suffix : { "Int", "UInt", "Char", "UChar", "Long", "ULong", "Short", "UShort", "Float" })
            names.push_back(std::string(bar) + " " + suffix);
    }
    for (const char* name :
         { "Object String List Box", "String Popdown Box", "Atom String Popdown Box", "Object String Popdown Box",
           "Atom String Menu List", "Object Menu List", "Menu List", "Palette Array View", "Document Array View",
           "List Box Chooser", "Popdown Box Chooser", "String List Box", "Atom String List Box", "Menu Box Sequence",
           "Menu Atom String List View", "Menu Box Atom String Sequence", "Menu Object String List View",
           "Menu Box Object Sequence", "Menu String List View" })
        names.emplace_back(name);
    for (const std::string& name : names)
        setEditor(types, { name.c_str() });
    // Name and editor change together in one visit. Matching is on the whole atom, so "Object List
    // View" itself is not matched again.
    forEachTable(types, [&](KelTable& table) {
        if (isAtom(table, "Interactor Name", "Object List")) {
            table.set(KelAtom("Interactor Name"), KelData(KelAtom("Object List View")));
            table.set(KelAtom("Editor Name"), KelData(KelAtom("KelOVMapEditor")));
        }
    });
}

std::uint32_t atomWord(const KelAtom& atom)
{
    // Reduces the atom record's address to the 32-bit word in which a resource value keeps its
    // name. renameTypedValue uses the same reduction to compare and to write.
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(static_cast<_KelAtomRecord*>(atom)));
}

// Values matched by type only: every value of that type named `from`.
void renameTypedValue(KelTable& tree, KelType type, const char* from, const char* to)
{
    forEachTable(tree, [&](KelTable& table) {
        for (long i = 0; i < table.getLength(); ++i) {
            if (table.getType(i) != type)
                continue;
            // A resource value's first word is the atom of its name.
            const KelData& value = table.get(i);
            // The replacement is fully built before set overwrites the entry it reads from. The
            // second word is carried over unchanged, and the type is passed explicitly so that an
            // icon stays an icon and a bitmap a bitmap.
            if (value.words().fWord0 == atomWord(KelAtom(from)))
                table.set(i, KelData(KelResourceData { atomWord(KelAtom(to)), value.words().fWord1 }, type));
        }
    });
}

void renameResourceEntry(KelTable& list, const char* from, const char* to, const char* file)
{
    const long index = list.getIndexFromAtom(KelAtom(from));
    if (index == -1 || list.getType(index) != kelTableType)
        return;
    // The entry is changed through the index just found, before it gets its new name. The file
    // goes under "Source Code File", the key in use at this version; outputPaths renames that key
    // in the step to 2.0.
    static_cast<KelTable*>(list.get(index))->set(KelAtom("Source Code File"), KelData(KelString(file)));
    list.changeName(KelAtom(from), KelAtom(to));
}

void companyResources(KelTable& root, KelTable& types)
{
    renameTypedValue(types, kelIconType, "tarnix", "companyIcon");
    renameTypedValue(types, kelIconType, "tesk", "productIcon");
    renameTypedValue(types, kelBitmapType, "tarnixBitmap", "companyBitmap");
    KelTable* resources = subTable(root, "Resources List");
    if (!resources)
        return;
    // A project without icons or bitmaps has nothing to rename there.
    if (KelTable* icons = subTable(*resources, "Icon List")) {
        renameResourceEntry(*icons, "tarnix", "companyIcon", "COMPANY.ICO");
        renameResourceEntry(*icons, "tesk", "productIcon", "PRODUCT.ICO");
    }
    if (KelTable* bitmaps = subTable(*resources, "Bitmap List"))
        renameResourceEntry(*bitmaps, "tarnixBitmap", "companyBitmap", "COMPANY.BMP");
}

// The old names can stand both in the object path and as the element name. Both places are
// changed, so the two keep agreeing.
void selectInMapperSide(KelTable& side)
{
    const KelData select { KelAtom("sSelect") };
    auto old = [](const KelData& value) {
        if (value.getType() != kelAtomType)
            return false;
        const KelAtom atom(value);
        return atom == KelAtom("sSelectAll") || atom == KelAtom("sMultipleSelect");
    };
    const long pathIndex = side.getIndexFromAtom(KelAtom("Object Path"));
    if (pathIndex != -1 && side.getType(pathIndex) == kelSeqType) {
        if (auto* path = static_cast<KelTypedSeq*>(side.get(pathIndex))) {
            for (long i = 0; i < path->getLength(); ++i) {
                if (old(path->get(i)))
                    path->setValue(i, select);
            }
        }
    }
    const long nameIndex = side.getIndexFromAtom(KelAtom("TypeElement Name"));
    if (nameIndex != -1 && old(side.get(nameIndex)))
        side.set(nameIndex, select);
}

void singleSelect(KelTable& types)
{
    forEachTable(types, [&](KelTable& table) {
        const long index = table.getIndexFromAtom(KelAtom("KelMapChildren"));
        if (index == -1 || table.getType(index) != kelSeqType)
            return;
        auto* mappers = static_cast<KelTypedSeq*>(table.get(index));
        if (!mappers || mappers->getType() != kelTableType)
            return;
        // Both sides of every mapper are treated, since either may refer to the selection. Mappers
        // nested inside others are reached by the tree walk around this loop.
        for (long i = 0; i < mappers->getLength(); ++i) {
            auto* mapper = static_cast<KelTable*>(mappers->get(i));
            if (!mapper)
                continue;
            for (const char* side : { "LeftSide", "RightSide" }) {
                if (KelTable* sideTable = subTable(*mapper, side))
                    selectInMapperSide(*sideTable);
            }
        }
    });
}

void effectiveDataType(KelTable& types)
{
    const KelAtom key("Get Data Type");
    const KelData value { KelAtom("kelEffectiveTypeName") };
    forEachTable(types, [&](KelTable& table) {
        // Replaces the value whatever it was, and adds the key to no table that lacks it.
        const long index = table.getIndexFromAtom(key);
        if (index != -1)
            table.set(index, value);
    });
}

void outputPaths(KelTable& root, KelTable& info, KelTable& types)
{
    root.delIfExists(KelAtom("Binding File"));
    // Read before "Input Path" is deleted below. The value is stored again as "Output Path" before
    // the path is made relative, so the project information keeps the path as given and the
    // relative form serves just for the prefix.
    const KelString output = info.entryExists(KelAtom("Input Path"))
                                 ? KelString(info.get(KelAtom("Input Path")))
                                 : KelString("");
    const KelFilePath projectPath(KelProjectData::getProjectPath());
    info.set(KelAtom("Saved Path"), KelData(projectPath.getWholePath()));
    KelFilePath relative(output);
    info.set(KelAtom("Output Path"), KelData(relative.getWholePath()));
    info.delIfExists(KelAtom("Input Path"));
    // An empty path is not made relative: the prefix then stays empty and the file names below
    // keep their text.
    if (!output.isEmpty())
        relative.makePathRelativeTo(projectPath);
    const std::string text = static_cast<const char*>(relative) ? static_cast<const char*>(relative) : "";
    // Ends the prefix with a separator unless it has one. If the relative path reads "gen", the
    // prefix is "gen\" and "app.hpp" becomes "gen\app.hpp".
    const std::string prefix =
        text.empty() || text.back() == '\\' || text.back() == '/' ? text : text + "\\";
    for (long i = types.getLength() - 1; i >= 0; --i) {
        if (types.getType(i) != kelTableType)
            continue;
        KelTable& cls = *static_cast<KelTable*>(types.get(i));
        const KelAtom lastHpp("Last HPP Generated");
        if (cls.entryExists(lastHpp))
            cls.set(lastHpp, KelData(KelString(prefix.c_str()) + KelString(cls.get(lastHpp))));
        // The prefix is applied under the old key, then the key is renamed. The implementation
        // file further down is renamed without a prefix.
        const KelAtom source("Source Code File");
        if (cls.entryExists(source)) {
            cls.set(source, KelData(KelString(prefix.c_str()) + KelString(cls.get(source))));
            cls.changeName(source, KelAtom("Header File"));
        }
        if (cls.entryExists(KelAtom("User Code File")))
            cls.changeName(KelAtom("User Code File"), KelAtom("Implementation File"));
    }
    if (KelTable* resources = subTable(root, "Resources List")) {
        // Also catches the entries renameResourceEntry wrote in the step to 1.7, which still use
        // the old key.
        forEachTable(*resources, [](KelTable& table) {
            if (table.entryExists(KelAtom("Source Code File")))
                table.changeName(KelAtom("Source Code File"), KelAtom("Source File"));
        });
    }
}

void bitmapDecorations(KelTable& types)
{
    forEachTable(types, [](KelTable& table) {
        if (!isAtom(table, "Interactor Name", "Bitmap"))
            return;
        // A bitmap without a view type counts as type 2 and keeps its name. Type 1, which
        // sortViews files under decorations, is the one that changes.
        long viewType = 2;
        const long index = table.getIndexFromAtom(KelAtom("KelViewType"));
        if (index != -1) {
            KelEnum kind = table.get(index);
            viewType = kind.value();
        }
        if (viewType == 1)
            table.set(KelAtom("Interactor Name"), KelData(KelAtom("Bitmap Decoration")));
    });
}

void javaContainers(KelTable& types)
{
    // Writes the class name and layout style for one kind. A deck gets style 3 and a grid 2;
    // group, box, tab control and embedded view take over their stored "Layout Style", or 1
    // without one; a wrapper or virtual view gets 1.
    auto convert = [](KelTable& table, const std::string& kind) {
        const bool keepsClass = kind == "Java Tab Control" || kind == "Java Embedded View" ||
                                kind == "Java Virtual View" || kind == "Java Wrapper";
        if (!keepsClass)
            table.set(KelAtom("Java Class Name"), KelData(KelAtom("KelContainer")));
        short style = 1;
        if (kind == "Java Deck")
            style = 3;
        else if (kind == "Java Grid")
            style = 2;
        else if (kind == "Java Group" || kind == "Java Box" || kind == "Java Tab Control" ||
                 kind == "Java Embedded View")
            style = static_cast<short>(table.getOrDefault(KelAtom("Layout Style"), KelData(static_cast<short>(1))));
        table.set(KelAtom("JAVA Layout Style"), KelData(style));
    };
    for (const char* kind : { "Java Wrapper", "Java Deck", "Java Virtual View", "Java Grid", "Java Group", "Java Box",
                              "Java Tab Control" }) {
        forEachTable(types, [&](KelTable& table) {
            if (isAtom(table, "Interactor Name", kind))
                convert(table, kind);
        });
    }
    // Runs after the loop, which has given decks, grids, groups and boxes the class KelContainer,
    // so those no longer match here. A wrapper, virtual view or tab control with this class is
    // converted a second time and takes its stored layout style.
    forEachTable(types, [&](KelTable& table) {
        if (isAtom(table, "Java Class Name", "KelEmbeddedView"))
            convert(table, "Java Embedded View");
    });
}

// Accepts 0.6, 1.1 to 1.9 and 2.0 to 2.10. Each of these either has an entry in convertProject's
// step list or is the current version.
bool knownVersion(short major, short minor)
{
    if (major == 0)
        return minor == 6;
    if (major == 1)
        return minor >= 1 && minor <= 9;
    return major == 2 && minor >= 0 && minor <= 10;
}

} // namespace

// ==== versions

void KelProject::loadTable(KelTable& table, const KelAtom& key, KelTable*& out)
{
    // Takes the sub-table out of the project table, so the caller's member becomes its sole owner;
    // an absent or null entry gives a new empty table. The old value of `out` is overwritten
    // without being freed, which is why openProject deletes each member first.
    const long index = table.getIndexFromAtom(key);
    if (index != -1 && table.getType(index) == kelTableType &&
        static_cast<KelTable*>(table.get(index)))
        out = static_cast<KelTable*>(table.steal(index));
    else
        out = new KelTable(4);
}

void KelProject::projectTableVersion(short major, short minor)
{
    // While a conversion runs, this member points at the incoming table's own "Version", so a
    // stamp goes straight into that table.
    if (!fVersionTable)
        fVersionTable = new KelTable(4);
    fVersionTable->set(KelAtom("Major"), KelData(major));
    fVersionTable->set(KelAtom("Minor"), KelData(minor));
}

void KelProject::getProjectTableVersion(short& major, short& minor)
{
    KelTable none;
    const KelTable& version = fVersionTable ? *fVersionTable : none;
    major = static_cast<short>(required(version, "Major"));
    minor = static_cast<short>(required(version, "Minor"));
}

// ==== the conversion steps

KelTable& KelProject::typesList()
{
    // Looked up afresh on each call through fProjectTable, which is the incoming table during a
    // conversion. Raises when the list is absent.
    return requiredTable(*fProjectTable, "Types List");
}

void KelProject::convertProjectFrom0_6to1_1()
{
    projectTableVersion(1, 1);
    if (!fEnumTable)
        fEnumTable = new KelTable(4);
    sortViews(*fProjectTable, *fEnumTable);
}

void KelProject::convertProjectFrom1_1to1_2()
{
    projectTableVersion(1, 2);
    forEachClass(typesList(), [](KelTable& cls) {
        if (KelTable* functions = subTable(cls, "Functions"))
            convertFunctions(*functions);
    });
}

void KelProject::convertProjectFrom1_2to1_3()
{
    projectTableVersion(1, 3);
    convertConditions(typesList());
}

void KelProject::convertProjectFrom1_3to1_4()
{
    projectTableVersion(1, 4);
    KelTable& types = typesList();
    mapDialogInteractorType(types);
    setEditor(types, { "Scroll Bar Int", "Scroll Bar UInt", "Scroll Bar Char", "Scroll Bar UChar", "Scroll Bar Long",
                       "Scroll Bar ULong", "Scroll Bar Short", "Scroll Bar UShort" });
}

void KelProject::convertProjectFrom1_4to1_5()
{
    projectTableVersion(1, 5);
    choosersLoseSuffix(typesList());
}

void KelProject::convertProjectFrom1_5to1_6()
{
    projectTableVersion(1, 6);
    KelTable& types = typesList();
    // The spelling in the second argument is the one older tables contain and must stay as it is,
    // or nothing would match.
    renameInteractor(types, "Menu Seperator View", "Menu Separator View");
    setEditor(types, { "Type In String", "Type In Char", "Type In UChar", "Type In Int", "Type In UInt",
                       "Type In Long", "Type In ULong", "Type In Short", "Type In UShort", "Type In Float",
                       "Type In Atom" });
}

void KelProject::convertProjectFrom1_6to1_7()
{
    projectTableVersion(1, 7);
    companyResources(*fProjectTable, typesList());
}

void KelProject::convertProjectFrom1_7to1_8()
{
    projectTableVersion(1, 8);
    singleSelect(typesList());
}

void KelProject::convertProjectFrom1_8to1_9()
{
    projectTableVersion(1, 9);
    effectiveDataType(typesList());
}

void KelProject::convertProjectFrom1_9to2_0()
{
    projectTableVersion(2, 0);
    if (!fProjectInfoTable)
        fProjectInfoTable = new KelTable(4);
    outputPaths(*fProjectTable, *fProjectInfoTable, typesList());
}

void KelProject::convertProjectFrom2_0to2_1()
{
    // Stamps 2.4, not 2.1: tables from 2.0 to 2.3 take this one step and go on with the step for
    // versions below 2.5.
    projectTableVersion(2, 4);
    setEditor(typesList(), { "Deck", "Bitmap", "Check Box", "Radio", "Bitmap Toggle", "Menu Check", "Menu Radio",
                             "Output Only" });
}

void KelProject::convertProjectFrom2_0to2_5()
{
    projectTableVersion(2, 5);
    bitmapDecorations(typesList());
}

void KelProject::convertProjectFrom2_0to2_6()
{
    projectTableVersion(2, 6);
    KelTable& types = typesList();
    // Relies on the step to 1.5 having removed the type suffixes; only the short chooser names are
    // matched.
    renameInteractor(types, "List Box Chooser", "ListBox");
    renameInteractor(types, "Popdown Box Chooser", "ComboBox");
}

void KelProject::convertProjectFrom2_0to2_7()
{
    projectTableVersion(2, 7);
    javaContainers(typesList());
}

void KelProject::convertProjectFrom2_0to2_8()
{
    projectTableVersion(2, 8);
    renameInteractor(typesList(), "Java Type In Area", "Java Type In");
}

void KelProject::convertProjectTo_2_10()
{
    // Leaves the version as it is. Being the last entry in the step list it cannot run twice in
    // one conversion, and openProject stamps the current version at the end.
    convertPrimitiveTypeNames(typesList());
}

void KelProject::convertPrimitiveTypeNames(KelTable& table)
{
    static const std::pair<const char*, const char*> kNames[] = {
        { "KelBoolean", "bool" },
        { "KelBool", "KelNum<bool>" },
        { "KelChar", "KelNum<char>" },
        { "KelUChar", "KelNum<unsigned char>" },
        { "KelShort", "KelNum<short>" },
        { "KelUShort", "KelNum<unsigned short>" },
        { "KelInt", "KelNum<int>" },
        { "KelUInt", "KelNum<unsigned int>" },
        { "KelLong", "KelNum<long>" },
        { "KelULong", "KelNum<unsigned long>" },
        { "KelFloat", "KelNum<float>" },
        { "KelDouble", "KelNum<double>" },
    };
    // Compares whole atoms under any key, so "KelBoolean" is not caught by the entry for
    // "KelBool". No new name is also an old one, so the order of the pairs does not matter. Atoms
    // inside sequences and names within mangled signatures are not changed.
    for (const auto& [from, to] : kNames) {
        const KelAtom fromAtom(from);
        const KelData toValue { KelAtom(to) };
        forEachTable(table, [&](KelTable& t) {
            for (long i = 0; i < t.getLength(); ++i) {
                if (t.getType(i) == kelAtomType && KelAtom(t.get(i)) == fromAtom)
                    t.set(i, toValue);
            }
        });
    }
}

void KelProject::convertProject()
{
    short major = 0;
    short minor = 0;
    getProjectTableVersion(major, minor);
    // Decided before the loop, because the steps overwrite the version it is based on.
    if (major < 2 || (major == 2 && minor <= 1))
        fOlderThan2Dot2 = true;
    using Step = void (KelProject::*)();
    struct Entry {
        bool (*runs)(short major, short minor);
        Step step;
    };
    static const Entry kSteps[] = {
        { [](short a, short b) { return a == 0 && b == 6; }, &KelProject::convertProjectFrom0_6to1_1 },
        { [](short a, short b) { return a == 1 && b == 1; }, &KelProject::convertProjectFrom1_1to1_2 },
        { [](short a, short b) { return a == 1 && b == 2; }, &KelProject::convertProjectFrom1_2to1_3 },
        { [](short a, short b) { return a == 1 && b == 3; }, &KelProject::convertProjectFrom1_3to1_4 },
        { [](short a, short b) { return a == 1 && b == 4; }, &KelProject::convertProjectFrom1_4to1_5 },
        { [](short a, short b) { return a == 1 && b == 5; }, &KelProject::convertProjectFrom1_5to1_6 },
        { [](short a, short b) { return a == 1 && b == 6; }, &KelProject::convertProjectFrom1_6to1_7 },
        { [](short a, short b) { return a == 1 && b == 7; }, &KelProject::convertProjectFrom1_7to1_8 },
        { [](short a, short b) { return a == 1 && b == 8; }, &KelProject::convertProjectFrom1_8to1_9 },
        { [](short a, short b) { return a == 1 && b == 9; }, &KelProject::convertProjectFrom1_9to2_0 },
        { [](short a, short b) { return a == 2 && b < 4; }, &KelProject::convertProjectFrom2_0to2_1 },
        { [](short a, short b) { return a == 2 && b < 5; }, &KelProject::convertProjectFrom2_0to2_5 },
        { [](short a, short b) { return a == 2 && b < 6; }, &KelProject::convertProjectFrom2_0to2_6 },
        { [](short a, short b) { return a == 2 && b < 7; }, &KelProject::convertProjectFrom2_0to2_7 },
        { [](short a, short b) { return a == 2 && b < 8; }, &KelProject::convertProjectFrom2_0to2_8 },
        { [](short a, short b) { return a == 2 && b < 10; }, &KelProject::convertProjectTo_2_10 },
    };
    // The version is read again before every entry, which lets the steps chain. A 1.8 table goes
    // to 1.9, 2.0, 2.4, 2.5, 2.6, 2.7 and 2.8 and then gets its type names converted; a 2.6 table
    // starts at the step to 2.7; a 2.10 table matches nothing. Entries must stay in ascending
    // order, or a step could be passed over.
    for (const Entry& entry : kSteps) {
        getProjectTableVersion(major, minor);
        if (entry.runs(major, minor))
            (this->*entry.step)();
    }
}

// ==== Java views

int KelProject::detectJavaViews(KelTable& projectInfo, KelTable& typesList)
{
    // Answers 3 when the framework class has Java views, else 0. If the types list lacks the named
    // class, its first entry is examined instead; without a framework name the answer is 0 at
    // once.
    const KelAtom framework = KelAtom(projectInfo.getOrDefault(KelAtom("KelFramework"), KelData(KelAtom())));
    if (framework == KEL_NIL_ATOM)
        return 0;
    KelTable* cls = subTable(typesList, framework.str());
    if (!cls && typesList.getLength() > 0 && typesList.getType(0) == kelTableType)
        cls = static_cast<KelTable*>(typesList.get(0));
    KelTable* views = cls ? subTable(*cls, "Views") : nullptr;
    return views && tableHasJavaViews(*views) ? 3 : 0;
}

// ==== opening

void KelProject::checkOpenable(KelTable& table)
{
    // Only reads, so a refused table goes back to the caller unchanged.
    KelTable* version = subTable(table, "Version");
    if (!version)
        missingKey(table, "Version");
    const short major = static_cast<short>(required(*version, "Major"));
    const short minor = static_cast<short>(required(*version, "Minor"));
    if (!knownVersion(major, minor)) {
        KelString text;
        text.formatKpjMessage(10970, static_cast<int>(major), static_cast<int>(minor));
        KelProjectOpenException::raise(text);
    }
}

void KelProject::convertTable(KelTable& table)
{
    // The steps work on the project's members; they are pointed at the
    // incoming table for the conversion and given back after it, whatever
    // happens, so the open project is untouched until the table is sound.
    KelTable* savedTable = fProjectTable;
    KelTable* savedVersion = fVersionTable;
    KelTable* savedEnum = fEnumTable;
    KelTable* savedInfo = fProjectInfoTable;
    const bool savedOlder = fOlderThan2Dot2;
    auto restore = [&] {
        fProjectTable = savedTable;
        fVersionTable = savedVersion;
        fEnumTable = savedEnum;
        fProjectInfoTable = savedInfo;
    };
    fProjectTable = &table;
    fVersionTable = subTable(table, "Version");
    // This and the next line may add an empty table so that the steps have one to write to. The
    // ones left empty are removed again, this one below and "Project" in openProject.
    fEnumTable = table.getOrCreate(KelAtom("Enum Table"));
    fProjectInfoTable = table.getOrCreate(KelAtom("Project"));
    fOlderThan2Dot2 = false;
    try {
        convertProject();
    } catch (...) {
        restore();
        fOlderThan2Dot2 = savedOlder;
        throw;
    }
    // The flag itself is put back to the open project's value, so the result for the new table
    // waits here until openProject has taken that table over.
    fConvertedOlderThan2Dot2 = fOlderThan2Dot2;
    fOlderThan2Dot2 = savedOlder;
    restore();
    if (subTable(table, "Enum Table") && subTable(table, "Enum Table")->getLength() == 0)
        table.del(KelAtom("Enum Table"));
}

void KelProject::openProject(KelTable& table)
{
    // The destructor clears the flag on every way out, including an exception from the checks or
    // the conversion.
    struct Busy {
        bool& fFlag;
        explicit Busy(bool& flag) : fFlag(flag) { fFlag = true; }
        ~Busy() { fFlag = false; }
    } busy(fBusy);
    // Checked and converted first: a refusal or a failed step throws here,
    // with the project as it was and the table still the caller's.
    checkOpenable(table);
    short readMajor = 0;
    short readMinor = 0;
    {
        // Remembered now because the conversion overwrites the version; updateDialogNames needs
        // the one the file had.
        KelTable& version = requiredTable(table, "Version");
        readMajor = static_cast<short>(version.get(KelAtom("Major")));
        readMinor = static_cast<short>(version.get(KelAtom("Minor")));
    }
    const bool hadEnumTable = table.entryExists(KelAtom("Enum Table"));
    const bool hadProject = table.entryExists(KelAtom("Project"));
    convertTable(table);
    // Drops the table convertTable created for the steps if nothing was written to it.
    if (!hadProject && subTable(table, "Project") && subTable(table, "Project")->getLength() == 0)
        table.del(KelAtom("Project"));
    (void)hadEnumTable;

    // A close took the database listener off the list; once on it, it is
    // told of the open.
    if (fDBListener) {
        remove(fDBListener);
        attach(fDBListener);
    }
    openProjectBegin(table);
    const long colours = table.getIndexFromAtom(KelAtom("Custom Color List"));
    if (colours != -1 && table.getType(colours) == kelSeqType &&
        static_cast<KelTypedSeq*>(table.get(colours))) {
        fCustomColorList = *static_cast<KelTypedSeq*>(table.get(colours));
        KelColorObject::fCustomColorList = fCustomColorList;
    } else {
        KelColorObject::fCustomColorList.setLength(0);
    }

    fCurrentDataSource = nullptr;
    // From here the project owns the incoming table and frees it at the next open. The sub-tables
    // loaded below are stolen from it, so each has one owner and the separate deletes do not
    // overlap.
    delete fProjectTable;
    fProjectTable = &table;
    delete fVersionTable;
    loadTable(table, KelAtom("Version"), fVersionTable);
    delete fEnumTable;
    loadTable(table, KelAtom("Enum Table"), fEnumTable);
    delete fProjectInfoTable;
    loadTable(table, KelAtom("Project"), fProjectInfoTable);
    delete fViewList;
    loadTable(table, KelAtom("View List"), fViewList);
    delete fComposerList;
    loadTable(table, KelAtom("Composer List"), fComposerList);
    delete fBuilderInfo;
    loadTable(table, KelAtom("Builder Info"), fBuilderInfo);
    delete fViewPairList;
    loadTable(table, KelAtom("View Pair List"), fViewPairList);
    fOlderThan2Dot2 = fConvertedOlderThan2Dot2;

    KelTable& info = *fProjectInfoTable;
    KelProjectData::enableDatabase(true);
    if (KelTable* database = subTable(info, "Database"); database && KelProjectData::databaseEnabled()) {
        const KelAtom className = KelAtom(database->getOrDefault(KelAtom("Class Name"), KelData(KelAtom())));
        KelMetaObject* meta = className != KEL_NIL_ATOM ? KelMetaObject::getMetaObject(className, true) : nullptr;
        KelDataSource* source = nullptr;
        // The class is checked before an object of it is made. Should the cast still fail, the
        // object is deleted here, as nothing else holds it.
        if (meta && meta->isA(KelAtom("KelDataSource"))) {
            KelProbeObject* made = KelMetaObject::createFromName(className, nullptr);
            source = dynamic_cast<KelDataSource*>(made);
            if (!source)
                delete made;
        }
        if (source) {
            fCurrentDataSource = source;
            source->setProperties(*database);
        } else if (className != KEL_NIL_ATOM) {
            reportNotOfKind(className, "KelDataSource");
        }
    }
    // The desk's commands follow the source read back, as they follow one
    // chosen.
    dataSourceChanged();
    eatMessages();
    eatMessages();

    // Every setting is read with a fallback, so a table written before a key existed still opens.
    // The fallbacks are not all zero: "Environment" gives 1 and "Java Applet Main Dialog" gives
    // true.
    auto get = [&](const char* key, const KelData& fallback) -> KelData& {
        return info.getOrDefault(KelAtom(key), fallback);
    };
    fElementCount = static_cast<long>(get("Project Element Count", KelData(0L)));
    fProjectType = static_cast<int>(get("Project Type", KelData(0)));
    fDevEnviron = static_cast<int>(get("Environment", KelData(1)));
    fDefaultFrameworkName = KelAtom(get("KelFramework", KelData(KelAtom("KelFramework"))));
    fAppletIsEmbedded = static_cast<bool>(get("Java Applet Main Dialog", KelData(true)));
    fJavaPackageName = KelString(get("Java Package Name", KelData(KelString(""))));
    fJavaPackageNameModified = static_cast<bool>(get("Java Package Name Modified", KelData(false)));
    {
        KelData& level = get("Java Error Message Level", enumValue("KelJavaErrorMsgLevel", kelJavaErrorsShown));
        // The level may be stored as an enum or as a plain number; both forms are accepted, as for
        // the default layout below.
        const long value = level.getType() == kelEnumType ? static_cast<KelEnum>(level).value()
                                                          : static_cast<long>(level);
        fJavaErrorMsgLevel = static_cast<javaErrorMsgLevel>(value);
    }
    fJavaErrorMsgLevelModified = static_cast<bool>(get("Java Error Message Level Modified", KelData(false)));
    fCompanyName = KelString(get("Company Name", KelData(KelString(""))));
    fProductName = KelString(get("Product Name", KelData(KelString(""))));
    fVersion = KelString(get("Product Version", KelData(KelString(""))));
    fCopyrightMsg = KelString(get("Copyright Message", KelData(KelString(""))));
    fHelpViewerName = KelAtom(get("Help Viewer", KelData(KelAtom("(None)"))));
    fDefaultHelpFile = KelString(get("Default Help File", KelData(KelString(""))));
    {
        KelData& layout = get("Default Layout", enumValue("Default Layout", 0));
        fDefaultLayout = static_cast<int>(layout.getType() == kelEnumType ? static_cast<KelEnum>(layout).value()
                                                                          : static_cast<long>(layout));
    }
    fProjectModified = static_cast<bool>(get("Project Modified", KelData(false)));
    fIsLegacy = static_cast<bool>(get("Using Legacy Database", KelData(false)));
    fMultiUser = static_cast<bool>(get("Project Access", KelData(false)));
    fHelpViewer = nullptr;
    // The atom "(None)" stands for no viewer and is also the fallback, so a table without the key
    // creates nothing. A name that is not a help viewer class is reported, and the open goes on
    // without a viewer.
    if (fHelpViewerName != KelAtom("(None)")) {
        KelMetaObject* meta = KelMetaObject::getMetaObject(fHelpViewerName, true);
        KelHelpViewer* viewer = nullptr;
        if (meta && meta->isA(KelAtom("KelHelpViewer"))) {
            KelProbeObject* made = KelMetaObject::createFromName(fHelpViewerName, nullptr);
            viewer = dynamic_cast<KelHelpViewer*>(made);
            if (!viewer)
                delete made;
        }
        if (viewer) {
            fHelpViewer = static_cast<KelObject*>(viewer);
            viewer->setProperties(info, false);
        } else {
            reportNotOfKind(fHelpViewerName, "KelHelpViewer");
        }
    }
    // Comes after the settings are read, because it overrides the "Project Access" value just
    // stored. While the slot holds its default, the answer is false and the value stands.
    if (fTemplateLoadedFunc())
        fMultiUser = false;

    // Worked out in two stages. "App Type" gives 1 for any non-zero value, and without that key
    // the Java views decide. A stored "Default Deployment" then replaces the result: "App Type" 2
    // alone gives 1, but together with a default deployment of 0 it gives 0.
    short deployment = 0;
    if (!info.entryExists(KelAtom("App Type"))) {
        KelTable none;
        KelTable* types = subTable(table, "Types List");
        if (detectJavaViews(info, types ? *types : none) == 3)
            deployment = 1;
    } else if (static_cast<short>(info.get(KelAtom("App Type"))) != 0) {
        deployment = 1;
    }
    if (KelTable* defaults = subTable(info, "Client Connection Defaults")) {
        KelAtom first = KelAtom(defaults->getOrDefault(KelAtom("First Object Class"), KelData(KelAtom())));
        // Tables may hold the class under either of two keys; the second is tried when the first
        // is absent or nil.
        if (first == KEL_NIL_ATOM)
            first = KelAtom(defaults->getOrDefault(KelAtom("First Object's Class"), KelData(KelAtom())));
        fFirstObjectClass = first;
        if (KelTable* dialog = subTable(*defaults, "Initial Dialog"))
            fInitialDialogArg.setProperties(*dialog);
    }
    if (info.entryExists(KelAtom("Default Deployment"))) {
        KelData& stored = info.get(KelAtom("Default Deployment"));
        deployment = static_cast<short>(stored.getType() == kelEnumType ? static_cast<KelEnum>(stored).value()
                                                                        : static_cast<long>(stored));
        // Written back as an enum, so a value stored as a plain number has the enum form from now
        // on.
        info.set(KelAtom("Default Deployment"), enumValue("KelProjectGalleryType", deployment));
    }
    fOpenedDeployment = deployment;
    if (KelProjectData::javaEnabled() && KelProjectData::getProjectGalleryType() != deployment)
        KelProjectData::setProjectGalleryType(deployment);
    fSaveHistoryFunc();
    eatMessages();

    // First of three passes: the adapters read the table, then the views open, and then the
    // adapters hear that the project is open. An adapter's projectOpened can therefore count on
    // every adapter having seen the table. Pending messages are handled between the calls.
    for (long i = fProjInfoList.length() - 1; i >= 0; --i) {
        if (KelProjectInfoAdp* adapter = fProjInfoList[i])
            adapter->openProject(table);
        eatMessages();
    }
    for (long i = 0; i < fProjectViewList.length(); ++i) {
        if (KelProjectElement* view = fProjectViewList[i])
            fViewOpenFunc(*view);
        eatMessages();
    }
    for (long i = 0; i < fProjInfoList.length(); ++i) {
        if (KelProjectInfoAdp* adapter = fProjInfoList[i])
            adapter->projectOpened();
        eatMessages();
    }
    computeDependencies(false);
    openProjectEnd();
    // Given the version read from the file, since the version table was advanced by the
    // conversion.
    updateDialogNames(readMajor, readMinor);
    // The final stamp. It replaces the 2.8 or 2.9 a converted project carries at this point, as
    // the last conversion step writes no version.
    projectTableVersion(kCurrentMajor, kCurrentMinor);
    // Cleared after the calls above, so whatever they set it to, the project starts out as not
    // needing a save, even when its table was converted.
    KelFramework::fFileNeedsSaving = false;
    // A current view already set is kept; otherwise the first view is used. With no views at all,
    // none is selected.
    if (!fCurrentProjectView && fProjectViewList.length() > 0)
        fCurrentProjectView = fProjectViewList[0];
    if (fCurrentProjectView)
        fViewSelectedFunc(*fCurrentProjectView);
    fInteractorNamesFunc();
}

void KelProject::updateDialogNames(short major, short minor)
{
    // Runs for files read as 2.0 to 2.8. The 2.9 stamp is in place while the slot's function runs;
    // openProject then replaces it with the current version.
    if (major != 2 || minor >= 9)
        return;
    projectTableVersion(2, 9);
    fDialogNamesFunc(*this);
}

void KelProject::reportNotOfKind(const KelAtom& className, const char* kind)
{
    // Shows a message box and returns normally, so the caller goes on without the object it could
    // not make.
    KelString text;
    text.formatKpjMessage(10972, className.str(), kind);
    KelMessage box;
    box.display(nullptr, kelExclamationIcon, kelOkButtons, kelApplicationModal, text, messageText(10971), 0);
}

namespace {

// The functions the slots hold until another part of the builder fills them. They do nothing, and
// noTemplate answers false, so openProject can call the slots without testing them.
void noView(KelProjectElement&) { }
void noProjectDialogs(KelProject&) { }
void noInteractorNames() { }
bool noTemplate()
{
    return false;
}

} // namespace

// Constant initialization sets these slots before any dynamic initializer runs, so code that fills
// a slot during start-up will not have its function overwritten by the default.
constinit KelHookSlot<void (*)(KelProjectElement&)> KelProject::fViewOpenFunc { &noView };
constinit KelHookSlot<void (*)(KelProject&)> KelProject::fDialogNamesFunc { &noProjectDialogs };
constinit KelHookSlot<void (*)()> KelProject::fInteractorNamesFunc { &noInteractorNames };
constinit KelHookSlot<bool (*)()> KelProject::fTemplateLoadedFunc { &noTemplate };
// Shares the default of the slot for interactor names, since both take no argument and return
// nothing.
constinit KelHookSlot<void (*)()> KelProject::fSaveHistoryFunc { &noInteractorNames };
