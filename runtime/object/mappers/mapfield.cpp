// The member-to-member mapper: which pairs it maps, the field it proposes,
// and its initial transfer.
#include <mapfield.hpp>

#include <fielddesc.hpp>
#include <funcel.hpp>
#include <memcand.hpp>
#include <objectregister.hpp>
#include <objnames.hpp>
#include <sigdesc.hpp>

namespace {

// The function element's parameter count, or -1 for another element.
long parameterCountOf(KelTypeElement* element)
{
    auto* function = element && element->getElementType() == kelFunctionElementType
        ? dynamic_cast<KelFunctionElement*>(element)
        : nullptr;
    KelFunctionDescriptor* descriptor = function ? function->getFunctionDescriptor() : nullptr;
    // A function element without a descriptor also counts as -1, so validate lets it through just
    // as it does a field.
    return descriptor ? descriptor->getSignature()->length() : -1;
}

// A function that takes no value, against a field.
bool takesNothingAgainstField(KelTypeElement* function, KelTypeElement* field)
{
    auto* element = function->getElementType() == kelFunctionElementType
        ? dynamic_cast<KelFunctionElement*>(function)
        : nullptr;
    // The test works one way round, function first, so the pair check calls it twice with the
    // sides swapped.
    return element && element->getArgumentType(0) == kelNameVoid && field->getElementType() == kelFieldElementType;
}

// The function's parameter, with the name its description gives it: a
// signature alone carries only the types.
KelParameterDescriptor firstParameterOf(KelFunctionDescriptor& descriptor)
{
    static const KelAtom namesKey("paramNames");
    static const KelAtom initsKey("paramInits");
    const KelData none { KelString("") };
    const KelString names(descriptor.getAttribute(namesKey, none));
    const KelString inits(descriptor.getAttribute(initsKey, none));
    KelSignatureDescriptor* signature = descriptor.getSignature();
    // The names have to be set before the parameter is read, because getCandidateList builds the
    // proposed field's name from it.
    signature->setParameterNames(names, inits);
    return (*signature)[0];
}

// A parameter called "width" gives "width_Field".
KelString fieldNameFor(const KelAtom& name)
{
    KelString text(name.str());
    text += "_Field";
    return text;
}

} // namespace

KelMapFieldToField::~KelMapFieldToField() = default;

KelMapFieldToField& KelMapFieldToField::operator=(const KelMapFieldToField& other)
{
    // Lives until the function returns, so the whole base assignment runs within its scope.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelMapElement::operator=(other);
    return *this;
}

bool KelMapFieldToField::validate(KelTypeElement* element)
{
    // A field counts -1, a function without parameters 0 and one with a single parameter 1, and
    // all of them pass; two parameters or more are refused, as is null.
    return element && parameterCountOf(element) <= 1;
}

bool KelMapFieldToField::validate(KelTypeElement* left, KelTypeElement* right)
{
    if (!left || !right)
        return false;
    KelAtom tl = left->getType();
    KelAtom tr = right->getType();
    bool fit = tl == tr || takesNothingAgainstField(left, right) || takesNothingAgainstField(right, left);
    // The sides are asked to match only when the cheaper tests have failed, and one side accepting
    // the other's type is enough.
    if (!fit)
        fit = left->match(tr) || right->match(tl);
    // Access is checked last, and only for a pair whose types already fit.
    return fit && access(left, right);
}

void KelMapFieldToField::getCandidateList(KelTypeElement* element, KelTypedSeq& list)
{
    if (!element)
        return;
    KelFieldCandidate* candidate = nullptr;
    // A field proposes itself. A function with one parameter proposes a field named and typed
    // after that parameter, and one without parameters a field named after the function. With more
    // parameters, or without a descriptor, nothing is added to the list.
    if (element->isField()) {
        candidate = new KelFieldCandidate(element);
    } else if (auto* function = dynamic_cast<KelFunctionElement*>(element)) {
        const long count = parameterCountOf(function);
        if (count == 1) {
            // The descriptor can be used without a test: parameterCountOf answers 1 only when
            // there is one.
            const KelParameterDescriptor parameter = firstParameterOf(*function->getFunctionDescriptor());
            candidate = new KelFieldCandidate(KelAtom(fieldNameFor(parameter.getName())), parameter.getType());
        } else if (count == 0) {
            candidate = new KelFieldCandidate(KelAtom(fieldNameFor(element->fName.getAtom())), kelNameKelNumInt);
        }
    }
    // The list receives a bare pointer to an object made for this call, and nothing here deletes
    // it, so it has to be released by whoever uses the list.
    if (candidate)
        list.pushValue(KelData(static_cast<void*>(candidate), kelVoidPtrType));
}

KelString KelMapFieldToField::getPrintName()
{
    // The text is loaded on the first call and kept for later ones.
    static const KelString name = [] {
        KelString text;
        text.loadKpjString(1101);
        return text;
    }();
    return name;
}

void KelMapFieldToField::initProbeValues()
{
    // Both early returns leave the sides with the values they have, since the transfer itself
    // happens in the base class call at the end.
    if (fInitType == kelNoInitialization)
        return;
    // A signal fires only when it is raised, never to bring sides in step.
    if (KelTypeElement* left = fLeftSide; left && left->getType() == kelNameKelSignal)
        return;
    KelMapElement::initProbeValues();
}

// ==== class glue: nothing published of its own

KEL_FNOFT_H(KelMapFieldToField)
KEL_FNOFT_T(KelMapFieldToField)
KEL_FNOFT_ET(KelMapFieldToField)
KEL_FNOPT_H(KelMapFieldToField, KelMapElement, 0)
KEL_FNOPT_T(KelMapFieldToField)
KEL_FIOFT_H(KelMapFieldToField)
KEL_FIOFT_T(KelMapFieldToField)
KEL_FIOFT_ET(KelMapFieldToField)
KEL_FIOPT_H(KelMapFieldToField, KelMapElement, 0)
KEL_FIOPT_T(KelMapFieldToField)

KEL_CTC(KelMapFieldToField, 0, KEL_OBJECT)
KEL_CREATE(KelMapFieldToField)
KEL_GET_MO(KelMapFieldToField)
