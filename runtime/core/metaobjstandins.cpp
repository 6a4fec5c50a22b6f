// The meta-object's questions that are answered through function signatures.
#include "kelclass.hpp"

#include "sigdesc.hpp"

// The return type of the function's signature descriptor; nil without one.
KelAtom KelMetaObject::getFunctionReturnTypeName(long index)
{
    KelSignatureDescriptor* signature = getLocalSignatureDescriptorFromIndex(index);
    return signature ? signature->getReturnType().getType() : KEL_NIL_ATOM;
}
