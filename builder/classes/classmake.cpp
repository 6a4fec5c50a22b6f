// Creating the element a prototype of the gallery, the palette or a "new"
// command stands for inside a class: an enumeration tag, a function or a
// field here; dialogs, menus and connection groups through the connection
// elements; classes and enumerations through the current project view.
#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"

#include <kelvaluenames.hpp>
#include <metaobj.hpp>

#include <string>

namespace {

// Stands in until a maker is installed, so the hooks can be called without a null test;
// createProjectElement then simply returns null.
KelRef<KelProjectElement> nothingMade(KelProjectElement&, KelClassEl&)
{
    return nullptr;
}

KelRef<KelProjectElement> noDefaultView(KelClassEl&)
{
    return nullptr;
}

// Constructing a std::string from a null pointer is undefined, so a null value becomes an empty
// string.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// Primitives, KelCurrency and KelDateTime are accepted without a lookup. Other types depend on
// their metaobject's flag, and an unknown type counts as not persistent.
bool typeIsPersistent(const KelAtom& type)
{
    if (kelIsPrimitiveType(type) || type == KelAtom("KelCurrency") || type == KelAtom("KelDateTime"))
        return true;
    KelMetaObject* meta = KelMetaObject::getMetaObject(type, false);
    return meta && meta->getPersistent();
}

void modified()
{
    if (KelProject* project = KelProjectData::getProject())
        project->projectModified(true);
}

} // namespace

// With constinit the slots are filled before any dynamic initializer runs, so a hook installed by
// another file's static initializer is not overwritten by the default afterwards.
constinit KelHookSlot<KelRef<KelProjectElement> (*)(KelProjectElement&, KelClassEl&)>
    KelClassEl::fConnectionMakerFunc { &nothingMade };
constinit KelHookSlot<KelRef<KelProjectElement> (*)(KelProjectElement&, KelClassEl&)>
    KelClassEl::fProjectViewMakerFunc { &nothingMade };
constinit KelHookSlot<KelRef<KelProjectElement> (*)(KelClassEl&)> KelClassEl::fDefaultViewFunc { &noDefaultView };

// Chooses what to make from the prototype's label, element name and class, in that order. Null
// means nothing was made: the class does not belong to the project, the prototype does not fit it,
// or a hook declined.
KelRef<KelProjectElement> KelClassEl::createProjectElement(KelProjectElement* prototype, bool)
{
    if (!prototype || !fMetaObject || !fMetaObject->isProjectMO())
        return nullptr;
    const std::string label = text(prototype->fName);
    // Tested before the enumeration check below, so new classes and enumerations can be requested
    // from either kind of class.
    if (label == "Class" || label == "Enum")
        return fProjectViewMakerFunc(*prototype, *this);
    const bool tagWanted = prototype->elementName() == KelAtom("Enum Tag");
    // Enumerations accept only tags, and other classes accept anything but tags.
    if (tagWanted != isEnumeration())
        return nullptr;
    KelRef<KelProjectElement> made;
    bool opensInspector = false;
    const KelAtom prototypeClass = prototype->kelGetMetaObject()->className();
    if (tagWanted) {
        // An enumeration named Color gives the pattern "ColorTag", from which getUniqueEnumTagName
        // derives the name.
        const std::string pattern = text(elementName().str()) + "Tag";
        KelRef<KelFieldEl> tag =
            new KelFieldEl(KelAtom("Enum Tag"), KelProjectData::getUniqueEnumTagName(KelString(pattern.c_str())), this,
                           true);
        tag->isNew(true);
        isDirty(true);
        // The value is worked out before the tag joins fFields, so the length counts only the
        // earlier tags: with three present, 3 is passed.
        tag->setEnumValue(calculateEnumValueForTag(*tag, fFields.length()), false);
        addElement(fFields, tag, -1);
        processEnumControlConections(tag, 4, -1);
        modified();
        made = static_cast<KelProjectElement*>(static_cast<KelFieldEl*>(tag));
    } else if (prototypeClass == KelAtom("KelFunctionEl")) {
        KelRef<KelFunctionEl> function = new KelFunctionEl(getDefaultName(KelString("func"), false));
        function->isNew(true);
        isDirty(true);
        function->setParent(this);
        addElement(fFunctions, function, -1);
        modified();
        made = static_cast<KelProjectElement*>(static_cast<KelFunctionEl*>(function));
    } else if (prototypeClass == KelAtom("KelFieldEl") || prototypeClass == KelAtom("KelClassEl")) {
        // A class prototype yields a field of that class, while a field prototype hands on its own
        // field type.
        const KelAtom name = getDefaultName(KelString("field"), true);
        KelAtom type = prototype->elementName();
        if (auto* field = dynamic_cast<KelFieldEl*>(prototype))
            type = field->fieldTypeName();
        // A template field takes the class's first template parameter as its type. A plain class
        // is first turned into a template with the parameter T, so its field is of type T; an
        // existing template keeps its signature.
        if (type == KelAtom("Field Template")) {
            if (!isClassTemplate()) {
                fMetaType = KelMetaObject::kelMetaClassTemplate;
                if (KelSignatureDescriptor* signature = getTemplateSignature()) {
                    KelParameterDescriptor parameter(KelAtom("KelObject"), static_cast<KelIndirectionType>(0),
                                                     KelAtom("T"), KelString(""));
                    signature->add(&parameter);
                }
                computeName();
            }
            KelParameterDescriptor* first = getTemplateParam(0);
            if (!first)
                return nullptr;
            type = first->getName();
        }
        KelRef<KelFieldEl> field = new KelFieldEl(type, name, this, false);
        field->isNew(true);
        isDirty(true);
        // A field becomes persistent only when both the class and the field's type are.
        if (fPersistent && typeIsPersistent(type))
            field->setPersistent(true);
        addElement(fFields, field, -1);
        made = static_cast<KelProjectElement*>(static_cast<KelFieldEl*>(field));
    } else if (prototypeClass == KelAtom("KelDialogEl") && prototype->elementName() == KelAtom("Dialog (Wizard)")) {
        made = fDefaultViewFunc(*this);
        if (!made)
            return nullptr;
        opensInspector = true;
    } else {
        made = fConnectionMakerFunc(*prototype, *this);
        if (!made)
            return nullptr;
        opensInspector = true;
    }
    // False registers the new element's dependencies; reloadClassFile passes true to withdraw
    // them. This comes before the inspector opens.
    made->computeDependencies(false);
    if (opensInspector)
        made->inspect();
    // The cast gives null for elements that are not members, such as a dialog, so those are not
    // passed to addMember.
    if (KelProject* project = KelProjectData::getProject())
        if (auto* member = dynamic_cast<KelMemberEl*>(static_cast<KelProjectElement*>(made)))
            project->addMember(member);
    return made;
}
