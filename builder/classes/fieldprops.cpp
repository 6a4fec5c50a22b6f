// A field as the developer edits it: the property sheet's table and the
// handling of each key, the numeric bounds that survive a type change, the
// label typed in the project window, and renames with their checks.
//
// The name check and the declaration parser sit in layers above this one
// and install themselves in the hook slots below.
#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "classes/valuename.hpp"
#include "project/project.hpp"
#include "project/projdata.hpp"

#include <exprprop.hpp>
#include <framewk.hpp>
#include <kelsystem.hpp>
#include <kelvaluenames.hpp>
#include <message.hpp>

#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A KelString can convert to a null pointer, and building a std::string from null is undefined, so
// null becomes the empty string here.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// Stands in until a name check is installed: it refuses null and empty names, accepts the rest and
// leaves the message untouched.
bool acceptAnyName(const KelString& name, KelProjectElement::ProjectKind, KelString&, bool, bool)
{
    const char* chars = name;
    return chars && *chars;
}

// Until a parser is installed no label can be read, so validateChangeLabel returns false before it
// touches the field.
bool noLabelParser(KelFieldEl&, const KelString&, KelFieldEl&)
{
    return false;
}

// Without a type property layer the sheet shows a type as its bare name, which typeNameOfValue
// below reads back.
KelData typeNameValue(KelFieldEl&, const KelAtom& type)
{
    return KelData(type);
}

KelAtom typeNameOfValue(const KelData& value)
{
    return kel::classes::nameOfValue(value);
}

// The default bounds of a numeric type, as values of its own kind.
struct Range {
    // Both ends carry the KelData type of the field's own kind, because setValidRange converts a
    // kept bound to the type found here.
    KelData min;
    KelData max;
};

// A wrapped number is unwrapped first: "KelNum<long>" has 12 characters, so substr(7, 4) leaves
// "long". A nil name or one not listed falls through to the short range at the end, so callers
// test isPlainNumeric where the type may not be a number.
Range rangeOf(const KelAtom& type)
{
    std::string name = type == KEL_NIL_ATOM ? std::string() : std::string(type.str());
    if (name.rfind("KelNum<", 0) == 0 && name.back() == '>')
        name = name.substr(7, name.size() - 8);
    if (name == "int")
        return { KelData(INT_MIN), KelData(INT_MAX) };
    // The bounds of long are those of int, and unsigned long likewise stops at 4294967295, so the
    // range does not grow where long has 64 bits.
    if (name == "long")
        return { KelData(static_cast<long>(INT_MIN)), KelData(static_cast<long>(INT_MAX)) };
    if (name == "char")
        return { KelData(static_cast<char>(-128)), KelData(static_cast<char>(127)) };
    if (name == "bool")
        return { KelData(false), KelData(true) };
    if (name == "unsigned char")
        return { KelData(static_cast<unsigned char>(0)), KelData(static_cast<unsigned char>(255)) };
    if (name == "unsigned long")
        return { KelData(0UL), KelData(4294967295UL) };
    if (name == "unsigned short")
        return { KelData(static_cast<unsigned short>(0)), KelData(static_cast<unsigned short>(65535)) };
    if (name == "unsigned int")
        return { KelData(0U), KelData(4294967295U) };
    // A double is held to the float range; the bounds differ from those of float in their KelData
    // type, not in their size.
    if (name == "double")
        return { KelData(-static_cast<double>(FLT_MAX)), KelData(static_cast<double>(FLT_MAX)) };
    if (name == "float")
        return { KelData(-FLT_MAX), KelData(FLT_MAX) };
    return { KelData(static_cast<short>(-32768)), KelData(static_cast<short>(32767)) };
}

// Brings bounds of different types to one scale so they can be compared across a type change. A
// double holds 32-bit integers exactly, so the equality tests against the default bounds are
// reliable for them.
double numberOf(const KelData& value)
{
    switch (value.getType()) {
    case kelFloatType:
    case kelDoubleType:
        return static_cast<double>(value);
    // Read through unsigned long, as 4294967295 would turn negative in a 32-bit signed long and
    // compare below every positive bound.
    case kelULongType:
    case kelUIntType:
        return static_cast<double>(static_cast<unsigned long>(value));
    default:
        return static_cast<double>(static_cast<long>(value));
    }
}

// Enumerations have a numeric kind too, but get no minimum and maximum, so they are turned away
// together with names that are no number.
bool isPlainNumeric(const KelAtom& type)
{
    const KelType kind = kelNumericKelTypeFromName(type);
    return kind != kelVoidType && kind != kelEnumType;
}

// The second argument gives its type and nothing else; its value is not used.
KelData converted(const KelData& value, const KelData& like)
{
    return value.transformToType(like.getType());
}

} // namespace

// The slots are constant-initialized, so they hold their defaults before any dynamic initializer
// runs. A higher layer can therefore install its function from a static initializer without having
// it overwritten later.
constinit KelHookSlot<KelFieldEl::NameCheck> KelFieldEl::fNameCheckFunc { &acceptAnyName };
constinit KelHookSlot<KelFieldEl::LabelParser> KelFieldEl::fLabelParserFunc { &noLabelParser };
constinit KelHookSlot<KelFieldEl::TypeProperty> KelFieldEl::fTypePropertyFunc { &typeNameValue };
constinit KelHookSlot<KelFieldEl::TypeText> KelFieldEl::fTypeTextFunc { &typeNameOfValue };

// Runs after fTypeName holds the new type, which is why the old one has to be passed in. A bound
// the developer chose survives if the new type can hold it; one that equals the old default, or no
// longer fits, is dropped, and the sheet then fills in the new default. From int to char, a
// maximum of 100 stays as a char, while 1000 goes because 127 is less.
void KelFieldEl::setValidRange(const KelAtom& oldType)
{
    if (!fPropertyList || !fPropertyList->entryExists(KelAtom("Max Value")))
        return;
    const KelData max = fPropertyList->get(KelAtom("Max Value"));
    // The minimum may be missing while the maximum is there; the old default then takes its place
    // and the test below treats it as unchanged.
    const KelData min = fPropertyList->getOrDefault(KelAtom("Min Value"), rangeOf(oldType).min);
    const Range before = rangeOf(oldType);
    const Range after = rangeOf(fIsArray ? arrayElementTypeName() : fTypeName);
    // From int to unsigned char, a minimum of -5 is dropped because 0 is greater, while 10 is kept
    // and converted.
    if (numberOf(min) == numberOf(before.min) || numberOf(after.min) > numberOf(min))
        fPropertyList->delIfExists(KelAtom("Min Value"));
    else
        fPropertyList->set(KelAtom("Min Value"), converted(min, after.min));
    if (numberOf(max) == numberOf(before.max) || numberOf(after.max) < numberOf(max))
        fPropertyList->delIfExists(KelAtom("Max Value"));
    else
        fPropertyList->set(KelAtom("Max Value"), converted(max, after.max));
}

// Works in two directions. For the sheet, a missing bound is first written to the list as the
// default and then shown. For storing, a bound equal to the default is taken out again, so that it
// follows the type instead of being fixed at today's number.
void KelFieldEl::getNumericProperty(const KelAtom& key, KelTable& table, KelTable& list, KelData& bound, bool edited)
{
    if (edited) {
        if (!list.entryExists(key))
            list.set(key, bound);
        table.set(key, list.get(key));
    } else if (list.entryExists(key) && numberOf(list.get(key)) == numberOf(bound)) {
        list.del(key);
    }
}

// Fills the sheet from the field, but also writes to the field: default bounds enter its property
// list, and flags that do not go together are corrected. The order matters, as later rows depend
// on the persistent and pointer flags settled earlier.
void KelFieldEl::editedFieldProperties(KelTable& table)
{
    // An enumeration tag has just its own two rows and leaves before the type and storage rows.
    // The value stays blank unless it was set by hand; setProperty reads a blank the same way, so
    // showing and storing agree.
    if (fieldIsEnumTag()) {
        table.delIfExists(KelAtom("Access"));
        table.delIfExists(KelAtom("Property List"));
        table.set(KelAtom("Pretty Name"), KelData(fEnumPrettyName));
        char value[32] = {};
        if (fEnumValueSetExplicitly)
            std::snprintf(value, sizeof value, "%d", fEnumValue);
        table.set(KelAtom("Value"), KelData(KelString(value)));
        return;
    }
    // These defaults land in the field's own list; storedFieldBounds is the counterpart that
    // removes them from a table to be stored.
    if (isPlainNumeric(fTypeName) && !fIsArray) {
        Range range = rangeOf(fTypeName);
        KelTable& list = *getPropertyTable();
        getNumericProperty(KelAtom("Max Value"), table, list, range.max, true);
        getNumericProperty(KelAtom("Min Value"), table, list, range.min, true);
    }
    if (canHaveStringLen())
        table.set(KelAtom("String Length"), KelData(fFieldLength));

    // For an array it is the element that decides whether the type is simple, while the meta
    // object below is looked up for the array type itself.
    const KelAtom element = fIsArray ? arrayElementTypeName() : fTypeName;
    const bool simple = kelIsPrimitiveType(element) || element == KelAtom("KelCurrency") ||
                        element == KelAtom("KelDateTime");
    KelMetaObject* meta = KelMetaObject::getMetaObject(fTypeName, false);
    // Storage rows need a data source and a type that can be stored: a persistent class, a simple
    // type or an array.
    if (KelProjectData::getDataSource() && ((meta && meta->getPersistent()) || simple || fIsArray)) {
        // A pointer to a simple value cannot be persistent, so the flag is taken off here, before
        // its row is written, and the project is marked as needing a save.
        if (fPersistent && fIsPointer && simple && !fIsArray) {
            setPersistent(false);
            KelFramework::fFileNeedsSaving = true;
            isDirty(true);
        }
        table.set(KelAtom("Persistent"), KelData(fPersistent));
        if (fPersistent) {
            if (meta && meta->isEnumeration())
                table.set(KelAtom("Store as Tag"), KelData(fStoreAsTag));
            table.set(KelAtom("Make Unique"), KelData(fUnique));
        }
    }
    // The row is for a field whose own type is a class derived from KelObjectDataArray. A field
    // made an array through "Is Array" already has its element type in its type name, so the
    // separate one is cleared.
    if (!fIsArray && meta && meta->inheritsFrom(KelAtom("KelObjectDataArray")))
        table.set(KelAtom("Array Element Type"), KelData(fArrayElementType));
    else
        fArrayElementType = KEL_NIL_ATOM;
    if (fIsPointer && fPersistent)
        table.set(KelAtom("Allow SubClass Instance"), KelData(fAllowSubClass));
    // A stored simple value or array is held by value: the pointer flag is cleared and the row
    // left out, so it cannot be turned on from the sheet.
    if (fPersistent && (simple || fIsArray))
        fIsPointer = false;
    else
        table.set(KelAtom("Pointer"), KelData(fIsPointer));
    table.set(KelAtom("Static"), KelData(fIsStatic));
    table.set(KelAtom("Shared"), KelData(fIsShared));
    table.set(KelAtom("Is Array"), KelData(fIsArray));
    // A template instance gets a nested table in place of a single name. Edits inside it come back
    // through propertyChanged with "Data Type" at the head of the path.
    if (fKind == kelTemplateFieldKind) {
        table.set(KelAtom("Data Type"), KelData(getTemplateFieldProperties(true)));
    } else {
        KelString primitive;
        getPrimitiveTypeName(element, primitive);
        table.set(KelAtom("Data Type"), fTypePropertyFunc(*this, KelAtom(primitive)));
    }

    // A field without a parent has no owner to offer, so the expression editors are then given
    // null. What they return is handled by setCondition.
    KelMetaObject* owner = fParent ? fParent->getMetaObject() : nullptr;
    table.set(KelAtom("Disable When"), KelData(static_cast<const KelProbeObject*>(
                                           new KelExpressionPropertyObject(owner, fDisableWhen, &fDisableWhenText))));
    table.set(KelAtom("Hide When"), KelData(static_cast<const KelProbeObject*>(
                                        new KelExpressionPropertyObject(owner, fHideWhen, &fHideWhenText))));
}

// Builds the nested "Data Type" table: the template's name, then a row for each parameter the
// template declares. If the template class cannot be found, the name row stands alone, so the type
// can still be changed.
KelTable* KelFieldEl::getTemplateFieldProperties(bool edited)
{
    if (!edited)
        return nullptr;
    auto* table = new KelTable(4);
    const KelAtom templateName = fieldTemplateTypeName();
    table->set(KelAtom("Name"), fTypePropertyFunc(*this, templateName));
    KelRef<KelClassEl> templ = KelClassEl::getClassEl(templateName);
    if (!templ)
        return table;
    for (int i = 0; i < templ->getTemplateParamCount(); ++i) {
        KelParameterDescriptor* parameter = templ->getTemplateParam(i);
        if (!parameter)
            continue;
        // The first character of the parameter's stored name is not shown; the test on *shown
        // keeps an empty name from being stepped past its end.
        const KelAtom open = parameter->getName();
        const char* shown = open == KEL_NIL_ATOM ? "" : open.str();
        if (*shown)
            ++shown;
        // The number starts at 1 and is padded to two places, giving "Parameter  1 <T>" for the
        // first. propertyChanged parses this text to find the argument, so the two must change
        // together.
        char key[300];
        std::snprintf(key, sizeof key, "Parameter %2d <%s>", i + 1, shown);
        KelAtom actual = fieldTemplateParameter(i);
        KelData value;
        // An argument equal to the parameter's own name has not been filled in, so the parameter's
        // default is offered, or an empty value if it has none.
        if (actual == open) {
            const std::string init = text(parameter->getDefaultValue());
            if (!init.empty())
                value = fTypePropertyFunc(*this, KelAtom(init.c_str()));
        } else if (actual != KEL_NIL_ATOM) {
            value = fTypePropertyFunc(*this, actual);
        }
        table->set(KelAtom(key), value);
    }
    return table;
}

// Takes edits made inside the nested "Data Type" table and leaves other paths to the base class. A
// changed name replaces the whole type through setProperty; a changed parameter rewrites one
// argument inside the instance name. True is also returned when the edit is ignored.
bool KelFieldEl::propertyChanged(KelTypedSeq& path, KelData& entry, const KelAtom& key, KelData& value)
{
    KelAtom first;
    if (path.getLength() == 0 || path.get(0).getAtom(first) != KelAtom("Data Type"))
        return KelMemberEl::propertyChanged(path, entry, key, value);
    if (key == KelAtom("Name"))
        return setProperty(KelAtom("Data Type"), value);
    // "Parameter NN <T>": the position follows the first blank.
    const std::string row = key.str();
    const std::size_t blank = row.find(' ');
    // atoi skips the padding blank: "Parameter  2 <T>" gives 2 and so position 1.
    const int position = blank == std::string::npos ? 0 : std::atoi(row.c_str() + blank + 1) - 1;
    const KelAtom type = fTypeTextFunc(value);
    if (position < 0 || type == KEL_NIL_ATOM)
        return true;
    // The instance name with that argument replaced.
    const std::string current = text(KelString(fTypeName));
    // Splits the arguments at commas outside nested angle brackets. "Map<Pair<int,long>,char>"
    // gives "Pair<int,long>" and "char", as the comma after int is met at depth 1.
    const std::size_t open = current.find('<');
    std::vector<std::string> arguments;
    if (open != std::string::npos) {
        std::string inner = current.substr(open + 1, current.rfind('>') - open - 1);
        std::string piece;
        int depth = 0;
        for (char c : inner) {
            if (c == ',' && depth == 0) {
                arguments.push_back(piece);
                piece.clear();
                continue;
            }
            depth += c == '<' ? 1 : c == '>' ? -1 : 0;
            piece += c;
        }
        arguments.push_back(piece);
    }
    // This also catches a type name without "<", whose argument list is empty, so open is a real
    // position when the name is rebuilt below.
    if (static_cast<std::size_t>(position) >= arguments.size())
        return true;
    // Putting short at position 1 of the example above yields "Map<Pair<int,long>,short>".
    arguments[static_cast<std::size_t>(position)] = type.str();
    std::string rebuilt = current.substr(0, open) + "<";
    for (std::size_t i = 0; i < arguments.size(); ++i)
        rebuilt += (i ? "," : "") + arguments[i];
    rebuilt += ">";
    // The type is set directly and not through setProperty, so the follow-up work is done here:
    // dependencies are computed again, the class held for the old type is dropped, the parent's
    // list is told and the label is rebuilt.
    fTypeName = KelAtom(rebuilt.c_str());
    KelFramework::fFileNeedsSaving = true;
    isDirty(true);
    computeDependencies(false);
    fFieldClass = nullptr;
    if (fParent)
        setElement(fParent->fFields, this);
    computeName();
    return true;
}

// Serves both conditions through a reference to the matching pointer; a key other than "Disable
// When" is taken as the hide condition. A value that holds no expression editor changes nothing.
void KelFieldEl::setCondition(const KelAtom& key, KelData& value)
{
    // The property list keeps the condition's table; the field points at it.
    KelTable*& condition = key == KelAtom("Disable When") ? fDisableWhen : fHideWhen;
    auto* editor = dynamic_cast<KelExpressionPropertyObject*>(static_cast<KelProbeObject*>(value));
    if (!editor)
        return;
    // An emptied condition loses its list entry and its pointer together; the pointer would
    // otherwise refer to a table the list no longer keeps.
    if (editor->mapperIsEmpty()) {
        if (fPropertyList)
            fPropertyList->delIfExists(key);
        condition = nullptr;
        return;
    }
    editor->setLeftSideName(KelString(key == KelAtom("Disable When") ? "setDisable" : "setHide"));
    KelTable* stored = *editor;
    if (!stored)
        return;
    // getPropertyTable is called first because the next line uses fPropertyList directly. The
    // pointer is then read back from the list, not taken from the editor, so it names the table
    // the list holds.
    getPropertyTable()->set(key, KelData(stored));
    condition = fPropertyList->get(key);
}

// Works on the property list inside the table passed in, not on the field's own. The entry's type
// is checked before it is read as a table.
void KelFieldEl::storedFieldBounds(KelTable& table)
{
    if (fieldIsEnumTag() || fIsArray || !isPlainNumeric(fTypeName))
        return;
    if (table.getType(KelAtom("Property List")) != kelTableType)
        return;
    KelTable* list = table.get(KelAtom("Property List"));
    Range range = rangeOf(fTypeName);
    getNumericProperty(KelAtom("Max Value"), table, *list, range.max, false);
    getNumericProperty(KelAtom("Min Value"), table, *list, range.min, false);
}

bool KelFieldEl::filterDesignProperty(KelAtom key)
{
    return key != KelAtom("Element Type") && KelMemberEl::filterDesignProperty(key);
}

// Runs the checks first and changes the field once they have passed. The field's present name is
// allowed through, since the test for a used name is skipped when nothing differs; setProperty
// relies on this to have a name judged again for storage.
bool KelFieldEl::nameChanged(KelData& name)
{
    if (!KelProjectElement::nameChanged(name))
        return false;
    const KelAtom current = elementName();
    const KelAtom wanted = typeNameOfValue(name);
    KelString message;
    // fPersistent is passed on because stored names have stricter rules, so the same name can pass
    // for one field and fail for another.
    bool good = wanted != KEL_NIL_ATOM &&
                fNameCheckFunc(KelString(wanted), getKind(), message, true, fPersistent);
    bool used = good && wanted != current && nameUsed(wanted);
    if (!good || used) {
        if (used)
            kelBeep(kelDefaultBeep);
        // The refused name is replaced by the current one, so the caller's value shows what the
        // field is still called.
        name = KelData(current);
        return false;
    }
    // Tags share names more widely than the fields of one class: a new tag name may match neither
    // a registered meta object nor a tag that enumTagNameSpaceConflict finds.
    if (fieldIsEnumTag() && wanted != current) {
        if (KelMetaObject::getMetaObject(wanted, true)) {
            kelBeep(kelDefaultBeep);
            return false;
        }
        KelString enumName;
        if (KelProjectData::enumTagNameSpaceConflict(KelString(wanted), enumName)) {
            KelString title;
            title.loadKpjString(10190);
            KelString text;
            text.formatKpjMessage(10191, wanted.str(), static_cast<const char*>(enumName));
            KelMessage box;
            box.display(nullptr, kelExclamationIcon, kelOkButtons, kelApplicationModal, text, title, 0);
            name = KelData(current);
            return false;
        }
        // The pretty name follows as long as it still equals the tag's name; one typed separately
        // is kept.
        if (fEnumPrettyName == KelString(current))
            fEnumPrettyName = KelString(wanted);
    }
    // The project and the dependents are told while the field still has its old name; the name
    // itself is set after them, and the label is computed last from the new one.
    KelString newName(wanted);
    if (KelProject* project = KelProjectData::getProject())
        project->renameMember(this, newName);
    updateNameDependency(current, wanted);
    setNameAtom(wanted);
    computeName();
    return true;
}

// The base class gets the first try, and a key it accepts needs no more than the notice to the
// project. Otherwise the branch for the key does the work. The value is passed by reference and
// may be rewritten to what the field really took, which is then what the project is told. A
// refused name or array change does not mark the field dirty.
bool KelFieldEl::setProperty(const KelAtom& key, KelData& value)
{
    if (KelMemberEl::setProperty(key, value)) {
        if (KelProject* project = KelProjectData::getProject())
            project->memberSetPropertyEnd(this, key, value);
        return true;
    }
    bool answer = true;
    bool marked = true;
    if (key == KelAtom("Name")) {
        answer = marked = nameChanged(value);
    } else if (key == KelAtom("Pointer")) {
        fIsPointer = static_cast<bool>(value);
        // A field that is not shared is either a primitive held by value or a class held by
        // pointer. The other two pairings force sharing: an int with the pointer on compares true
        // with true, a class with it off false with false.
        if (fIsPointer == kelIsPrimitiveType(fTypeName))
            fIsShared = true;
    } else if (key == KelAtom("Shared")) {
        fIsShared = static_cast<bool>(value);
        // Giving up sharing restores the pairing described above and ends persistence, which needs
        // a shared field.
        if (!fIsShared) {
            fIsPointer = !kelIsPrimitiveType(fTypeName);
            setPersistent(false);
        }
    } else if (key == KelAtom("Allow SubClass Instance")) {
        fAllowSubClass = static_cast<bool>(value);
    } else if (key == KelAtom("DB Column Name")) {
        value.getAtom(fDBColumnName);
    } else if (key == KelAtom("Array Element Type")) {
        value.getAtom(fArrayElementType);
    } else if (key == KelAtom("Static")) {
        fIsStatic = static_cast<bool>(value);
    } else if (key == KelAtom("Persistent")) {
        bool persistent = static_cast<bool>(value);
        KelMetaObject* meta = KelMetaObject::getMetaObject(fIsArray ? arrayElementTypeName() : fTypeName, false);
        if (persistent && fIsPointer && fIsArray && meta && meta->isClass()) {
            // A pointer array of objects cannot be stored: quietly not.
            persistent = false;
            KelFramework::fFileNeedsSaving = true;
        }
        if (persistent) {
            // The rules for stored names are stricter: the present name is
            // judged again.
            KelData current(elementName());
            // nameChanged hands fPersistent to the name check, so the flag is raised for the
            // length of the call and then put back. The lasting change is made by setPersistent
            // below, and not at all if the name was refused.
            const bool wasPersistent = fPersistent;
            fPersistent = true;
            const bool named = nameChanged(current);
            fPersistent = wasPersistent;
            if (!named) {
                persistent = false;
                answer = false;
            } else if (!fIsShared) {
                fIsShared = true;
            }
        }
        // Writes back the outcome, which may be false although true was asked for.
        value = KelData(persistent);
        if (answer) {
            setPersistent(persistent);
            KelFramework::fFileNeedsSaving = true;
        }
    } else if (key == KelAtom("Make Unique")) {
        setUnique(static_cast<bool>(value));
        KelFramework::fFileNeedsSaving = true;
    } else if (key == KelAtom("Store as Tag")) {
        fStoreAsTag = static_cast<bool>(value);
        KelFramework::fFileNeedsSaving = true;
        if (fPropertyList)
            fPropertyList->set(key, KelData(fStoreAsTag));
    } else if (key == KelAtom("Is Array")) {
        // The request is recorded before the class is asked, so it is in place while changeElement
        // runs. Without a parent, or on refusal, request and value both go back to the present
        // state.
        fArrayRequest = static_cast<bool>(value);
        if (!fParent || !fParent->changeElement(this)) {
            value = KelData(fIsArray);
            fArrayRequest = fIsArray;
            answer = marked = false;
        } else {
            fieldIsArray(fArrayRequest);
            // Bounds belong to a single number, so they are dropped when the field becomes an
            // array of numbers.
            if (fIsArray && fPropertyList && isPlainNumeric(arrayElementTypeName())) {
                fPropertyList->delIfExists(KelAtom("Max Value"));
                fPropertyList->delIfExists(KelAtom("Min Value"));
            }
            computeDependencies(false);
            fFieldClass = nullptr;
            if (fParent)
                setElement(fParent->fFields, this);
        }
    } else if (key == KelAtom("Data Type")) {
        if (!canHaveStringLen() && fPropertyList)
            fPropertyList->delIfExists(KelAtom("String Length"));
        // Taken before the type is overwritten, since setValidRange needs the old type to tell
        // default bounds from chosen ones.
        const KelAtom oldType = fIsArray ? arrayElementTypeName() : fTypeName;
        KelAtom type = fTypeTextFunc(value);
        if (type != KEL_NIL_ATOM) {
            kelConvertPrimitiveToKelPrimitive(type);
            // For an array the new type is that of the element: it is set as a plain type first,
            // and fieldIsArray(true) then makes the array type from it.
            const bool array = fIsArray;
            fIsArray = false;
            fTypeName = type;
            if (array)
                fieldIsArray(true);
            computeTypeName(fTypeName);
            computeDependencies(false);
            // Bounds are carried over just for a single plain number; arrays and other types lose
            // them.
            if (fPropertyList) {
                const KelAtom now = fIsArray ? arrayElementTypeName() : fTypeName;
                if (fIsArray || !isPlainNumeric(now)) {
                    fPropertyList->delIfExists(KelAtom("Max Value"));
                    fPropertyList->delIfExists(KelAtom("Min Value"));
                } else {
                    setValidRange(oldType);
                }
            }
            fFieldClass = nullptr;
            if (fParent)
                setElement(fParent->fFields, this);
        }
    } else if (key == KelAtom("Disable When") || key == KelAtom("Hide When")) {
        setCondition(key, value);
    } else if (key == KelAtom("Value")) {
        const std::string given = text(KelString(value));
        // A blank keeps the present number but marks it as not set by hand, the state in which the
        // sheet shows no value.
        if (given.empty())
            setEnumValue(fEnumValue, false);
        else
            setEnumValue(static_cast<int>(std::strtol(given.c_str(), nullptr, 10)), true);
    } else if (key == KelAtom("Pretty Name")) {
        fEnumPrettyName = KelString(value);
    } else {
        // The length is kept twice, in the field and in the property list, where keys without a
        // branch of their own also end up.
        if (key == KelAtom("String Length"))
            fFieldLength = static_cast<long>(value);
        getPropertyTable()->set(key, value);
    }
    computeName();
    if (marked)
        isDirty(true);
    if (KelProject* project = KelProjectData::getProject())
        project->memberSetPropertyEnd(this, key, value);
    return answer;
}

// Parses the label into a scratch field with the same parent, then applies the parts that differ
// through setProperty, so its checks hold here too. The first refusal ends the work, and parts
// applied before it stay applied.
bool KelFieldEl::validateChangeLabel(KelString& label)
{
    KelFieldEl parsed;
    parsed.setParent(fParent);
    if (!fLabelParserFunc(*this, label, parsed))
        return false;
    if (fieldIsEnumTag()) {
        if (parsed.elementName() != elementName()) {
            KelData name(parsed.elementName());
            if (!setProperty(KelAtom("Name"), name))
                return false;
        }
        // The number and its explicit mark are taken together, so a label without a value can
        // clear the mark.
        setEnumValue(parsed.getEnumValue(), parsed.isEnumValueSetExplicitly());
        return true;
    }
    bool answer = true;
    if (parsed.elementName() != elementName()) {
        KelData name(parsed.elementName());
        if (!(answer = setProperty(KelAtom("Name"), name)))
            return false;
    }
    if (parsed.fieldIsPointer() != fIsPointer) {
        KelData on(parsed.fieldIsPointer());
        if (!(answer = setProperty(KelAtom("Pointer"), on)))
            return false;
    }
    if (parsed.fieldIsStatic() != fIsStatic) {
        KelData on(parsed.fieldIsStatic());
        if (!(answer = setProperty(KelAtom("Static"), on)))
            return false;
    }
    if (parsed.fieldIsArray() != fIsArray) {
        KelData on(parsed.fieldIsArray());
        if (!(answer = setProperty(KelAtom("Is Array"), on)))
            return false;
    }
    // Compared after the array step, so fIsArray is already up to date. Going from an int to an
    // array of long, the field is first an array of int; int then differs from long, and "Data
    // Type" replaces the element type.
    const KelAtom parsedType = parsed.fieldIsArray() ? parsed.arrayElementTypeName() : parsed.fieldTypeName();
    const KelAtom ownType = fIsArray ? arrayElementTypeName() : fTypeName;
    if (parsedType != ownType) {
        KelData type = fTypePropertyFunc(*this, parsedType);
        answer = setProperty(KelAtom("Data Type"), type);
    }
    return answer;
}

// Puts newName in place of the field's type, or of its element type for an array, without
// comparing against oldName. The caller must therefore choose fields that name the renamed class
// in that place.
void KelFieldEl::changeDependencyName(KelProjectElement* renamed, const KelAtom& oldName, const KelAtom& newName)
{
    isDirty(true);
    const bool array = fIsArray;
    // Saved before fTypeName is overwritten, as the array's class is still registered under this
    // name.
    const KelAtom oldArrayType = fTypeName;
    fIsArray = false;
    fTypeName = newName;
    fFieldClass = nullptr;
    if (array) {
        fieldIsArray(true);
        // The class made for the old array type follows under the new one,
        // with its registration and its element type.
        KelRef<KelClassEl> arrayClass = KelClassEl::getClassEl(oldArrayType);
        if (arrayClass && oldArrayType != fTypeName) {
            arrayClass->elementName(fTypeName);
            // The meta object is fetched before its old registration is cleared, then registered
            // under the new name, so both names never lead to it at once.
            KelMetaObject* meta = arrayClass->getMetaObject();
            KelMetaObject::setMetaObject(oldArrayType, nullptr);
            KelMetaObject::setMetaObject(fTypeName, meta);
            if (meta)
                meta->setElementType(newName);
            // The array class has a field of its own that names the element type, so the same
            // change is applied to it.
            if (KelFieldEl* current = arrayClass->getField(KelAtom("fCurrentSelectedObject")))
                current->changeDependencyName(renamed, oldName, newName);
        }
    }
    computeName();
}
