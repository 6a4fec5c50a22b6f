// The function element: binding to the holder of the function, the get
// function and the associated field it reads and probes through, calls by
// number, the type questions of its parameters, and its class glue.
#include <funcel.hpp>

#include <arglist.hpp>
#include <fielddesc.hpp>
#include <keldebug.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
#include <objnames.hpp>
#include <sigdesc.hpp>

namespace {

// A function whose associated field is named "this" reads the holder as a whole, so its probes go
// on the holder and not on a field.
const KelAtom& thisName()
{
    static const KelAtom name("this");
    return name;
}

// Parameter `index` of the descriptor's function; a "void" one outside its
// parameters. Asking the descriptor itself one past the last would add a
// parameter to the signature that every function of that signature shares.
KelParameterDescriptor parameterOf(KelFunctionDescriptor& descriptor, long index)
{
    KelSignatureDescriptor* signature = descriptor.getSignature();
    // Valid indices run from 0 to length - 1. The result is a copy, so it stays good after the
    // shared descriptor has been pointed at another function.
    if (index < 0 || index >= signature->length())
        return KelParameterDescriptor();
    return (*signature)[index];
}

long parameterCount(KelFunctionDescriptor& descriptor)
{
    return descriptor.getSignature()->length();
}

// A call by number refuses what it cannot pass with a KelString: for an
// element that is a failed read or write, not a failure of the caller.
bool invoke(KelObject& holder, long index, KelParameterList& parameters)
{
    try {
        // Just a KelString is turned into a failure; any other exception goes on to the caller.
        return holder.functionInvoke(index, parameters);
    } catch (const KelString&) {
        return false;
    }
}

} // namespace

KelFunctionElement::KelFunctionElement() : KelTypeElement(KelProbedObjectPath::kelFunctionPath)
{
}

// Takes the name alone from the descriptor and does not keep the pointer. A null descriptor leaves
// the element without a name.
KelFunctionElement::KelFunctionElement(KelFunctionDescriptor* descriptor) : KelFunctionElement()
{
    if (descriptor)
        fName = descriptor->getName();
}

KelFunctionElement::KelFunctionElement(const KelFunctionElement& other)
    : KelTypeElement(other), fFunctionIndex(other.fFunctionIndex), fGetFunctionIndex(other.fGetFunctionIndex),
      fMemberIndex(other.fMemberIndex), fAssociatedField(other.fAssociatedField)
{
}

KelFunctionElement::~KelFunctionElement() = default;

KelFunctionElement& KelFunctionElement::operator=(const KelFunctionElement& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelTypeElement::operator=(other);
    fFunctionIndex = other.fFunctionIndex;
    fGetFunctionIndex = other.fGetFunctionIndex;
    fMemberIndex = other.fMemberIndex;
    return *this;
}

// --- the descriptor and what it tells

KelFunctionDescriptor* KelFunctionElement::getFunctionDescriptor()
{
    // One descriptor serves every function element and is pointed anew at each call, so the result
    // holds only until the next call on any of them. Use it at once, and copy what has to last.
    static KelFunctionDescriptor shared;
    // The class is set before the name, because the index is looked up in that class.
    shared.setMetaObject(getParentMO());
    shared.setIndexFromName(fName.getAtom());
    return &shared;
}

bool KelFunctionElement::isGetFunction()
{
    return getFunctionDescriptor()->isGet();
}

bool KelFunctionElement::isSetFunction()
{
    return getFunctionDescriptor()->isSet();
}

bool KelFunctionElement::hasAssociatedGet()
{
    return getFunctionDescriptor()->hasAssociatedGet();
}

KelElementType KelFunctionElement::getElementType()
{
    return kelFunctionElementType;
}

// The mapper derives its directions from this. A setter with a getter is read-write, a setter
// alone write-only, a getter read-only. A function that is neither counts as write-only: it can be
// called with a value but gives none to map.
KelTypeElementAccessType KelFunctionElement::access()
{
    KelFunctionDescriptor* descriptor = getFunctionDescriptor();
    if (descriptor->isSet())
        return descriptor->hasAssociatedGet() ? kelReadWriteAccess : kelWriteOnlyAccess;
    return descriptor->isGet() ? kelReadOnlyAccess : kelWriteOnlyAccess;
}

// A probe needs a value that can be read back, so a getter qualifies, and a setter does when a
// getter belongs to it.
bool KelFunctionElement::canBeProbed()
{
    KelFunctionDescriptor* descriptor = getFunctionDescriptor();
    return descriptor->isGet() || (descriptor->isSet() && descriptor->hasAssociatedGet());
}

KelAtom KelFunctionElement::getReturnType()
{
    return getFunctionDescriptor()->getReturnType().getType();
}

// An index outside the parameters gives "void" and not an error.
KelAtom KelFunctionElement::getArgumentType(long index)
{
    return parameterOf(*getFunctionDescriptor(), index).getType();
}

// The type of the value the element carries. For a setter taking one long this is long, from the
// parameter; a getter, a function without parameters and one with two or more give their return
// type.
KelAtom KelFunctionElement::getType()
{
    KelFunctionDescriptor* descriptor = getFunctionDescriptor();
    const KelAtom first = parameterOf(*descriptor, 0).getType();
    if (descriptor->isGet() || first == kelNameVoid || parameterCount(*descriptor) > 1)
        return descriptor->getReturnType().getType();
    return first;
}

bool KelFunctionElement::getIsPointer()
{
    return getFunctionDescriptor()->getReturnType().getIsPointer();
}

bool KelFunctionElement::getIsPointerOnIndex(long index)
{
    return parameterOf(*getFunctionDescriptor(), index).getIsPointer();
}

// Negative when no associated field is bound, which also covers functions that read the whole
// holder.
bool KelFunctionElement::getIsParentObject()
{
    return fMemberIndex < 0;
}

KelString KelFunctionElement::getInfoString()
{
    // Uses a descriptor of its own, built from the declaring class, so the text does not depend on
    // a bound holder and the shared descriptor stays as it is.
    KelFunctionDescriptor desc(KelMetaObject::getMetaObject(fDeclarator.getAtom(), true), fName.getAtom());
    KEL_ASSERT_MSG(desc.isLegal(), "function not found");
    KelString text;
    // Tested again after the assertion, so that a function not found gives an empty text where
    // execution goes on.
    if (desc.isLegal())
        desc.getFunctionSignature(text, 15);
    return text;
}

// --- binding

bool KelFunctionElement::readsHolder() const
{
    return fAssociatedField == thisName();
}

void KelFunctionElement::setParentObject(KelProbeObject* object, KelMapElement* mapper)
{
    // Stays null for a null object and for a path that leads nowhere; both unbind the element. For
    // a null object fFunctionIndex keeps its old value, which does no harm because callFunction
    // tests the holder first.
    KelProbeObject* holder = nullptr;
    if (object) {
        KelProbeObject* working = kelFollowReference(object);
        KelObject* start = asObject(working);
        if (fObjectPath.getLength() > 0) {
            // resolveFunction reports the index through its second argument, so it is reset in
            // case the start is no KelObject and nothing is resolved.
            fFunctionIndex = -1;
            if (start)
                holder = kelFollowReference(fObjectPath.resolveFunction(*start, fFunctionIndex, 0));
        } else {
            holder = working;
            // An object that is no KelObject still becomes the holder, but with index -1, and
            // callFunction then refuses.
            fFunctionIndex = start ? start->getIndexFromFunctionName(fName.getAtom()) : -1;
        }
    }
    if (!holder)
        fParentObject = nullptr;
    // The base call comes first: the two lookups after it read fParentObject and the holder's
    // class.
    KelTypeElement::setParentObject(holder, mapper);
    fMemberIndex = getMemberIndex();
    setUpGetFunctionIndex();
}

// Returns the index of the field behind the function, and also fills fAssociatedField, which
// readsHolder tests. The result is -1 for a function that cannot be read, for one that reads the
// whole holder, and while unbound.
long KelFunctionElement::getMemberIndex()
{
    KelFunctionDescriptor* descriptor = getFunctionDescriptor();
    bool readable = descriptor->isGet();
    if (descriptor->isSet() && descriptor->hasAssociatedGet()) {
        readable = true;
        // A setter takes the field name from its getter. A separate descriptor is used, because
        // pointing the shared one at the getter would change `descriptor` as well.
        KelFunctionDescriptor getter(descriptor->getMetaObject(), descriptor->getAssociatedFunctionName());
        fAssociatedField = getter.getAssociatedFieldName();
    }
    if (!readable)
        return -1;
    if (fAssociatedField == KEL_NIL_ATOM)
        fAssociatedField = descriptor->getAssociatedFieldName();
    if (readsHolder() || !fParentObject)
        return -1;
    KelObject* holder = asObject(fParentObject);
    const long index = holder ? holder->getIndexFromFieldName(fAssociatedField) : -1;
    KEL_ASSERT_MSG(index>=0, "Associated Field not found KelFunctionElement");
    return index < 0 ? -1 : index;
}

// Finds the function to call for reading: a getter is its own reader, and a setter reads through
// its associated getter. In other cases the index stays -1 and getMemberData does nothing.
void KelFunctionElement::setUpGetFunctionIndex()
{
    fGetFunctionIndex = -1;
    KelFunctionDescriptor* descriptor = getFunctionDescriptor();
    KelAtom reader = KEL_NIL_ATOM;
    if (descriptor->isGet())
        reader = fName.getAtom();
    else if (descriptor->isSet() && descriptor->hasAssociatedGet())
        reader = descriptor->getAssociatedFunctionName();
    KelObject* holder = asObject(fParentObject);
    if (reader != KEL_NIL_ATOM && holder)
        fGetFunctionIndex = holder->getIndexFromFunctionName(reader);
}

// --- calls, reads, writes and probes

bool KelFunctionElement::callFunction(KelParameterList& parameters)
{
    KelObject* holder = asObject(fParentObject);
    if (!holder || fFunctionIndex < 0)
        return false;
    return invoke(*holder, fFunctionIndex, parameters);
}

void KelFunctionElement::getMemberData(KelData& data, KelProbeObject*& source)
{
    // The value comes from a call and not from an object that can be named, so the source is null.
    source = nullptr;
    KelObject* holder = asObject(fParentObject);
    if (fGetFunctionIndex < 0 || !holder)
        return;
    KelParameterList parameters(1);
    // If the call is refused, `data` keeps what the caller put in.
    if (invoke(*holder, fGetFunctionIndex, parameters))
        parameters.getReturnValue(data);
}

void KelFunctionElement::setMemberData(const KelData& data, KelProbeObject* source)
{
    KelProbeObject* passed = nullptr;
    // The source object goes along just when it is shared and its class is exactly the first
    // parameter's type, or the function has no parameters. A subclass does not qualify here; the
    // data is passed in either case.
    if (source && source->isShared()) {
        KelFunctionDescriptor* descriptor = getFunctionDescriptor();
        const KelAtom className = source->getClassName();
        if (parameterCount(*descriptor) == 0 || className == parameterOf(*descriptor, 0).getType())
            passed = source;
    }
    KelParameterList parameters(1);
    parameters.push(passed, data);
    // The result is not looked at: a write the function refuses leaves no trace for the caller.
    callFunction(parameters);
}

void KelFunctionElement::fireMemberProbe()
{
    if (!fParentObject)
        return;
    // Without an associated field the change is announced on the whole holder.
    if (fMemberIndex < 0) {
        fParentObject->fireProbes();
        return;
    }
    if (KelObject* holder = asObject(fParentObject))
        holder->fireFieldProbe(fMemberIndex);
}

long KelFunctionElement::addMemberProbe(KelProbeCallback callback, KelProbeObject* listener, unsigned short mask)
{
    if (!fParentObject)
        return -1;
    // A field probe is preferred; the whole holder is watched only for a function that reads it.
    // Otherwise there is nothing to watch and -1 is returned.
    if (fMemberIndex >= 0) {
        KelObject* holder = asObject(fParentObject);
        return holder ? holder->addFieldProbe(fMemberIndex, callback, listener, mask) : -1;
    }
    if (readsHolder())
        return fParentObject->addProbe(callback, listener, mask);
    return -1;
}

void KelFunctionElement::removeMemberProbe(long probeId)
{
    KelTypeElement::removeMemberProbe(probeId);
    // Here -1 means that no probe was put, unlike in a field element, where it stands for a list
    // of them.
    if (!fParentObject || probeId == -1)
        return;
    if (fMemberIndex >= 0) {
        if (KelObject* holder = asObject(fParentObject))
            holder->removeFieldProbe(fMemberIndex, probeId);
        return;
    }
    if (readsHolder())
        fParentObject->removeProbe(probeId);
}

// --- matching

bool KelFunctionElement::match(KelAtom& type)
{
    // Matching without an index makes sense for one parameter only; with none or several the
    // answer is no.
    if (parameterCount(*getFunctionDescriptor()) != 1)
        return false;
    return matchOnIndex(type, 0);
}

bool KelFunctionElement::matchOnIndex(KelAtom& type, long index)
{
    // Copied out first, because isGetFunction and getReturnType below point the shared descriptor
    // again.
    const KelParameterDescriptor parameter = parameterOf(*getFunctionDescriptor(), index);
    // Overwrites the element's type name with the parameter's, and it stays so after the call; the
    // subclass test at the end reads it.
    fTypeName = parameter.getType();
    const bool pointer = parameter.getIsPointer();
    KelAtom offered = type;
    // A "void" offer can fit just a pointer parameter. For a getter the return type then stands in
    // for it.
    if (offered == kelNameVoid) {
        if (!pointer)
            return false;
        if (isGetFunction())
            offered = getReturnType();
    }
    if (KelTypeElement::match(offered))
        return true;
    if (!pointer && !parameter.getIsReference())
        return false;
    // A reference or pointer parameter takes an object of a subclass.
    KelMetaObject* meta = KelMetaObject::getMetaObject(offered, true);
    // A parameter passed by value does not get this far, so a derived object is accepted only
    // where it is not copied into the base type.
    return meta && meta->isA(fTypeName.getAtom());
}

// Asks the opposite of matchOnIndex: here the parameter's class must be `className` or derive from
// it.
bool KelFunctionElement::matchPointerOnIndex(KelAtom& className, long index)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(getArgumentType(index), true);
    return meta && meta->isA(className);
}

// ==== class glue: nothing published of its own

KEL_FNOFT_H(KelFunctionElement)
KEL_FNOFT_T(KelFunctionElement)
KEL_FNOFT_ET(KelFunctionElement)
KEL_FNOPT_H(KelFunctionElement, KelTypeElement, 0)
KEL_FNOPT_T(KelFunctionElement)
KEL_FIOFT_H(KelFunctionElement)
KEL_FIOFT_T(KelFunctionElement)
KEL_FIOFT_ET(KelFunctionElement)
KEL_FIOPT_H(KelFunctionElement, KelTypeElement, 0)
KEL_FIOPT_T(KelFunctionElement)

KEL_CTC(KelFunctionElement, 0, KEL_OBJECT)
KEL_CREATE(KelFunctionElement)
KEL_GET_MO(KelFunctionElement)
