// A function's edits from the property sheet: its name, its linkage and a
// new signature, each applied as one setProperty call between the
// project's member-property notices.
#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "classes/valuename.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "project/selectmgr.hpp"

#include <kelenum.hpp>
#include <kelsystem.hpp>

namespace {

// The sheet gives an enumeration value, a script the number.
int numberOfValue(const KelData& value)
{
    return value.getType() == kelEnumType ? static_cast<int>(KelEnum(value).value()) : static_cast<int>(value);
}

} // namespace

// The base is asked first: it sends memberSetPropertyBegin and takes Access and Dirty. Both ways
// out then send memberSetPropertyEnd when there is a project, so a new early return would leave
// the notice open.
bool KelFunctionEl::setProperty(const KelAtom& key, KelData& value)
{
    // The base casts Access straight to a short, so it gets a copy already turned into a number,
    // while value keeps what the caller passed for the closing notice.
    KelData given = value;
    if (key == KelAtom("Access"))
        given = KelData(static_cast<long>(numberOfValue(value)));
    if (KelMemberEl::setProperty(key, given)) {
        if (KelProject* project = KelProjectData::getProject())
            project->memberSetPropertyEnd(this, key, value);
        return true;
    }
    bool answer = false;
    if (key == KelAtom("Name")) {
        // A name that fails the checks there comes back in value as the current one, so the
        // closing notice and the caller see the name that still stands.
        answer = nameChanged(value);
    } else if (key == KelAtom("Linkage")) {
        fLinkage = static_cast<Linkage>(numberOfValue(value));
        computeName();
        answer = true;
    } else if (KelAtom* associated = associatedMember(key)) {
        // The member named by an atom or a text; the sheet's member
        // property objects are not read here.
        *associated = kel::classes::nameOfValue(value);
        answer = true;
    } else if (key == KelAtom("signature")) {
        // Only a descriptor handed over in this process is read: a number
        // is no address to trust.
        auto* proposed = value.getType() == kelVoidPtrType ? static_cast<KelSignatureDescriptor*>(value.getPtr())
                                                           : nullptr;
        if (proposed) {
            if (KelProject* project = KelProjectData::getProject())
                project->projectModified(true);
            fProposedSignature = proposed;
            const bool sameTypes = proposed->signatureTypesEqual(fSignature);
            // Equal types skip the parent. Differing ones need changeElement to agree, and without
            // a parent they are refused. fProposedSignature is set just for the length of that
            // call.
            answer = sameTypes || (fParent && fParent->changeElement(this));
            fProposedSignature = nullptr;
            if (answer) {
                // Both calls read fSignature, so the old types must be released before the
                // assignment and the new ones recorded after it.
                computeSignatureDependencies(true);
                fSignature = *proposed;
                computeName();
                computeSignatureDependencies(false);
            }
        }
    }
    if (answer)
        isDirty(true);
    if (KelProject* project = KelProjectData::getProject())
        project->memberSetPropertyEnd(this, key, value);
    return answer;
}

// The answer is the address of the field itself, which setProperty then overwrites; null sends the
// key on to the next branch.
KelAtom* KelFunctionEl::associatedMember(const KelAtom& key)
{
    if (key == KelAtom("Terminate Function"))
        return &fTerminateFunction;
    if (key == KelAtom("Validate Function"))
        return &fValidateFunction;
    if (key == KelAtom("Initialization Function"))
        return &fInitFunction;
    if (key == KelAtom("Field Name"))
        return &fArgumentField;
    return nullptr;
}

bool KelFunctionEl::nameChanged(KelData& name)
{
    if (!KelProjectElement::nameChanged(name))
        return false;
    const KelAtom current = elementName();
    const KelAtom wanted = kel::classes::nameOfValue(name);
    KelString message;
    const bool good = wanted != KEL_NIL_ATOM &&
                      KelFieldEl::fNameCheckFunc(KelString(wanted), kelFunctionKind, message, true, false);
    // Keeping the current name is no clash, though nameUsed would find this very function under
    // it.
    const bool used = good && wanted != current && nameUsed(wanted);
    if (!good || used) {
        if (used)
            kelBeep(kelSimpleBeep);
        name = KelData(current);
        return false;
    }
    KelString newName(wanted);
    // The project is told while the element still bears its old name. setNameAtom follows, and
    // computeName comes after it because the label is built from the name.
    if (KelProject* project = KelProjectData::getProject())
        project->renameMember(this, newName);
    updateNameDependency(current, wanted);
    setNameAtom(wanted);
    computeName();
    if (!fReselect) {
        if (KelProjElSelectMgr* manager = KelProjectData::getSelectManager())
            manager->setSelect(manager->getSelect(), nullptr);
    }
    return true;
}

void KelFunctionEl::computeSignatureDependencies(bool remove)
{
    // A plain void result records no type to depend on.
    KelParameterDescriptor& result = fSignature.getReturnType();
    if (result.getType() != KelAtom("void"))
        updateTypeDependency(result.getType(), remove);
    for (long i = 0; i < fSignature.length(); ++i)
        updateTypeDependency(fSignature[i].getType(), remove);
}

KelFunctionEl* KelClassEl::templateFunction()
{
    if (!fTemplateSignature) {
        fTemplateSignature = new KelFunctionEl(elementName());
        fTemplateSignature->setParent(this);
    }
    return fTemplateSignature;
}
