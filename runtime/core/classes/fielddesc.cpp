// Member descriptors: the common cursor, fields with their declarations,
// functions with their signatures, and connections with their tables.
#include "fielddesc.hpp"

#include "values/coreatomlist.hpp"
#include "metanames.hpp"
#include "sigdesc.hpp"
#include "table.hpp"

#include <string>

namespace {

// The readers' defaults: one constant value each for the process.
const KelData& nilAtomValue()
{
    static const KelData value(KEL_NIL_ATOM);
    return value;
}
const KelData& intZero()
{
    // The literal's C++ type selects the KelData constructor, which is why the int, long and short
    // zeros are separate values.
    static const KelData value(0);
    return value;
}
const KelData& longZero()
{
    static const KelData value(0L);
    return value;
}
const KelData& shortZero()
{
    static const KelData value(static_cast<short>(0));
    return value;
}
const KelData& falseValue()
{
    static const KelData value(false);
    return value;
}
const KelData& trueValue()
{
    static const KelData value(true);
    return value;
}
const KelData& emptyStringValue()
{
    static const KelData value(KEL_EMPTY_STRING);
    return value;
}

// The result is for reading only, although its type allows writing: for the readers below it is
// one of the shared constants above.
KelData& orDefault(const KelData& defaultValue)
{
    // The caller's own default comes back, as the meta-object's readers do.
    return const_cast<KelData&>(defaultValue);
}

// A missing table and a missing key give the same answer, the nil atom.
KelAtom tableAtom(KelTable* table, const KelAtom& key)
{
    return table ? KelAtom(table->getOrDefault(key, nilAtomValue())) : KEL_NIL_ATOM;
}

// The key is tested first, so get() is called only for an entry that exists; null stands for no
// table as well as no entry.
KelTable* tableEntry(KelTable* table, const KelAtom& key)
{
    if (!table || !table->entryExists(key))
        return nullptr;
    return static_cast<KelTable*>(table->get(key));
}

} // namespace

// --- KelMetaDescriptor

KelMetaDescriptor::~KelMetaDescriptor() = default;

// The guard the member readers rely on before they use fIndex. With three members 0 to 2 are
// legal; -1, which stands for no member, and 3 are not.
bool KelMetaDescriptor::isLegal()
{
    return fMetaObject && fMetaObject->isLegal() && fIndex >= 0 && fIndex < getCount();
}

// Any index is accepted here, and isLegal() judges it later. The hook runs after the store, so it
// sees the new position.
void KelMetaDescriptor::setIndex(long index)
{
    fIndex = index;
    indexChanged();
}

void KelMetaDescriptor::setMetaObject(KelMetaObject* meta)
{
    fMetaObject = meta;
    metaObjectChanged();
}

// Unlike the usual postfix operator it answers for the new position, exactly as the prefix form
// does.
bool KelMetaDescriptor::operator++(int)
{
    return ++*this;
}

// Moves even when there is nothing to move to. From -1 with two members, successive calls give
// true at 0, true at 1 and false at 2; one step back from there is legal again.
bool KelMetaDescriptor::operator++()
{
    setIndex(fIndex + 1);
    return isLegal();
}

bool KelMetaDescriptor::operator--(int)
{
    return --*this;
}

// From index 0 this goes to -1 and answers false, which leaves the cursor ready for a forward walk
// with ++.
bool KelMetaDescriptor::operator--()
{
    setIndex(fIndex - 1);
    return isLegal();
}

// --- KelFieldDescriptor

KelFieldDescriptor::KelFieldDescriptor(KelMetaObject* meta, const KelAtom& name)
    : KelMetaDescriptor(meta, meta ? meta->getFieldIndex(name) : -1)
{
}

// Zero without a meta object, so no index can be legal then.
long KelFieldDescriptor::getCount()
{
    return fMetaObject ? fMetaObject->getFieldCount() : 0;
}

KelAtom KelFieldDescriptor::getName()
{
    return isLegal() ? fMetaObject->getFieldName(fIndex) : KEL_NIL_ATOM;
}

// Without a meta object the index becomes -1; the descriptor does not stay on its former field.
void KelFieldDescriptor::setIndexFromName(const KelAtom& name)
{
    setIndex(fMetaObject ? fMetaObject->getFieldIndex(name) : -1);
}

// An illegal position answers the caller's default, so the typed readers below need no check of
// their own.
KelData& KelFieldDescriptor::getAttribute(const KelAtom& name, const KelData& defaultValue)
{
    return isLegal() ? fMetaObject->getFieldAttributeByIndex(fIndex, name, defaultValue) : orDefault(defaultValue);
}

KelTable* KelFieldDescriptor::getPropertyList()
{
    return isLegal() ? fMetaObject->getFieldPropertyList(fIndex) : nullptr;
}

KelData& KelFieldDescriptor::getProperty(const KelAtom& name, const KelData& defaultValue)
{
    return isLegal() ? fMetaObject->getFieldPropertyByIndex(fIndex, name, defaultValue) : orDefault(defaultValue);
}

KelAtom KelFieldDescriptor::getFieldTypeName()
{
    return isLegal() ? fMetaObject->getFieldTypeName(fIndex) : KEL_NIL_ATOM;
}

KelAtom KelFieldDescriptor::getElementTypeName()
{
    return isLegal() ? fMetaObject->getFieldElementTypeName(fIndex) : KEL_NIL_ATOM;
}

KelMetaObject* KelFieldDescriptor::getFieldTypeMetaObject()
{
    return isLegal() ? fMetaObject->getFieldTypeMetaObject(fIndex) : nullptr;
}

KelMetaObject* KelFieldDescriptor::getElementTypeMetaObject()
{
    return isLegal() ? fMetaObject->getFieldElementTypeMetaObject(fIndex) : nullptr;
}

bool KelFieldDescriptor::getIsInherited()
{
    return isLegal() && fMetaObject->fieldIsInherited(fIndex);
}

KelAtom KelFieldDescriptor::getClassDeclarator()
{
    return isLegal() ? fMetaObject->getDefiningClassFromFieldIndex(fIndex) : KEL_NIL_ATOM;
}

// Nil when the field has no such attribute; the plain field name is not put in its place.
KelAtom KelFieldDescriptor::getPrettyName()
{
    return KelAtom(getAttribute(kelMetaPrettyName, nilAtomValue()));
}

// Returns a copy, unlike getAttribute(), so the caller may change it without touching the stored
// attribute.
KelData KelFieldDescriptor::getValue()
{
    return getAttribute(kelMetaValue, intZero());
}

long KelFieldDescriptor::getFieldId()
{
    return static_cast<long>(getAttribute(kelMetaFieldID, longZero()));
}

bool KelFieldDescriptor::getIsPointer()
{
    return static_cast<bool>(getAttribute(kelPropPointer, falseValue()));
}

// The one flag here whose default is true: a field that says nothing about sharing counts as
// shared, and so does an illegal position.
bool KelFieldDescriptor::getIsShared()
{
    return static_cast<bool>(getAttribute(kelMetaShared, trueValue()));
}

bool KelFieldDescriptor::getPersistent()
{
    return static_cast<bool>(getAttribute(kelMetaPersistent, falseValue()));
}

bool KelFieldDescriptor::getPrimaryKey()
{
    return static_cast<bool>(getAttribute(kelMetaPrimaryKey, falseValue()));
}

bool KelFieldDescriptor::getIsArray()
{
    return static_cast<bool>(getAttribute(kelMetaIsArray, falseValue()));
}

// The attribute is read as a short and cast without a range check; a field without it gets the
// enumerator of value 0.
KelMemberAccessType KelFieldDescriptor::getMemberAccessType()
{
    return static_cast<KelMemberAccessType>(static_cast<short>(getAttribute(kelPropMemberAccessType, shortZero())));
}

bool KelFieldDescriptor::getIsStatic()
{
    return static_cast<bool>(getAttribute(kelPropStatic, falseValue()));
}

// Comes from the field's properties, whereas getIsArray() reads an attribute.
KelAtom KelFieldDescriptor::getArrayElementType()
{
    if (!isLegal())
        return KEL_NIL_ATOM;
    return KelAtom(getProperty(kelMetaArrayElementType, nilAtomValue()));
}

void KelFieldDescriptor::getFieldSignature(KelString& out, bool qualify, bool allowStatic)
{
    // Emptied here because buildSignature() only appends.
    out = "";
    KelString name;
    // Qualified, a field fNext declared in Shape is passed on as "Shape::fNext". The class is the
    // declaring one, which for an inherited field is not the class being described.
    if (qualify) {
        name += getClassDeclarator();
        name += "::";
    }
    name += getName();
    buildSignature(out, getFieldTypeMetaObject(), getIsStatic(), allowStatic, getIndirectionType(),
                   getFieldTypeName(), KelAtom(name));
}

// Builds the text in the order static, const, type, indirection, const, name. For type Shape and
// name x, kelConstReferenceConst gives "const Shape& const x".
void KelFieldDescriptor::buildSignature(KelString& out, KelMetaObject* typeMeta, bool isStatic, bool allowStatic,
                                        KelIndirectionType indirection, const KelAtom& typeName,
                                        const KelAtom& name)
{
    const bool realType = typeName != kelNameVoid && typeName != KEL_NIL_ATOM;
    std::string text;
    if (isStatic && allowStatic)
        text += "static ";
    if (indirection == kelConstPointer || indirection == kelConstPointerConst || indirection == kelConstReference
        || indirection == kelConstReferenceConst)
        text += "const ";
    text += typeName.str();
    // Compares by the enumeration's order: kelPointer to kelConstPointerConst are the pointers,
    // everything from kelReference on is a reference, and what is below kelPointer is a plain
    // value. A new enumerator has to respect these ranges.
    if (indirection >= kelPointer && indirection <= kelConstPointerConst) {
        // A pointer is written as a type name of its own: "ShapeRef x" for a class and "intPtr x"
        // for another type. Only void keeps the star, as in "void* x".
        if (typeMeta && typeMeta->isClass())
            text += "Ref ";
        else
            text += typeName != kelNameVoid ? "Ptr " : "* ";
    } else if (indirection >= kelReference) {
        text += "& ";
    } else if (realType) {
        text += ' ';
    }
    // Puts one blank between type and name where the branches above added none, as for a plain
    // void. With no type text at all nothing is added, so the name does not start with a blank.
    if (!text.empty() && text.back() != ' ')
        text += ' ';
    if (indirection == kelPointerConst || indirection == kelConstPointerConst || indirection == kelReferenceConst
        || indirection == kelConstReferenceConst)
        text += "const ";
    text += name.str();
    // Without a name the text would end in the blank after the type. If it is nothing but blanks,
    // the search gives npos, npos + 1 wraps to 0, and the whole text goes.
    text.erase(text.find_last_not_of(' ') + 1);
    out += text.c_str();
}

// --- KelFunctionDescriptor

KelFunctionDescriptor::KelFunctionDescriptor(KelMetaObject* meta, const KelAtom& name)
    : KelMetaDescriptor(meta, meta ? meta->getFunctionIndex(name) : -1)
{
}

long KelFunctionDescriptor::getCount()
{
    return fMetaObject ? fMetaObject->getFunctionCount() : 0;
}

KelAtom KelFunctionDescriptor::getName()
{
    return isLegal() ? fMetaObject->getFunctionName(fIndex) : KEL_NIL_ATOM;
}

void KelFunctionDescriptor::setIndexFromName(const KelAtom& name)
{
    setIndex(fMetaObject ? fMetaObject->getFunctionIndex(name) : -1);
}

// Same fallback as for fields: an illegal position answers the caller's default, on which the flag
// readers below rely.
KelData& KelFunctionDescriptor::getAttribute(const KelAtom& name, const KelData& defaultValue)
{
    return isLegal() ? fMetaObject->getFunctionAttributeByIndex(fIndex, name, defaultValue)
                     : orDefault(defaultValue);
}

KelTable* KelFunctionDescriptor::getPropertyList()
{
    return isLegal() ? fMetaObject->getFunctionPropertyList(fIndex) : nullptr;
}

KelData& KelFunctionDescriptor::getProperty(const KelAtom& name, const KelData& defaultValue)
{
    return isLegal() ? fMetaObject->getFunctionPropertyByIndex(fIndex, name, defaultValue)
                     : orDefault(defaultValue);
}

bool KelFunctionDescriptor::getIsInherited()
{
    return isLegal() && fMetaObject->functionIsInherited(fIndex);
}

KelAtom KelFunctionDescriptor::getClassDeclarator()
{
    return isLegal() ? fMetaObject->getDefiningClassFromFunctionIndex(fIndex) : KEL_NIL_ATOM;
}

bool KelFunctionDescriptor::getIsVirtual()
{
    return static_cast<bool>(getAttribute(kelPropVirtual, falseValue()));
}

KelMemberAccessType KelFunctionDescriptor::getMemberAccessType()
{
    return static_cast<KelMemberAccessType>(static_cast<short>(getAttribute(kelPropMemberAccessType, shortZero())));
}

bool KelFunctionDescriptor::getIsStatic()
{
    return static_cast<bool>(getAttribute(kelPropStatic, falseValue()));
}

// This and the following name readers look in the function's properties, not its attributes; nil
// means that no such name is given.
KelAtom KelFunctionDescriptor::getInitFunctionName()
{
    return KelAtom(getProperty(kelPropInitFunc, nilAtomValue()));
}

KelAtom KelFunctionDescriptor::getTerminateFunctionName()
{
    return KelAtom(getProperty(kelPropTerminateFunc, nilAtomValue()));
}

KelAtom KelFunctionDescriptor::getAssociatedFunctionName()
{
    return KelAtom(getProperty(kelPropFunctionAssociated, nilAtomValue()));
}

// A different property from the one getArgAssociatedFieldName() reads, so the two can name
// different fields.
KelAtom KelFunctionDescriptor::getAssociatedFieldName()
{
    return KelAtom(getProperty(kelPropFieldAssociated, nilAtomValue()));
}

KelAtom KelFunctionDescriptor::getArgAssociatedFieldName()
{
    return KelAtom(getProperty(kelPropFieldName, nilAtomValue()));
}

KelAtom KelFunctionDescriptor::getValidateFunctionName()
{
    return KelAtom(getProperty(kelPropValidateFunc, nilAtomValue()));
}

// True for a function with exactly one real argument, whatever its name or return type. A
// signature whose single parameter is "void" has length 1 too, but takes nothing, hence the type
// test.
bool KelFunctionDescriptor::isSet()
{
    KelSignatureDescriptor* signature = getSignature();
    if (signature->length() != 1)
        return false;
    const KelAtom& type = (*signature)[0].getType();
    return type != kelNameVoid && type != KEL_NIL_ATOM;
}

// Never null, so callers use the result unchecked. The first answer is kept in fSignature and
// returned from then on; a move to another function must reset it before the next call.
KelSignatureDescriptor* KelFunctionDescriptor::getSignature()
{
    if (fSignature)
        return fSignature;
    if (isLegal())
        fSignature = fMetaObject->getLocalSignatureDescriptorFromIndex(fIndex);
    // Reached for an illegal position and also for a function whose meta object has no signature
    // to give.
    if (!fSignature)
        fSignature = getTempSignatureDescriptor();
    return fSignature;
}

// One object serves the whole process: what a caller reads or writes through this pointer holds
// only until the next call clears it.
KelSignatureDescriptor* KelFunctionDescriptor::getTempSignatureDescriptor()
{
    static KelSignatureDescriptor scratch;
    // Whatever the last user left in it goes, the return type included.
    scratch = KelSignatureDescriptor();
    return &scratch;
}

KelParameterDescriptor& KelFunctionDescriptor::getReturnType()
{
    return getSignature()->getReturnType();
}

KelMetaObject* KelFunctionDescriptor::getReturnTypeMetaObject()
{
    return KelMetaObject::getMetaObject(getReturnType().getType(), true);
}

// Not a pure read: asking for the index just past the end adds a parameter. Asking for 0, 1 and 2
// in turn thus builds three parameters on an empty signature, while asking for 2 first adds none.
KelParameterDescriptor& KelFunctionDescriptor::getArgumentType(long index)
{
    KelSignatureDescriptor* signature = getSignature();
    if (index == signature->length()) {
        KelParameterDescriptor added;
        signature->add(&added);
    }
    // The length is read again, so an index that has just been added passes and reaches the new
    // parameter.
    if (index < 0 || index >= signature->length()) {
        // Nothing to answer for: a fresh "void" for the caller to look at.
        static KelParameterDescriptor none;
        // Reset at each use, so that changes an earlier caller made to the shared object do not
        // show up here.
        none = KelParameterDescriptor();
        return none;
    }
    return (*signature)[index];
}

// Goes through getArgumentType(), so an index equal to the length adds a parameter here as well.
KelAtom KelFunctionDescriptor::getArgumentName(long index)
{
    return getArgumentType(index).getName();
}

long KelFunctionDescriptor::hasArgumentType(const KelAtom& type)
{
    return getSignature()->hasTypeArgument(type);
}

// The flags are bits: 1 adds "virtual" or "static", 2 the declaring class, 4 the parameter names
// and initial values, and 8 is passed on as the last argument. Flags of 3, for example, give the
// prefix and the class but set no names.
void KelFunctionDescriptor::getFunctionSignature(KelString& out, int flags)
{
    KelAtom className = (flags & 2) ? getClassDeclarator() : KEL_NIL_ATOM;
    KelString prefix;
    if (flags & 1) {
        // Virtual is tested first, so a function marked as both is shown as virtual.
        if (getIsVirtual())
            prefix = "virtual ";
        else if (getIsStatic())
            prefix = "static ";
    }
    KelSignatureDescriptor* signature = getSignature();
    // getFunctionSignature() takes no parameter names, so they have to be in the signature before
    // the text is built.
    if (flags & 4) {
        KelString names(getAttribute(kelPropParamNames, emptyStringValue()));
        KelString inits(getAttribute(kelPropParamInits, emptyStringValue()));
        signature->setParameterNames(names, inits);
    }
    signature->getFunctionSignature(out, getName(), prefix, className, (flags & 8) != 0);
}

void KelFunctionDescriptor::getMangledFunctionSignature(KelString& out, bool)
{
    out = "";
    getSignature()->getMangledSignature(out);
}

void KelFunctionDescriptor::getParameterList(KelString& names, KelString& inits)
{
    names = "";
    inits = "";
    getSignature()->getParameterNames(names, inits);
}

// --- KelConnectionDescriptor

namespace {

// Called from the constructors' initializer lists, before the base class exists, so everything it
// needs comes in as arguments. The dialog type matters only for composed views; a control is found
// by name alone.
long connectionIndex(KelMetaObject* meta, const KelAtom& name, bool composed, KelDialogType dialogType)
{
    if (!meta)
        return -1;
    return composed ? meta->getComposedViewIndex(name, dialogType, true) : meta->getControlIndex(name);
}

} // namespace

KelConnectionDescriptor::KelConnectionDescriptor(KelMetaObject* meta, const KelAtom& name, bool composed,
                                                 KelDialogType dialogType)
    : KelMetaDescriptor(meta, connectionIndex(meta, name, composed, dialogType))
{
}

// If the class lookup yields null, the descriptor gets index -1 and is not legal.
KelConnectionDescriptor::KelConnectionDescriptor(const KelAtom& className, const KelAtom& name, bool composed,
                                                 KelDialogType dialogType)
    : KelConnectionDescriptor(KelMetaObject::getMetaObject(className, false), name, composed, dialogType)
{
}

// Describes a table that belongs to no meta object. Its index is never legal, yet the name and the
// table readers work, because they fall back on fConnection.
KelConnectionDescriptor::KelConnectionDescriptor(KelTable* connection)
    : KelMetaDescriptor(nullptr, -1), fConnection(connection)
{
}

long KelConnectionDescriptor::getCount()
{
    return fMetaObject ? fMetaObject->getConnectionCount() : 0;
}

// With a meta object the name comes from there by index; the table is asked only when there is
// none.
KelAtom KelConnectionDescriptor::getName()
{
    if (fMetaObject)
        return fMetaObject->getConnectionName(fIndex);
    return tableAtom(fConnection, kelPropInteractorName);
}

// The first match wins: a control, then a composed view for the MFC dialog type, then one for the
// Java type. A control therefore hides a composed view of the same name.
void KelConnectionDescriptor::setIndexFromName(const KelAtom& name)
{
    if (!fMetaObject) {
        setIndex(-1);
        return;
    }
    long index = fMetaObject->getControlIndex(name);
    if (index < 0)
        index = fMetaObject->getComposedViewIndex(name, kelMFCDialogType, false);
    if (index < 0)
        index = fMetaObject->getComposedViewIndex(name, kelJavaDialogType, false);
    setIndex(index);
    // Fetched at once, since getConnectionTable() would go on returning a table it already holds.
    if (index >= 0)
        fConnection = fMetaObject->getConnectionTable(index);
}

// Writes into the table itself, so everyone else who reads that table sees the new name.
void KelConnectionDescriptor::setName(const KelAtom& name)
{
    if (fConnection)
        fConnection->set(kelPropInteractorName, KelData(name));
}

KelAtom KelConnectionDescriptor::getCreateName()
{
    return tableAtom(getConnectionTable(), kelPropConstructor);
}

KelAtom KelConnectionDescriptor::getMenuCreateName()
{
    return tableAtom(getConnectionTable(), kelPropMenuConstructor);
}

// Null if there is no connection table or it has no such entry; the parent and local readers below
// answer alike.
KelTable* KelConnectionDescriptor::getShellDesc()
{
    return tableEntry(getConnectionTable(), kelPropShellDescriptor);
}

KelTable* KelConnectionDescriptor::getParentDesc()
{
    return tableEntry(getConnectionTable(), kelPropParentDescriptor);
}

KelTable* KelConnectionDescriptor::getLocalDesc()
{
    return tableEntry(getConnectionTable(), kelPropLocalDescriptor);
}

// The menu constructor decides before the parent descriptor is looked at. Without a parent the
// answer is a view; a parent that names no type gives the enumerator of value 0.
KelInteractorType KelConnectionDescriptor::getInteractorType()
{
    if (getCreateName() == kelMetaKelEmbeddedViewMenu)
        return kelMenuInteractorType;
    KelTable* parent = getParentDesc();
    if (!parent)
        return kelViewInteractorType;
    return static_cast<KelInteractorType>(static_cast<int>(parent->getOrDefault(kelPropInteractorType, intZero())));
}

// Recognized by the constructor name alone. A connection without one has the nil atom here and is
// no composed view.
bool KelConnectionDescriptor::isComposedView()
{
    KelAtom create = getCreateName();
    return create == kelMetaKelEmbeddedViewMenu || create == kelMetaKelEmbeddedView
        || create == kelMetaKelJavaEmbeddedView;
}

// Without a table the answer is MFC; a table without the entry gives the enumerator of value 0.
KelControlPlatformType KelConnectionDescriptor::getControlPlatformType()
{
    KelTable* connection = getConnectionTable();
    if (!connection)
        return kelMFCControlPlatform;
    return static_cast<KelControlPlatformType>(
        static_cast<int>(connection->getOrDefault(kelMetaControlPlatform, intZero())));
}

// Fetched on first need and then kept. A table given to the constructor goes before the meta
// object's, and the result is null when there is neither a table nor a legal index, so callers
// must allow for null.
KelTable* KelConnectionDescriptor::getConnectionTable()
{
    if (!fConnection && isLegal())
        fConnection = fMetaObject->getConnectionTable(fIndex);
    return fConnection;
}
