// The type property object and the name checks every name a developer
// types passes.
#include "window/propobj.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "connections/conectel.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "project/selectmgr.hpp"
#include "window/typeview.hpp"

#include <kelsystem.hpp>
#include <kelvaluenames.hpp>
#include <message.hpp>
#include <metaobj.hpp>
#include <proplist.hpp>

#include <algorithm>
#include <iterator>

namespace {

// The words no name may be: C++ and its compilers' words, the names of
// the framework's own types and macros, and Java's words, for the Java the
// builder writes. Searched in this order; the comparison ignores case, so
// "Class" is as reserved as "class".
const char* const kCppWords[] = {
    "_asm", "__asm", "__based", "__cdecl", "__declspec", "__except", "__export", "__far", "__fastcall", "__finally",
    "__huge", "__inline", "__int16", "__int32", "__int64", "__int8", "__leave", "__multiple_inheritance",
    "__single_inheritance", "__stdcall", "__try", "__uuidof", "__virtual_inheritance", "_export", "_far", "_huge",
    "argc", "argv", "auto", "bool", "break", "case", "catch", "char", "class", "const", "const_cast", "continue",
    "declspec", "default", "delete", "dllexport", "dllimport", "do", "double", "dynamic_cast", "else", "enum",
    "envp", "except", "explicit", "export", "extern", "false", "far", "finally", "float", "for", "friend", "goto",
    "huge", "if", "inline", "int", "long", "longint", "main", "mutable", "naked", "namespace", "new", "nothrow",
    "operator", "private", "property", "protected", "public", "register", "reinterpret_cast", "return", "selectany",
    "short", "shortint", "signed", "sizeof", "static", "static_cast", "std", "struct", "switch", "template", "this",
    "thread", "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "uuid",
    "virtual", "void", "volatile", "while", "WinMain", "wmain", "xalloc", "Release", "AddRef", "QueryInterface",
    "interface", "KEL_BASE_TABLE", "KelObjRef", "KelPointer", "KelEnumT", "KelEnum", "KelBoolean", "KelData",
    "KelObj", "Ptr", "Ref", "KelPtr", "KelRef", "KelRefObj", "KelReference", "KelNum", "KelInd", "kelTrue",
    "kelFalse", "KelNS", "KelNSPrim", "KelNSObj", "KelNSEnumT", "KelBool", "KelChar", "KelUChar", "KelSChar",
    "KelShort", "KelUShort", "KelSShort", "KelInt", "KelUInt", "KelSInt", "KelLong", "KelULong", "KelSLong",
    "KelFloat", "KelDouble", "Atom", "String", "Signal", "FilePath", "DateTime", "Currency", "Enum", "Enum Tag",
    "abstract", "boolean", "byte", "cast", "extends", "final", "future", "generic", "implements", "import", "inner",
    "instanceof", "native", "null", "outer", "package", "rest", "super", "synchronized", "throws", "transient",
    "var",
};

// The database words, reserved where a name becomes a table or column.
const char* const kSqlWords[] = {
    "ABORT", "ABSOLUTE", "ACTION", "ADA", "ADD", "ADMIN", "AFTER", "AGGREGATE", "ALERT", "ALERTER", "ALIAS", "ALL",
    "ALLOCATE", "ALPHANUMERIC", "ALTER", "AND", "ANY", "ARCH_STORE", "ARCHIVE", "ARE", "ARG", "AS", "ASC",
    "ASSERTION", "ASYNC", "AT", "AUTHORIZATION", "AUTOCOMMIT", "AUTOINCREMENT", "AVG", "BACKWARD", "BEFORE",
    "BEGIN", "BETWEEN", "BINARY", "BINDING", "BIT", "BIT_LENGTH", "BOOLEAN", "BOTH", "BREADTH", "BY", "BYTE",
    "BYTE_PCT", "CALL", "CANNOTHASH", "CASCADE", "CASCADED", "CASE", "CAST", "CATALOG", "CHAR", "CHAR_LENGTH",
    "CHARACTER", "CHARACTER_LENGTH", "CHECK", "CLIENT", "CLOSE", "COALESCE", "COBOL", "COLLATE", "COLLATION",
    "COLLECTION", "COLUMN", "COMMIT", "COMMITTED", "COMMUTATOR", "COMPLETION", "CONNECT", "CONNECTION",
    "CONSTRAINT", "CONSTRAINTS", "CONTINUE", "CONVERT", "COPY", "CORRESPONDING", "COUNT", "COUNTER", "CREATE",
    "CREATEDB", "CROSS", "CURRENCY", "CURRENT", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "CURRENT_USER",
    "CURSOR", "CYCLE", "DATA", "DATABASE", "DATABASENAME", "DATE", "DATETIME", "DAY", "DEALLOCATE", "DEC",
    "DECIMAL", "DECLARE", "DEFAULT", "DEFAULTS", "DEFERRABLE", "DEFERRED", "DELETE", "DEPTH", "DEREF", "DESC",
    "DESCRIBE", "DESCRIPTOR", "DIAGNOSTICS", "DICTIONARY", "DISALLOW", "DISCONNECT", "DISPLACEMENT", "DISTINCT",
    "DISTINCTROW", "DO", "DOMAIN", "DOUBLE", "DROP", "DUMP", "EACH", "ELSE", "ELSEIF", "END", "END-EXEC",
    "KELARRAY", "KELCLASS", "KELFIELD", "KELROOT", "EQUALS", "EQV", "ESCAPE", "EVENT", "EXCEPT", "EXCEPTION",
    "EXEC", "EXECUTE", "EXISTS", "EXPLAIN", "EXPORT", "EXTERNAL", "EXTRACT", "FALSE", "FETCH", "FIRST", "FLOAT",
    "FLOAT4", "FLOAT8", "FOR", "FOREIGN", "FORTRAN", "FORWARD", "FOUND", "FROM", "FULL", "FUNCTION", "GENERAL",
    "GET", "GLOBAL", "GO", "GOTO", "GRANT", "GROUP", "GUID", "HANDLESNULLS", "HASHABLE", "HAVING", "HOUR", "ID",
    "IDENTIFIED", "IDENTITY", "IEEEDOUBLE", "IEEESINGLE", "IF", "IGNORE", "IMMEDIATE", "IMP", "IMPORT",
    "IMPORTBINARY", "IN", "INCLUDE", "INDEX", "INDEXABLE", "INDICATOR", "INIT", "INITIALLY", "INNER", "INPUT",
    "INSENSITIVE", "INSERT", "INSERTINT", "INSTEAD", "INT", "INTEGER", "INTEGER1", "INTEGER2", "INTEGER4",
    "INTERNALLENGTH", "INTERSECT", "INTERVAL", "INTO", "IS", "ISOLATION", "ITER", "JOIN", "KEY", "LANGUAGE", "LAST",
    "LATE", "LEADING", "LEAVE", "LEFT", "LEFTSORT", "LESS", "LEVEL", "LIKE", "LIMIT", "LINK", "LISTEN", "LOCAL",
    "LOCK", "LOGICAL", "LOGICAL1", "LONG", "LONGBINARY", "LONGTEXT", "LOOP", "LOWER", "MAINMEMORY", "MATCH", "MAX",
    "MEMO", "MICOPY", "MIN", "MINUTE", "MOD", "MODIFY", "MODULE", "MONEY", "MONTH", "MOVE", "MUMPS", "NAME",
    "NAMES", "NATIONAL", "NATURAL", "NCHAR", "NEGATOR", "NEW", "NEXT", "NO", "NONE", "NONULLS", "NORECOVER", "NOT",
    "NOTE", "NULL", "NULLIF", "NUMBER", "NUMERIC", "OBJECT", "OCTET_LENGTH", "OF", "OFF", "OID", "OLD", "OLEOBJECT",
    "ON", "ONLY", "OPCLASS", "OPEN", "OPERATION", "OPERATOR", "OPERATORS", "OPTIMISTIC", "OPTION", "OR", "ORDER",
    "OTHERS", "OUTER", "OUTINRATIO", "OUTPUT", "OVERLAPS", "OWNERACCESS", "PARAMETERS", "PARTIAL", "PASCAL",
    "PASSEDBYVALUE", "PENDANT", "PERBYTE_CPU", "PERCALL_CPU", "PERCENT", "PESSIMISTIC", "PIVOT", "PLAN", "PLI",
    "POLL", "POSITION", "POST", "PRECISION", "PREORDER", "PREPARE", "PRESERVE", "PRIMARY", "PRIOR", "PRIVATE",
    "PRIVILEGES", "PROCEDURE", "PROTECTED", "PUBLIC", "READ", "REAL", "RECEIVE", "RECOVER", "RECURSIVE", "REF",
    "REFERENCES", "REFERENCING", "REGISTER", "RELATIVE", "RENAME", "REPEATABLE", "REPLACE", "RESIGNAL", "RESTORE",
    "RESTRICT", "RETURN", "RETURNS", "REVOKE", "RIGHT", "RIGHTSORT", "ROLE", "ROLLBACK", "ROUTINE", "ROW", "ROWS",
    "RULE", "SAVEPOINT", "SCHEMA", "SCROLL", "SEARCH", "SECOND", "SECTION", "SELECT", "SEND", "SENSITIVE",
    "SEQUENCE", "SERIALIZABLE", "SESSION", "SESSION_USER", "SET", "SHORT", "SIGNAL", "SIMILAR", "SINGLE", "SIZE",
    "SMALLINT", "SOME", "SPACE", "SQL", "SQLCA", "SQLCODE", "SQLERROR", "SQLEXCEPTION", "SQLSTATE", "SQLWARNING",
    "START", "STATCOLLECT", "STATISTICS", "STATPRINT", "STDEV", "STDEVP", "STDIN", "STDOUT", "STORE", "STRING",
    "STRIPES", "STRUCTURE", "SUBSTRING", "SUM", "SYSTEM", "SYSTEM_USER", "TABLE", "TABLEID", "TEMPLATE",
    "TEMPORARY", "TEST", "TEXT", "THEN", "THERE", "TIME", "TIMEOUT", "TIMESTAMP", "TIMEZONE_HOUR",
    "TIMEZONE_MINUTE", "TINYINT", "TO", "TOP", "TRAILING", "TRANSACTION", "TRANSFORM", "TRANSLATE", "TRANSLATION",
    "TRIGGER", "TRIM", "TRUE", "TYPE", "UNARY", "UNDER", "UNION", "UNIQUE", "UNKNOWN", "UNREGISTER", "UNTRUSTED",
    "UPDATE", "UPPER", "USAGE", "USER", "USING", "VACUUM", "VALUE", "VALUES", "VAR", "VARBINARY", "VARCHAR",
    "VARIABLE", "VARIANT", "VARP", "VARYING", "VERSION", "VIEW", "VIRTUAL", "VISIBLE", "WAIT", "WHEN", "WHENEVER",
    "WHERE", "WHILE", "WITH", "WITHOUT", "WORK", "WRITE", "XOR", "YEAR", "YESNO", "ZONE",
};

// Ids in the project's string resources. The unknown type, reserved word and illegal name texts
// are formatted with the name in question; the project name text and both titles are loaded as
// they stand.
enum : unsigned {
    kUnknownTypeText = 10098,
    kUnknownTypeTitle = 10099,
    kReservedWordText = 10103,
    kBadNameTitle = 10104,
    kIllegalNameText = 10105,
    kProjectNameText = 10106,
};

// The table is taken by reference, so N comes from its own size and the loop covers it without an
// end marker. Adding a word to either table needs no other change.
template <std::size_t N>
bool listed(const KelString& name, const char* const (&words)[N])
{
    for (const char* word : words) {
        if (name.iCompare(word) == 0)
            return true;
    }
    return false;
}

// The kinds whose names isGoodClassName also compares with the project's name. For another kind
// that third test is skipped.
bool isClassKind(KelProjectElement::ProjectKind kind)
{
    return kind == 0 || kind == 6 || kind == 9;
}

// Takes the finished message and loads the title itself, so a caller can change the wording of a
// refusal but not the heading of the box.
void showRefusal(const KelString& message)
{
    KelString title;
    title.loadKpjString(kBadNameTitle);
    KelMessage box;
    box.display(nullptr, kelExclamationIcon, kelOkButtons, kelTaskModal, message, title, 1);
}

// Null for a null pointer as well as for an element of another class, so members such as fElement
// can be passed unchecked.
KelClassEl* asClass(KelProjectElement* element)
{
    return dynamic_cast<KelClassEl*>(element);
}

// False for null and for an element that is no class. After a true answer asClass on the same
// element cannot be null, which isTemplateParameter relies on.
bool isClassTemplate(KelProjectElement* element)
{
    KelClassEl* cls = asClass(element);
    return cls && cls->isClassTemplate();
}

// The type a field or connection is about to take, which its owner's
// dependency check reads.
void setPendingType(KelProjectElement* element, const KelAtom& type)
{
    // An element that is neither a field nor a connection has no pending type; nothing is recorded
    // for it and the caller goes on to changeElement.
    if (auto* field = dynamic_cast<KelFieldEl*>(element))
        field->fPendingTypeName = type;
    else if (auto* connection = dynamic_cast<KelObjectConnection*>(element))
        connection->fPendingTypeName = type;
}

// Holds the project tree's selection, and on request the property sheet,
// while a change runs, and gives both back on every way out, an exception
// included: a sheet left held would no longer follow the selection.
class ChangeHold {
public:
    // The values found on entry are saved instead of being taken as true, so holds can nest.
    // setDataString still has its hold when changeToExistingType makes another: the inner one
    // gives back false, and the outer one gives back what was there before both. The sheet flag is
    // left alone until holdSheet is called.
    ChangeHold()
        : fSelection(KelTypePropertyObject::fChangeProjEl), fSheet(KelProjElSelectMgr::fChangePropertySheet)
    {
        KelTypePropertyObject::fChangeProjEl = false;
    }
    // Writes both flags back even if holdSheet was not called, so a value given to either of them
    // during the hold's life does not outlast it.
    ~ChangeHold()
    {
        KelProjElSelectMgr::fChangePropertySheet = fSheet;
        KelTypePropertyObject::fChangeProjEl = fSelection;
    }
    // A copy would give the saved values back a second time, at its own end, when another hold may
    // be in force.
    ChangeHold(const ChangeHold&) = delete;
    ChangeHold& operator=(const ChangeHold&) = delete;

    // Needs no saving of its own, because the constructor has already recorded the sheet flag.
    void holdSheet() { KelProjElSelectMgr::fChangePropertySheet = false; }

private:
    // The values found on entry. They are const, so that nothing done during the hold can alter
    // what the destructor gives back.
    const bool fSelection;
    const bool fSheet;
};

// The owner class that setCurrentSelect treats specially: it is told of selections that are not
// classes, too.
const KelAtom kIDLBrowserClass("KelIDLTypeBrowserProperty");

} // namespace

// ==== a node of the tree

KelTypePropertyView::KelTypePropertyView() = default;

// The list is held by reference, so the copy shows the same list and not a duplicate. The owner is
// also taken as it is: a copied root speaks for the source until linkRoot sets it right.
KelTypePropertyView::KelTypePropertyView(const KelTypePropertyView& other)
    : KelObject(other), fTypeList(other.fTypeList), fName(other.fName), fType(other.fType), fOwner(other.fOwner)
{
}

KelTypePropertyView::~KelTypePropertyView() = default;

// After the assignment both nodes share one list and one owner. KelTypePropertyObject::operator=
// therefore calls linkRoot afterwards, which gives its root a list and an owner of its own.
KelTypePropertyView& KelTypePropertyView::operator=(const KelTypePropertyView& other)
{
    if (this != &other) {
        KelObject::operator=(other);
        fTypeList = other.fTypeList;
        fName = other.fName;
        fType = other.fType;
        fOwner = other.fOwner;
    }
    return *this;
}

// The result is a reference, so a node without a list must still answer with something: an empty
// list that such nodes share. A caller should not add to it, because the entry would then turn up
// under each node without a list.
KelObjectDataArray& KelTypePropertyView::getListView()
{
    static KelObjectDataArray none;
    return fTypeList ? *fTypeList : none;
}

// The tree's children are the list itself, so a node without one has no children instead of
// failing.
KelObjectDataArray& KelTypePropertyView::getChildList()
{
    return getListView();
}

// Carries a click in the tree to the property object. linkRoot sets the owner on the root alone; a
// node without an owner ignores the selection.
void KelTypePropertyView::setCurrentSelect(KelObject* currentObject, KelProjectElement*, long)
{
    if (!fOwner)
        return;
    auto* element = dynamic_cast<KelProjectElement*>(currentObject);
    // A click on one of the category nodes is not a choice of type, so the object must be a
    // KelClassEl. An owner of the browser class gets whatever was selected, and gets null if that
    // is not a project element.
    if ((currentObject && currentObject->isA(KelAtom("KelClassEl"))) || fOwner->getClassName() == kIDLBrowserClass)
        fOwner->setCurrentElement(element);
}

// ==== the type property object

KelTypePropertyObject::KelTypePropertyObject()
{
    // The root has no list yet, so the tree is empty until an assignment from a filled object runs
    // linkRoot.
    fTypes.fOwner = this;
}

// The name goes into both fTypeName and fOldTypeName, so activate sees a difference only after
// another type has been chosen. The body then gives the four category nodes their lists and names
// and hangs them under the root.
KelTypePropertyObject::KelTypePropertyObject(const KelAtom& typeName, bool allowPrimitives,
                                             KelProjectElement* element, KelProjectElement* owner, bool applyChange)
    : fApplyChange(applyChange), fAllowPrimitives(allowPrimitives), fTypeName(typeName), fOldTypeName(typeName),
      fElement(element), fOwner(owner)
{
    // A new list, because some entries are left out below and the system list is shared with the
    // builder's tabs and must keep them.
    KelRef<KelArray<KelProjectElement>> primitives = new KelArray<KelProjectElement>;
    if (KelArray<KelProjectElement>* system = KelProjectData::getSysPrimTypes()) {
        // Templates that buildFactoryPrimitiveTypes puts into the same shared list for making new
        // elements. They are not types a field could have. The atoms are static, so they are made
        // once.
        static const KelAtom hidden[] = { KelAtom("Class"), KelAtom("Enum Tag"), KelAtom("Enum") };
        for (long i = 0; i < system->length(); ++i) {
            KelProjectElement* type = KelProjectElement::elementAt(*system, i);
            // The shared list also holds functions, dialogs and connections as templates. The test
            // on the kind leaves them out, and empty slots with them.
            if (!type || type->getKind() != KelProjectElement::kelClassKind)
                continue;
            if (std::find(std::begin(hidden), std::end(hidden), type->elementName()) == std::end(hidden))
                primitives->add(type);
        }
    }
    fPrimitiveTypes.fTypeList = static_cast<KelArray<KelProjectElement>*>(primitives);
    // The project's own lists, not copies, so later additions show up under these nodes. Without a
    // project or a system types tab the runtime list is null, and getListView then shows the node
    // as empty.
    fRuntimeTypes.fTypeList = KelProjectData::getSysBusTypes();
    fProjectTypes.fTypeList = KelProjectData::getProjectTypes();
    // With no types tab the extension node keeps no list, and linkRoot leaves it out of the tree.
    if (auto* tab = dynamic_cast<KelTypesView*>(KelProjectData::getTypesView()))
        fExtensionTypes.fTypeList = &tab->fExtensionTypes;
    fPrimitiveTypes.fName = KelString("Primitive Types");
    fRuntimeTypes.fName = KelString("Runtime Types");
    fProjectTypes.fName = KelString("Project Types");
    fExtensionTypes.fName = KelString("Extension Types");

    // Has to come after the lists are set, because linkRoot looks at the extension list to decide
    // whether that node is shown.
    linkRoot(allowPrimitives);
}

// A copy's tree is its own: its root lists the copy's nodes and speaks for
// the copy, so that it neither points into the source nor changes the
// source's value, which may be gone.
KelTypePropertyObject::KelTypePropertyObject(const KelTypePropertyObject& other)
    : KelPropertyObject(other), fTypes(other.fTypes), fCurrentElement(other.fCurrentElement),
      fRuntimeTypes(other.fRuntimeTypes), fPrimitiveTypes(other.fPrimitiveTypes), fProjectTypes(other.fProjectTypes),
      fTypeName(other.fTypeName), fOldTypeName(other.fOldTypeName), fElement(other.fElement), fOwner(other.fOwner)
{
    // The source is asked, not this object: the root copied above still lists the source's nodes,
    // so a search in it for this object's own primitive node would find nothing.
    linkRoot(other.showsPrimitives());
}

KelTypePropertyObject::~KelTypePropertyObject()
{
    // The root's list holds the embedded nodes; it goes before they do.
    fTypes.fTypeList = nullptr;
}

KelTypePropertyObject& KelTypePropertyObject::operator=(const KelTypePropertyObject& other)
{
    if (this == &other)
        return *this;
    KelProbeCompressor compressor(*this, kelScopeObject, true);
    KelPropertyObject::operator=(other);
    const bool primitives = other.showsPrimitives();
    // From here until linkRoot the root shares the source's list and names the source as its
    // owner. A return put in between would leave this tree pointing into the other object.
    fTypes = other.fTypes;
    fRuntimeTypes = other.fRuntimeTypes;
    fPrimitiveTypes = other.fPrimitiveTypes;
    fProjectTypes = other.fProjectTypes;
    fExtensionTypes = other.fExtensionTypes;
    fAllowPrimitives = other.fAllowPrimitives;
    fTypeName = other.fTypeName;
    fOldTypeName = other.fOldTypeName;
    fCurrentElement = other.fCurrentElement;
    fElement = other.fElement;
    fOwner = other.fOwner;
    linkRoot(primitives);
    return *this;
}

// Builds the root's list anew instead of editing it, because after a copy the present list may be
// the source's. The order is that of the tree: project types, primitive types if wanted, runtime
// types, then extension types if there are some.
void KelTypePropertyObject::linkRoot(bool withPrimitives)
{
    fTypes.fOwner = this;
    KelRef<KelObjectDataArray> root = new KelObjectDataArray;
    // The list holds addresses of nodes embedded in this object. That is why the destructor drops
    // it first and why a copy must build its own.
    root->addData(KelData(&fProjectTypes));
    if (withPrimitives)
        root->addData(KelData(&fPrimitiveTypes));
    root->addData(KelData(&fRuntimeTypes));
    // Decided at the time of this call: if the extension list is empty now and filled later, the
    // node appears only after linkRoot has run again.
    if (KelObjectDataArray* extensions = fExtensionTypes.fTypeList; extensions && extensions->length() > 0)
        root->addData(KelData(&fExtensionTypes));
    fTypes.fTypeList = root;
    root->expand(true, 2, nullptr);
}

// Reads the answer from the tree itself by looking for the address of this object's own primitive
// node. It is therefore right only once linkRoot has run for this object; without a root list it
// is false.
bool KelTypePropertyObject::showsPrimitives() const
{
    KelObjectDataArray* root = fTypes.fTypeList;
    for (long i = 0; root && i < root->length(); ++i) {
        if (static_cast<KelProbeObject*>(root->elementAt(i)) == &fPrimitiveTypes)
            return true;
    }
    return false;
}

// The name as the developer reads it: a template parameter stored as "#T" is shown as "T", and the
// nil atom as empty text. The string is static, so the reference holds its value only until the
// next call, on whichever object that is made.
KelString& KelTypePropertyObject::getDataString()
{
    static KelString shown;
    const char* name = fTypeName == KEL_NIL_ATOM ? "" : fTypeName.str();
    shown = KelString(name[0] == '#' ? name + 1 : name);
    return shown;
}

// Takes a typed type name. True means that it became the type. The text may be rewritten on the
// way: a primitive name into its framework form, a template parameter into its form with "#".
bool KelTypePropertyObject::setDataString(KelString& text)
{
    fTextRejected = false;
    // Lasts to the end of the function, so the tree's selection stays put through the message
    // boxes and the nested changes as well.
    ChangeHold hold;
    KelAtom name(static_cast<const char*>(text));
    if (kelIsPrimitiveType(name)) {
        // Refused without a word: a superclass cannot be a value type.
        if (!fAllowPrimitives)
            return false;
        // Both the atom and the text are converted: the atom is looked up next, and the text is
        // what becomes fTypeName at the end.
        kelConvertPrimitiveToKelPrimitive(name);
        text = KelString(name.str());
    }
    bool answer = false;
    // A registered class is applied at once. The false argument says that the name was typed, so a
    // failed change does not call restoreOldData.
    if (KelMetaObject* meta = KelMetaObject::getMetaObject(name, false)) {
        answer = changeToExistingType(meta, false);
    } else {
        answer = isTemplateParameter(text);
        fTextRejected = true;
        KelString message;
        // A name that fails the check has already had its message box, so the question about
        // making a new class is put only for a name a class could have. Database words are not
        // refused here.
        if (!answer && isGoodClassName(text, KelProjectElement::kelPlainElement, message, true, false))
            answer = addUnknownClass(text);
    }
    // The new name is stored only after success, so after a refusal the object still holds its
    // previous type.
    if (answer)
        fTypeName = KelAtom(static_cast<const char*>(text));
    return answer;
}

// Asks whether to make the unknown class, and on OK creates it, adds it to the project and gives
// it to the element.
bool KelTypePropertyObject::addUnknownClass(KelString& text)
{
    KelString question;
    question.formatKpjMessage(kUnknownTypeText, static_cast<const char*>(text));
    KelString title;
    title.loadKpjString(kUnknownTypeTitle);
    KelMessage box;
    if (box.display(nullptr, kelQuestionIcon, kelOkCancelButtons, kelTaskModal, question, title, 1) != kelResponseOk)
        return false;
    const KelAtom name(static_cast<const char*>(text));
    // Made without a superclass and not as an enumeration. The result is null if the project is
    // read-only or the name has been taken, and then nothing has changed.
    KelRef<KelClassEl> made = KelProjectData::createNewClass(name, nullptr, false);
    if (!made)
        return false;
    ChangeHold hold;
    hold.holdSheet();
    // The class joins the project first, so that the element takes a type the project already
    // lists. It stays in the project even if applyTo then answers false.
    KelProjectData::addNewClassToProject(made, false);
    return applyTo(made, name, fOwner);
}

// The chosen class becomes the element's superclass (through `mover`) or
// its type (through the owner).
bool KelTypePropertyObject::applyTo(KelClassEl* cls, const KelAtom& typeName, KelProjectElement* mover)
{
    // With applying switched off the choice is merely recorded; true lets the caller go on and
    // store the name.
    if (!fApplyChange)
        return true;
    // For a class element the choice is a superclass, and the mover puts the element under it.
    // Typed unknown names bring the owner as mover, existing classes bring the project.
    if (asClass(fElement))
        return mover && mover->moveElement(fElement, cls);
    if (!fElement || !fOwner)
        return false;
    // Must be set before changeElement, because the dependency check made there reads the pending
    // name and not the field's present one.
    setPendingType(fElement, typeName);
    return fOwner->changeElement(fElement);
}

// The common end of both ways to choose a registered class: typed text through setDataString and
// the dialog through activate. The flag fromDialog decides whether a failure puts the old data
// back.
bool KelTypePropertyObject::changeToExistingType(KelMetaObject* meta, bool fromDialog)
{
    fTypeMessageDisplayed = false;
    ChangeHold hold;
    if (!meta)
        return false;
    hold.holdSheet();
    // A registered class may have no project element yet. One is then made from its metaobject,
    // and the reference frees it on return unless something else has come to hold it.
    KelRef<KelClassEl> cls = static_cast<KelClassEl*>(meta->getClassElement());
    if (!cls)
        cls = new KelClassEl(*meta, !meta->isProjectMO());
    bool result = false;
    // The isA test is true for the class itself and for its subclasses: if B derives from A,
    // making B the superclass of A is refused, because B is an A. A field is not tested, since it
    // may well have a type derived from another.
    if (KelClassEl* own = asClass(fElement); fApplyChange && own
        && (meta->isA(own->elementName()) || meta->isEnumeration())) {
        // A class cannot derive from itself, one of its subclasses or an
        // enumeration.
        kelBeep(kelSimpleBeep);
    } else {
        result = applyTo(cls, meta->className(), KelProjectData::getProject());
    }
    // The flag was cleared on entry, so a true value here means that a message came up during this
    // very change.
    if (fTypeMessageDisplayed)
        fTextRejected = true;
    // The dialog has already put its choice into fTypeName through setCurrentElement, so a failure
    // must undo it. The typed way stores the name only after success and has nothing to undo.
    if (!result && fromDialog)
        restoreOldData();
    else if (fElement)
        fElement->isDirty(true);
    return result;
}

// An unchanged name does nothing. True says that a different type was confirmed, not that the
// change was taken: a refused one has been put back by changeToExistingType.
bool KelTypePropertyObject::activate()
{
    if (!KelPropertyObject::activate() || fTypeName == fOldTypeName)
        return false;
    changeToExistingType(KelMetaObject::getMetaObject(fTypeName, true), true);
    return true;
}

// Records the name alone; the change itself waits for activate. A null element keeps the last
// choice.
void KelTypePropertyObject::setCurrentElement(KelProjectElement* element)
{
    if (element)
        fTypeName = element->elementName();
}

// On a match the name is rewritten with its prefix, "T" becoming "#T", which is how parameters are
// stored and what getDataString takes off again. Without a match the name is left as it was.
bool KelTypePropertyObject::isTemplateParameter(KelString& name)
{
    KelString prefixed;
    prefixed.formatMessage("#%1!s!", static_cast<const char*>(name));
    const KelAtom parameter(static_cast<const char*>(prefixed));
    // The owner is asked before the element. Either may be null or no class, which isClassTemplate
    // answers with false.
    for (KelProjectElement* candidate : { fOwner, fElement }) {
        if (isClassTemplate(candidate) && asClass(candidate)->isTemplateParamName(parameter)) {
            name = prefixed;
            return true;
        }
    }
    return false;
}

// ==== the name checks

bool KelTypePropertyObject::fChangeProjEl = true;
// Shared by all property objects, so it speaks of the latest change only; changeToExistingType
// clears it on entry.
bool KelTypePropertyObject::fTypeMessageDisplayed = false;

// The flag goes both ways: on entry it asks for the database words too, and on return from that
// search it says whether the name is one. A name found among the C++ words returns early with the
// flag untouched, so a true flag then proves nothing about the database words.
bool KelTypePropertyObject::isKeyword(const KelString& name, bool& sqlFlag)
{
    if (listed(name, kCppWords))
        return true;
    if (!sqlFlag)
        return false;
    sqlFlag = listed(name, kSqlWords);
    return sqlFlag;
}

// Accepts a letter or underscore followed by letters, digits and underscores: "_a1" passes, "1a"
// and "a-b" do not. The letters are compared as plain ranges, so the result does not depend on the
// locale and accented letters are refused. Null and empty names are illegal.
bool KelTypePropertyObject::isLegalCppName(const KelString& name, bool)
{
    const char* chars = name;
    if (!chars || !*chars)
        return false;
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letter(chars[0]) && chars[0] != '_')
        return false;
    for (const char* c = chars + 1; *c; ++c) {
        if (!letter(*c) && !(*c >= '0' && *c <= '9') && *c != '_')
            return false;
    }
    return true;
}

// The tests run in a fixed order and the first failure picks the message. The text is written only
// on failure, so a caller that passes showMessages as false can show it in its own way.
bool KelTypePropertyObject::isGoodClassName(const KelString& name, KelProjectElement::ProjectKind kind,
                                            KelString& message, bool showMessages, bool checkSql)
{
    const char* chars = name;
    bool sql = checkSql;
    bool good = true;
    // Reserved words come before the spelling test because some of them are also misspelt names:
    // "Enum Tag" has a space but is reported as reserved, not as illegal.
    if (isKeyword(name, sql)) {
        message.formatKpjMessage(kReservedWordText, chars ? chars : "");
        good = false;
    } else if (!isLegalCppName(name, false)) {
        message.formatKpjMessage(kIllegalNameText, chars ? chars : "");
        // Case is ignored for the project's name, so in a project called "Shop" a class named
        // "shop" is refused as well.
        good = false;
    } else if (isClassKind(kind) && name.iCompare(KelProjectData::getProjectName()) == 0) {
        message.loadKpjString(kProjectNameText);
        good = false;
    }
    // The flag tells the property list that the developer has seen a message for this entry. It is
    // set only when a box was really shown.
    if (!good && showMessages) {
        showRefusal(message);
        KelPropertyListView::fMessageDisplayed = true;
    }
    return good;
}

KEL_FNOFT_H(KelTypePropertyView)
KEL_FNOFT_V(KelTypePropertyView, KelObjectDataArray&, (), 0)
KEL_FNOFT_V(KelTypePropertyView, void, (KelObject*, KelProjectElement*, long), 1)
KEL_FNOFT_V(KelTypePropertyView, KelObjectDataArray&, (), 2)
KEL_FNOFT_T(KelTypePropertyView)
KEL_FNOFT_E(KelTypePropertyView, getListView, kelAdapter)
KEL_FNOFT_E(KelTypePropertyView, setCurrentSelect, kelAdapter)
KEL_FNOFT_E(KelTypePropertyView, getChildList, kelAdapter)
KEL_FNOFT_ET(KelTypePropertyView)
KEL_FNOPT_H(KelTypePropertyView, KelObject, 3)
KEL_FNOPT_E(KelTypePropertyView, 0)
KEL_FNOPT_E(KelTypePropertyView, 1)
KEL_FNOPT_E(KelTypePropertyView, 2)
KEL_FNOPT_T(KelTypePropertyView)
KEL_FIOFT_H(KelTypePropertyView)
KEL_FIOFT_V(KelTypePropertyView, KelRef<KelObjectDataArray>, 0)
KEL_FIOFT_V(KelTypePropertyView, KelString, 1)
KEL_FIOFT_V(KelTypePropertyView, KelNum<int>, 2)
KEL_FIOFT_T(KelTypePropertyView)
KEL_FIOFT_E(KelTypePropertyView, fTypeList)
KEL_FIOFT_E(KelTypePropertyView, fName)
KEL_FIOFT_E(KelTypePropertyView, fType)
KEL_FIOFT_ET(KelTypePropertyView)
KEL_FIOPT_H(KelTypePropertyView, KelObject, 3)
KEL_FIOPT_E(KelTypePropertyView, 0, 0)
KEL_FIOPT_E(KelTypePropertyView, 1, 0)
KEL_FIOPT_E(KelTypePropertyView, 2, 0)
KEL_FIOPT_T(KelTypePropertyView)
KEL_CTC(KelTypePropertyView, 0, KEL_BUILDER)
KEL_CREATE(KelTypePropertyView)
KEL_GET_MO(KelTypePropertyView)
KEL_BUILDER_FORCE_INSTANTIATE(KelTypePropertyView)

KEL_FNOFT_H(KelTypePropertyObject)
KEL_FNOFT_T(KelTypePropertyObject)
KEL_FNOFT_ET(KelTypePropertyObject)
KEL_FNOPT_H(KelTypePropertyObject, KelPropertyObject, 0)
KEL_FNOPT_T(KelTypePropertyObject)
KEL_FIOFT_H(KelTypePropertyObject)
KEL_FIOFT_V(KelTypePropertyObject, KelTypePropertyView, 0)
KEL_FIOFT_V(KelTypePropertyObject, KelRef<KelProjectElement>, 1)
KEL_FIOFT_T(KelTypePropertyObject)
KEL_FIOFT_E(KelTypePropertyObject, fTypes)
KEL_FIOFT_E(KelTypePropertyObject, fCurrentElement)
KEL_FIOFT_ET(KelTypePropertyObject)
KEL_FIOPT_H(KelTypePropertyObject, KelPropertyObject, 2)
KEL_FIOPT_E(KelTypePropertyObject, 0, 0)
KEL_FIOPT_E(KelTypePropertyObject, 1, 0)
KEL_FIOPT_T(KelTypePropertyObject)
KEL_CTC(KelTypePropertyObject, 0, KEL_BUILDER)
KEL_CREATE(KelTypePropertyObject)
KEL_GET_MO(KelTypePropertyObject)
KEL_BUILDER_FORCE_INSTANTIATE(KelTypePropertyObject)
