// The member chooser and the signature row of the property sheet: what a
// member row lists and takes, how it creates a member, and how a typed
// declaration reaches the function element.
#include "window/memprop.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "codegen/memparse.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/selectmgr.hpp"
#include "window/projview.hpp"
#include "window/propobj.hpp"

#include <kelenum.hpp>
#include <kelsystem.hpp>
#include <message.hpp>
#include <metaobj.hpp>
#include <typeel.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum : unsigned {
    kNotAMemberText = 10100,
    kInvalidPropertyTitle = 10101,
    kSignatureMismatchText = 10102,
};

const KelAtom kRootClass("KelObject");

// Gives comparisons and sorts a plain std::string. The null test matters because building a
// std::string from a null pointer is undefined behaviour, so a KelString that yields null counts
// as empty.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// Keeps the project tree's selection where it is while members are made.
class NoTreeSelection {
public:
    // The flag is a static shared with the tree, so its former value is saved rather than assumed.
    // When guards nest, the inner one puts back false and the outer one the first value.
    NoTreeSelection() : fWas(KelProjViewTreeAdp::fSelectAddedElements)
    {
        KelProjViewTreeAdp::fSelectAddedElements = false;
    }
    ~NoTreeSelection() { KelProjViewTreeAdp::fSelectAddedElements = fWas; }
    NoTreeSelection(const NoTreeSelection&) = delete;
    NoTreeSelection& operator=(const NoTreeSelection&) = delete;

private:
    const bool fWas;
};

// The function's signature-change flag, set while a declaration is applied
// and put back however it ends.
class SignatureChange {
public:
    // fWas reads the flag before the body sets it. A change started inside another therefore
    // leaves the flag on when it ends, and the outer scope still counts as changing.
    explicit SignatureChange(KelFunctionEl& function) : fFunction(function), fWas(function.signatureChanging())
    {
        function.signatureChanging(true);
    }
    ~SignatureChange() { fFunction.signatureChanging(fWas); }
    SignatureChange(const SignatureChange&) = delete;
    SignatureChange& operator=(const SignatureChange&) = delete;

private:
    KelFunctionEl& fFunction;
    const bool fWas;
};

// The superclass chain from `start` up to, not including, KelObject; a
// class met before ends it, so a damaged project cannot loop.
std::vector<KelRef<KelClassEl>> chainBelowRoot(KelClassEl* start)
{
    // The result starts with the most derived class. With A deriving from B and B from KelObject
    // it is A, B; if B wrongly names A as its superclass it is also A, B, because the second
    // meeting with A returns. A null start gives an empty chain. The counted references hold each
    // class while callers walk the result.
    std::vector<KelRef<KelClassEl>> chain;
    KelRef<KelClassEl> at = start;
    while (at && at->elementName() != kRootClass) {
        for (const KelRef<KelClassEl>& seen : chain) {
            if (static_cast<KelClassEl*>(seen) == static_cast<KelClassEl*>(at))
                return chain;
        }
        chain.push_back(at);
        at = at->getSuperClassEl();
    }
    return chain;
}

} // namespace

// ==== the member chooser

KelMemberPropertyObject::KelMemberPropertyObject(KelMemberEl* member, KelSignatureDescriptor* signature,
                                                 const KelAtom& name, const KelString& newNameBase,
                                                 KelParameterDescriptor* parameter, bool anyField,
                                                 bool acceptBoolNoArgs)
    : fMemberName(name.str()), fOldMemberName(name.str()), fMember(member),
      fClass(member ? member->parent() : nullptr), fSignature(signature), fAnyField(anyField),
      fNewNameBase(newNameBase), fParameter(parameter ? new KelParameterDescriptor(*parameter) : nullptr),
      fAcceptBoolNoArgs(acceptBoolNoArgs)
{
    // Without a parameter fTypeName keeps its default, which matters only to getIsValidType.
    if (fParameter)
        fTypeName = fParameter->getType();
    // Has to come last, since the list is worked out from fClass, fSignature, fTypeName and the
    // two accept flags.
    resetList();
}

KelMemberPropertyObject::KelMemberPropertyObject(const KelMemberPropertyObject& other) : KelPropertyObject(other)
{
    copyFrom(other);
}

KelMemberPropertyObject::~KelMemberPropertyObject() = default;

KelMemberPropertyObject& KelMemberPropertyObject::operator=(const KelMemberPropertyObject& other)
{
    if (this == &other)
        return *this;
    KelProbeCompressor compressor(*this, kelScopeObject, true);
    KelPropertyObject::operator=(other);
    copyFrom(other);
    return *this;
}

// Each object owns its descriptors: a copy that shared the source's would
// delete them a second time.
void KelMemberPropertyObject::copyFrom(const KelMemberPropertyObject& other)
{
    fMemberName = other.fMemberName;
    fTypeName = other.fTypeName;
    fMember = other.fMember;
    fClass = other.fClass;
    fSignature.reset(other.fSignature ? new KelSignatureDescriptor(*other.fSignature) : nullptr);
    fParameter.reset(other.fParameter ? new KelParameterDescriptor(*other.fParameter) : nullptr);
    fAnyField = other.fAnyField;
    fNewNameBase = other.fNewNameBase;
    fAcceptBoolNoArgs = other.fAcceptBoolNoArgs;
}

// The bool shortcut is tested first and ignores the required types. If the row wants a function
// taking one long and fAcceptBoolNoArgs is set, a bool function without arguments passes, while
// one returning long without arguments must match fSignature and fails.
bool KelMemberPropertyObject::acceptsFunction(const KelSignatureDescriptor& candidate) const
{
    auto& found = const_cast<KelSignatureDescriptor&>(candidate);
    if (fAcceptBoolNoArgs && found.length() == 0 && kelIsBooleanType(found.getReturnType().getType()))
        return true;
    return fSignature && found.signatureTypesEqual(*fSignature);
}

bool KelMemberPropertyObject::getIsValidType(KelAtom typeName, bool isArray)
{
    if (isArray)
        return false;
    // An exact match passes however the value is handed over. With a base class as the required
    // type, a subclass gets further only if a parameter exists and is not by value.
    if (typeName == fTypeName)
        return true;
    if (!fParameter || fParameter->getIndirection() == kelByValue)
        return false;
    // A type with no metaobject cannot show what it derives from, so it is turned down.
    KelMetaObject* meta = KelMetaObject::getMetaObject(typeName, false);
    return meta && meta->isA(fTypeName);
}

// Rebuilds the list from scratch: names are gathered along the superclass chain, sorted, copied
// into fList, and then the current name is looked up. The create box is cleared too, so a tick
// from an earlier showing cannot make another member.
void KelMemberPropertyObject::resetList()
{
    fAutoGenerate = false;
    fList.removeAll();
    std::vector<std::string> names;
    for (KelRef<KelClassEl>& cls : chainBelowRoot(fClass)) {
        // A required signature makes this a function list, for which each class does its own
        // matching. Otherwise fields are filtered here, by type unless fAnyField is set.
        if (fSignature) {
            KelPrimitiveArray<KelAtomString> matching;
            cls->getMatchingSignatures(&matching, fSignature.get(), fAcceptBoolNoArgs);
            for (long i = 0; i < matching.length(); ++i) {
                const auto* name = static_cast<const KelAtomString*>(matching.getElementPtr(i));
                names.emplace_back(name->getAtom().str());
            }
        } else {
            for (long i = 0; i < cls->fFields.length(); ++i) {
                KelFieldEl* field = cls->fFields[i];
                if (field && (fAnyField || getIsValidType(field->fieldTypeName(), field->fieldIsArray())))
                    names.emplace_back(field->elementName().str());
            }
        }
    }
    // The object itself can stand for a field when its class fits the required type. It is never
    // offered where a function is wanted.
    if (!fSignature && fClass && (fAnyField || getIsValidType(fClass->elementName(), false)))
        names.emplace_back("this");
    // By text: atoms compare by when they were made, which means nothing
    // to the developer reading the list.
    std::sort(names.begin(), names.end());
    // Adding in sorted order keeps positions in names and fList the same, which the selection
    // below relies on. For names "alpha", "beta", "gamma" and current "beta", find gives offset 1
    // and entry 1 is selected.
    for (const std::string& name : names)
        fList.add(KelAtomString(name.c_str()));
    const std::string current = text(fMemberName);
    if (current.empty()) {
        fList.singleSelectAt(0);
        return;
    }
    // A current name that is not among the candidates leaves nothing selected, and setData then
    // keeps it.
    fList.deselectAll();
    const auto at = std::find(names.begin(), names.end(), current);
    if (at != names.end())
        fList.singleSelectAt(static_cast<long>(at - names.begin()));
}

// Resolves the typed name through the class's metaobject, not through fList, so the outcome does
// not depend on when the list was last built. True means fMemberName now holds a usable value;
// each refusal leaves the old name in place.
bool KelMemberPropertyObject::setDataString(KelString& typed)
{
    if (text(typed).empty()) {
        fMemberName = KelString(KEL_NIL_ATOM.str());
        return true;
    }
    // Holds this object until the method returns, so a release made while a message box is open or
    // a member is being created cannot destroy it in use.
    KelRef<KelPropertyObject> keep(this);
    fTextRejected = false;
    const KelAtom name(static_cast<const char*>(typed));
    const KelAtom className = fClass ? fClass->elementName() : KEL_NIL_ATOM;
    KelMetaObject* meta = fClass ? KelMetaObject::getMetaObject(className, false) : nullptr;
    KelMetaObject::MetaType kind = KelMetaObject::kelMetaNone;
    // Without a class or a metaobject the index is -1, which sends the text down the same path as
    // an unknown name.
    const long index = meta ? meta->getIndexFromMemberName(name, kind) : -1;
    if (index < 0 || kind == KelMetaObject::kelMetaNone) {
        // Raised before the question is asked, and it stays raised even if Yes goes on to create
        // the member.
        fTextRejected = true;
        KelString message;
        // Text that is not a legal name ends here, so the question is put only for names that
        // could be created.
        if (!KelTypePropertyObject::isGoodClassName(typed, KelProjectElement::kelPlainElement, message, true, false))
            return false;
        KelString question;
        question.formatKpjMessage(kNotAMemberText, static_cast<const char*>(typed), className.str());
        KelString title;
        title.loadKpjString(kInvalidPropertyTitle);
        KelMessage box;
        if (box.display(nullptr, kelQuestionIcon, kelYesNoButtons, kelTaskModal, question, title, 1) != kelResponseYes)
            return false;
        return addNewMember(name);
    }
    bool accepted = false;
    // The kind must agree with what the row wants: a field named where a function is required is
    // refused before any signature is compared, and a function is refused where a field is
    // required.
    if (fSignature) {
        if (kind == KelMetaObject::kelMetaFunction) {
            KelSignatureDescriptor found(meta, index);
            accepted = acceptsFunction(found);
        }
    } else {
        accepted = kind == KelMetaObject::kelMetaField;
    }
    if (accepted) {
        fMemberName = typed;
        return true;
    }
    fTextRejected = true;
    KelString mismatch;
    mismatch.formatKpjMessage(kSignatureMismatchText, static_cast<const char*>(typed));
    KelString title;
    title.loadKpjString(kInvalidPropertyTitle);
    KelMessage box;
    box.display(nullptr, kelInformationIcon, kelOkButtons, kelTaskModal, mismatch, title, 1);
    return false;
}

// The create box wins over any selection. Without it the first selected entry is taken, and with
// nothing selected fMemberName stays as it was.
void KelMemberPropertyObject::setData(KelData&)
{
    if (static_cast<bool>(fAutoGenerate)) {
        addNewMember(KEL_NIL_ATOM);
        return;
    }
    for (long i = 0; i < fList.length(); ++i) {
        if (fList.isSelected(i)) {
            const auto* name = static_cast<const KelAtomString*>(fList.getElementPtr(i));
            fMemberName = KelString(name->getAtom().str());
            return;
        }
    }
}

bool KelMemberPropertyObject::activate()
{
    // Members may have come or gone since the constructor filled the list, so it is filled again
    // before the base class activates the object.
    resetList();
    return KelPropertyObject::activate();
}

// Creates a function when a signature is required and a field otherwise, then names it and stores
// the name in fMemberName. It returns false, with fMemberName unchanged, if there is no class or
// the class makes no suitable element.
bool KelMemberPropertyObject::addNewMember(const KelAtom& name)
{
    if (!fClass)
        return false;
    NoTreeSelection quiet;
    const KelAtom defaultName = fClass->getDefaultName(fNewNameBase, true);
    const KelAtom wanted = name == KEL_NIL_ATOM ? defaultName : name;
    KelRef<KelProjectElement> made;
    if (fSignature) {
        // The class makes a function from any function prototype.
        KelRef<KelFunctionEl> prototype = new KelFunctionEl;
        made = fClass->createProjectElement(prototype, false);
        // The cast gives null both when nothing was made and when the element is not a function,
        // so one test covers both.
        auto* function = dynamic_cast<KelFunctionEl*>(static_cast<KelProjectElement*>(made));
        if (!function)
            return false;
        {
            // A new member's name rebuilds no sheet: the row itself is
            // read again by its caller.
            SignatureChange naming(*function);
            KelData named(wanted);
            function->setProperty(KelAtom("Name"), named);
        }
        // The two calls bracket the change: the first runs while the function still has its
        // initial signature, the second once the required one is in place. Moving the assignment
        // outside them would show both calls the same signature.
        function->computeDependencies(true);
        function->signature(*fSignature);
        function->computeDependencies(false);
    } else {
        // The name "field" is only a placeholder for the prototype; the element that was made gets
        // its real name below.
        KelRef<KelFieldEl> prototype = new KelFieldEl(fTypeName, KelAtom("field"), nullptr, false);
        made = fClass->createProjectElement(prototype, false);
        if (!made)
            return false;
        KelData named(wanted);
        made->setProperty(KelAtom("Name"), named);
    }
    // The name is read back from the element, not taken from `wanted`, so the row shows what the
    // element is really called.
    fMemberName = KelString(made->elementName().str());
    return true;
}

// ==== the signature row

KelFunctionSigPropertyObject::KelFunctionSigPropertyObject(KelFunctionEl* function) : fFunction(function)
{
    if (!function)
        return;
    function->signature().getFunctionSignature(fSignatureText, function->elementName(), KelString(""), KEL_NIL_ATOM,
                                               true);
    // Refused text lives on the function element, so a new property object for the same function
    // finds it and shows it again instead of the generated declaration.
    fTextIsValid = text(function->fSignatureText).empty();
}

KelFunctionSigPropertyObject::KelFunctionSigPropertyObject(KelClassEl* classElement)
    : fClass(classElement), fIsClassTemplate(true)
{
    if (!classElement)
        return;
    // A plain class has a holder too, which keeps a refused list's text.
    fFunction = classElement->templateFunction();
    // A class without a template signature leaves the row's text empty.
    if (KelSignatureDescriptor* signature = classElement->getTemplateSignature())
        signature->getFunctionSignature(fSignatureText, KEL_NIL_ATOM, KelString(""), KEL_NIL_ATOM, true);
    fTextIsValid = text(fFunction->fSignatureText).empty();
}

KelFunctionSigPropertyObject::KelFunctionSigPropertyObject(const KelFunctionSigPropertyObject& other)
    : KelPropertyObject(other)
{
}

KelFunctionSigPropertyObject::~KelFunctionSigPropertyObject() = default;

KelFunctionSigPropertyObject& KelFunctionSigPropertyObject::operator=(const KelFunctionSigPropertyObject& other)
{
    if (this == &other)
        return *this;
    KelPropertyObject::operator=(other);
    fSignatureText = other.fSignatureText;
    fFunction = other.fFunction;
    fClass = other.fClass;
    return *this;
}

KelString& KelFunctionSigPropertyObject::pendingText()
{
    static KelString none;
    // Callers get a reference they can write to, so the shared string is emptied on each call lest
    // text left by one caller reach the next.
    none = KelString("");
    return fFunction ? fFunction->fSignatureText : none;
}

KelString& KelFunctionSigPropertyObject::getDataString()
{
    return fTextIsValid ? fSignatureText : pendingText();
}

bool KelFunctionSigPropertyObject::setDataString(KelString& typed)
{
    KelRef<KelPropertyObject> keep(this);
    fTextRejected = false;
    return fIsClassTemplate ? parseClassTemplateSignature(typed) : parseFunctionSignature(typed);
}

// Hands the manager its own current selection again. Both parse methods call it after their
// SignatureChange scope has closed, when the flag is back to its former value.
void KelFunctionSigPropertyObject::reselect()
{
    if (KelProjElSelectMgr* manager = KelProjectData::getSelectManager())
        manager->setSelect(manager->getSelect(), nullptr);
}

// Works in two stages. Parsing and the name clash test come first and can refuse without altering
// the function's signature or name; then signature, name, linkage and access are set in that
// order.
bool KelFunctionSigPropertyObject::parseFunctionSignature(KelString& typed)
{
    if (!fFunction)
        return false;
    KelRef<KelFunctionEl> function = fFunction;
    // The parsed function is used by reference and its signature passed by address, so the parser
    // must outlive the property changes below.
    KelParser parser;
    fTextIsValid = parser.validFunctionSignature(typed);
    if (!fTextIsValid) {
        // Kept on the element and not only here, so the typed text outlasts this object and can be
        // corrected.
        function->fSignatureText = typed;
        fTextRejected = true;
        return false;
    }
    KelFunctionEl& parsed = parser.getFunction();
    const KelAtom newName = parsed.elementName();
    const bool renamed = newName != function->elementName();
    KelClassEl* cls = function->parent();
    // Functions and fields share one set of names in a class. The test runs only on a rename,
    // since otherwise the function would clash with itself; a function without a parent skips it.
    if (renamed && cls && (cls->getFunction(newName) || cls->getField(newName))) {
        kelBeep(kelSimpleBeep);
        return false;
    }
    // With dependants, changed types raise the flag but do not stop the change. Altering only the
    // function's name does not count, as only signature types are compared.
    KelObjectDataArray* dependants = function->getDependencies();
    if (dependants && dependants->length() > 0 && !parsed.signature().signatureTypesEqual(function->signature()))
        fTextRejected = true;
    bool answer = false;
    {
        SignatureChange changing(*function);
        KelData proposed(&parsed.signature(), kelVoidPtrType);
        // Leaving early here still restores the signature-change flag, through the destructor of
        // `changing`.
        if (!function->setProperty(KelAtom("signature"), proposed))
            return false;
        answer = true;
        if (renamed) {
            KelData name(newName);
            // A refused name makes the answer false after the signature has already been set, and
            // linkage, access and the stored texts are then left alone.
            answer = function->setProperty(KelAtom("Name"), name);
        }
        // A value of -1 is skipped, as is one equal to the function's own, so only a real
        // difference sets the property. Access below follows the same rule.
        const int linkage = static_cast<int>(parsed.linkage());
        if (answer && linkage != -1 && linkage != static_cast<int>(function->linkage())) {
            KelData value(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("Linkage")), linkage));
            function->setProperty(KelAtom("Linkage"), value);
        }
        const int access = parsed.memberAccess();
        if (answer && access != -1 && access != function->memberAccess()) {
            KelData value(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("Access")), access));
            function->setProperty(KelAtom("Access"), value);
        }
        if (answer) {
            // Clearing the element's text ends the refused state for objects built later. The row
            // keeps the declaration as typed rather than a regenerated one.
            function->fSignatureText = KelString("");
            fSignatureText = typed;
        }
    }
    // Runs even when the rename failed, because the signature has changed by then.
    reselect();
    return answer;
}

// The counterpart of parseFunctionSignature for a parameter list: the class receives the
// signature, while the holder function carries the flag and any refused text. There is no name,
// linkage or access to apply.
bool KelFunctionSigPropertyObject::parseClassTemplateSignature(KelString& typed)
{
    if (!fClass || !fFunction)
        return false;
    KelRef<KelClassEl> cls = fClass;
    KelRef<KelFunctionEl> holder = fFunction;
    KelParser parser;
    fTextIsValid = parser.validClassTemplateSignature(typed);
    if (!fTextIsValid) {
        holder->fSignatureText = typed;
        fTextRejected = true;
        return false;
    }
    KelSignatureDescriptor& proposed = parser.getFunction().signature();
    KelObjectDataArray* dependants = cls->getTemplateDependencies();
    KelSignatureDescriptor* current = cls->getTemplateSignature();
    // A class that has dependants but no template signature yet counts as changed, and the null
    // test also guards the comparison.
    if (dependants && dependants->length() > 0 && (!current || !proposed.signatureTypesEqual(*current)))
        fTextRejected = true;
    bool answer = false;
    {
        SignatureChange changing(*holder);
        KelData value(&proposed, kelVoidPtrType);
        answer = cls->setProperty(KelAtom("signature"), value);
        if (answer) {
            holder->fSignatureText = KelString("");
            fSignatureText = typed;
        }
    }
    // A single property is set here, so a refusal leaves nothing to show anew.
    if (answer)
        reselect();
    return answer;
}

// The tables below number the published fields, fList as 0 and fAutoGenerate as 1, in the order
// the header declares them. Adding or moving a field means changing the type entries and the
// offset entries together, or a field would be read as the wrong type.
KEL_FNOFT_H(KelMemberPropertyObject)
KEL_FNOFT_T(KelMemberPropertyObject)
KEL_FNOFT_ET(KelMemberPropertyObject)
KEL_FNOPT_H(KelMemberPropertyObject, KelPropertyObject, 0)
KEL_FNOPT_T(KelMemberPropertyObject)
KEL_FIOFT_H(KelMemberPropertyObject)
KEL_FIOFT_V(KelMemberPropertyObject, KelPrimitiveArray<KelAtomString>, 0)
KEL_FIOFT_V(KelMemberPropertyObject, KelNum<bool>, 1)
KEL_FIOFT_T(KelMemberPropertyObject)
KEL_FIOFT_E(KelMemberPropertyObject, fList)
KEL_FIOFT_E(KelMemberPropertyObject, fAutoGenerate)
KEL_FIOFT_ET(KelMemberPropertyObject)
KEL_FIOPT_H(KelMemberPropertyObject, KelPropertyObject, 2)
KEL_FIOPT_E(KelMemberPropertyObject, 0, 0)
KEL_FIOPT_E(KelMemberPropertyObject, 1, 0)
KEL_FIOPT_T(KelMemberPropertyObject)
KEL_CTC(KelMemberPropertyObject, 0, KEL_BUILDER)
KEL_CREATE(KelMemberPropertyObject)
KEL_GET_MO(KelMemberPropertyObject)
KEL_BUILDER_FORCE_INSTANTIATE(KelMemberPropertyObject)

KEL_GLUE_WITHOUT_MEMBERS(KelFunctionSigPropertyObject, KelPropertyObject, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelFunctionSigPropertyObject)
