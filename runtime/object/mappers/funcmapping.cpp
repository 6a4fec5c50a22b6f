// The function mappers' shared resolution and answers.
#include "funcmapping.hpp"

#include <fielddesc.hpp>
#include <funcel.hpp>
#include <metaobj.hpp>
#include <string.hpp>

// Works in two steps: it settles on one descriptor, then turns the names that descriptor gives
// into member numbers of the class it belongs to. Those numbers are what kelFunctionAnswer takes
// as its index.
bool kelResolveMappedFunction(KelFunctionDescriptor* descriptor, KelTypeElement* left, KelTypeElement* right,
                              KelMappedFunction& found)
{
    if (!descriptor) {
        // The right side counts only when the left is null or is no function element. When neither
        // fits, side is null, the cast gives null and the function answers false.
        KelTypeElement* side = left && left->getElementType() == kelFunctionElementType     ? left
                               : right && right->getElementType() == kelFunctionElementType ? right
                                                                                            : nullptr;
        auto* function = dynamic_cast<KelFunctionElement*>(side);
        descriptor = function ? function->getFunctionDescriptor() : nullptr;
    }
    if (!descriptor)
        return false;
    found.meta = descriptor->getMetaObject();
    KelMetaObject* meta = found.meta;
    if (!meta)
        return false;
    found.function = descriptor->getIndex();
    // A number the descriptor already has is taken as it is; only a negative one leads to a lookup
    // by name.
    if (found.function < 0)
        found.function = meta->getFunctionIndex(descriptor->getName());
    found.init = meta->getFunctionIndex(descriptor->getInitFunctionName());
    found.validate = meta->getFunctionIndex(descriptor->getValidateFunctionName());
    found.terminate = meta->getFunctionIndex(descriptor->getTerminateFunctionName());
    found.argumentField = meta->getFieldIndex(descriptor->getArgAssociatedFieldName());
    return true;
}

bool kelFunctionAnswer(KelObject* owner, long index, KelParameterList& list)
{
    // The -1 that KelMappedFunction starts with ends here, so a caller may pass an unset number
    // and gets false.
    if (!owner || index < 0)
        return false;
    try {
        owner->functionInvoke(index, list);
    } catch (const KelString&) {
        return false;
    }
    KelData answer;
    list.getReturnValue(answer);
    // Only for these two reference types is the answer replaced, by a KelData made from the object
    // itself; a null reference becomes an empty KelData before the truth value is read.
    if (answer.getType() == kelProbeObjectType || answer.getType() == kelObjectType) {
        auto* object = static_cast<KelProbeObject*>(answer);
        answer = object ? KelData(*object) : KelData();
    }
    return static_cast<bool>(answer);
}
