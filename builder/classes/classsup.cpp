// How a class moves under another superclass: out of its old place in the
// class tree, into its new one, with the types tab and the project's
// listeners told; how it follows the rename of a class it names; the
// member-wise copy's shared part; and the property sheet's table of a
// template superclass, the template and each of its arguments.
#include "classes/classel.hpp"

#include "project/project.hpp"
#include "project/projdata.hpp"

#include <propobj.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

KelProjectElement* noClassView(KelArray<KelProjectElement>*& roots)
{
    roots = nullptr;
    return nullptr;
}

bool hierarchyShown()
{
    return static_cast<int>(KelProjectElement::fCurrentViewType) == 1;
}

// Silently, as the alphabetical and custom presentations do not show the tree.
void removeQuietly(KelObjectDataArray& list, KelProjectElement* element)
{
    const long at = KelProjectElement::getElementIndex(list, element);
    if (at >= 0)
        list.removeAt(at, 1, false);
}

// The type a sheet entry names: a plain name, or the type property
// object's once the window layer makes them.
KelAtom typeNameOf(KelData& value)
{
    return KelClassEl::fTypeNameFunc(value);
}

// A sheet entry for a type name: the window layer's type property object,
// else the plain name.
KelData typeEntry(const KelAtom& name, bool allowPrimitives, KelClassEl* cls, bool applyChange)
{
    KelProjectElement* project = KelProjectData::getProject();
    if (KelPropertyObject* object = KelClassEl::fTypePropertyFunc(name, allowPrimitives, cls, project, applyChange))
        return KelData(static_cast<const KelProbeObject*>(object));
    return KelData(name);
}

} // namespace

constinit KelHookSlot<KelProjectElement* (*)(KelArray<KelProjectElement>*&)> KelClassEl::fClassViewFunc {
    &noClassView
};

void KelClassEl::copyDescription(const KelClassEl& other)
{
    fSuperClass = other.fSuperClass;
    fDBTableName = other.fDBTableName;
    fMFCMixInClass = other.fMFCMixInClass;
    fMFCHeaderFile = other.fMFCHeaderFile;
    fHeaderFile = other.fHeaderFile;
    fImplementationFile = other.fImplementationFile;
    fLastHPPGenerated = other.fLastHPPGenerated;
    fLastCPPGenerated = other.fLastCPPGenerated;
    fStructType = other.fStructType;
    fAccess = other.fAccess;
    fMetaType = other.fMetaType;
    fClassId = other.fClassId;
    fIsFramework = other.fIsFramework;
    fIsBuilderType = other.fIsBuilderType;
    fIsPrimaryClass = other.fIsPrimaryClass;
    fPersistent = other.fPersistent;
    delete fPropertyList;
    fPropertyList = other.fPropertyList ? new KelTable(*other.fPropertyList) : nullptr;
}

// ==== the place in the class tree

void KelClassEl::leaveSuperClass()
{
    const bool hierarchy = hierarchyShown();
    if (KelClassEl* above = projectClass(fSuperClass); above && above != this) {
        if (hierarchy)
            above->removeElement(above->fSubclasses, this, true);
        else
            removeQuietly(above->fSubclasses, this);
        return;
    }
    KelArray<KelProjectElement>* roots = nullptr;
    KelProjectElement* view = fClassViewFunc(roots);
    if (!view || !roots)
        return;
    if (hierarchy)
        view->removeElement(*roots, this, true);
    else
        removeQuietly(*roots, this);
}

void KelClassEl::joinSuperClass()
{
    const bool hierarchy = hierarchyShown();
    KelClassEl* above = projectClass(fSuperClass);
    if (above == this)
        above = nullptr;
    if (above) {
        if (getElementIndex(above->fSubclasses, this) < 0) {
            if (hierarchy)
                above->addElement(above->fSubclasses, this, -1);
            else
                above->fSubclasses.add(this);
        }
        above->setElement(above->fSubclasses, this);
    } else {
        KelArray<KelProjectElement>* roots = nullptr;
        if (KelProjectElement* view = fClassViewFunc(roots); view && roots && getElementIndex(*roots, this) < 0) {
            const long at = findInsertLocation(elementName(), *roots);
            if (hierarchy)
                view->addElement(*roots, this, at);
            else
                roots->insertDataAt(at, KelData(static_cast<const KelProbeObject*>(this)), 1);
            view->setElement(*roots, this);
        }
    }
    if (KelProject* project = KelProjectData::getProject())
        project->reparentClass(this, above);
}

// ==== names that follow a rename

void KelClassEl::changeDependencyName(KelProjectElement*, const KelAtom& oldName, const KelAtom& newName)
{
    if (!isEnumeration() && fSuperClass == oldName) {
        // The tree holds the classes themselves, not their names.
        fSuperClass = newName;
        isDirty(true);
    }
    if (!isTemplateClass())
        return;
    const KelAtom before = elementName();
    KelAtom name = before;
    computeTemplateNameChange(name, oldName, newName, true);
    if (elementName() != before)
        metaObjectNameChanged();
}

// ==== template parameters

KelSignatureDescriptor* KelClassEl::getTemplateSignature()
{
    if (!isClassTemplate())
        return nullptr;
    if (!fTemplateSignature) {
        fTemplateSignature = new KelFunctionEl(elementName());
        fTemplateSignature->setParent(this);
    }
    return &fTemplateSignature->signature();
}

KelObjectDataArray* KelClassEl::getTemplateDependencies()
{
    if (!getTemplateSignature())
        return nullptr;
    return fTemplateSignature->getDependencies();
}

// ==== the template superclass on the property sheet

KelClassEl* KelClassEl::superClassTemplateClassEl()
{
    return getClassEl(superClassTemplateTypeName());
}

bool KelClassEl::superClassIsClassTemplate()
{
    KelClassEl* templ = superClassTemplateClassEl();
    return templ && templ->isClassTemplate();
}

KelClassEl* KelClassEl::getBaseTemplateClassEl()
{
    return dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(getBaseTemplateClassName()));
}

KelTable* KelClassEl::getSuperClassTemplateProperties(bool edited)
{
    if (!edited)
        return nullptr;
    auto* table = new KelTable(4);
    table->set(KelAtom("Name"), typeEntry(superClassTemplateTypeName(), false, this, true));
    KelClassEl* templ = superClassTemplateClassEl();
    if (!templ)
        return table;
    for (int i = 0; i < templ->getTemplateParamCount(); ++i) {
        KelParameterDescriptor* parameter = templ->getTemplateParam(i);
        if (!parameter)
            continue;
        const KelAtom open = parameter->getName();
        // Past the written arguments the last one stands, as a tokenizer
        // that has run out keeps its last token.
        KelAtom value = superClassTemplateParameter(i);
        if (value == open) {
            const KelString init = parameter->getDefaultValue();
            const char* chars = init;
            value = chars && *chars ? KelAtom(chars) : KEL_NIL_ATOM;
        }
        const char* shown = open == KEL_NIL_ATOM ? "" : open.str();
        if (*shown)
            ++shown;
        char key[300];
        std::snprintf(key, sizeof key, "Parameter %2d <%s>", i + 1, shown);
        table->set(KelAtom(key), typeEntry(value, parameter->getType() != KelAtom("class"), this, false));
    }
    return table;
}

bool KelClassEl::propertyChanged(KelTypedSeq& path, KelData& data, const KelAtom& name, KelData& value)
{
    if (path.getLength() == 0 || KelAtom(path.get(0)) != KelAtom("Super Class"))
        return KelProjectElement::propertyChanged(path, data, name, value);
    if (name == KelAtom("Name"))
        return setProperty(KelAtom("Super Class"), value);
    const char* key = name == KEL_NIL_ATOM ? "" : name.str();
    const char* blank = std::strchr(key, ' ');
    const int index = blank ? std::atoi(blank + 1) - 1 : -1;
    superClassTemplateParameter(index, typeNameOf(value));
    return true;
}

void KelClassEl::superClassChanged(KelData& value)
{
    superClass(typeNameOf(value));
}

// ==== field names after a move

namespace {

// The field's own rename: its dependents and its label follow.
bool renameField(KelFieldEl& field, KelData& name)
{
    return field.nameChanged(name);
}

} // namespace

constinit KelHookSlot<bool (*)(KelFieldEl&, KelData&)> KelClassEl::fFieldNameChangedFunc { &renameField };

void KelClassEl::resolveMemberFieldNames()
{
    if (fSuperClass == KelAtom("KelObject"))
        return;
    KelRef<KelClassEl> above = getSuperClassEl();
    if (!above)
        return;
    // Held apart from the list: a rename may re-sort it.
    std::vector<KelRef<KelFieldEl>> fields;
    for (long i = 0; i < fFields.length(); ++i)
        if (KelFieldEl* field = fFields[i])
            fields.emplace_back(field);
    for (KelRef<KelFieldEl>& field : fields) {
        const KelAtom name = field->elementName();
        if (name == KEL_NIL_ATOM || !above->memberNameFound(name, true))
            continue;
        // Each number goes on the field's own name; this class's other
        // members count as taken as well as the chain's.
        std::string candidate;
        for (int n = 1;; ++n) {
            candidate = std::string(name.str()) + std::to_string(n);
            if (!memberNameFound(KelAtom(candidate.c_str()), true))
                break;
        }
        KelData value(KelString(candidate.c_str()));
        fFieldNameChangedFunc(*field, value);
    }
}
