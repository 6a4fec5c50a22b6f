// The class's property sheet: the table of what the developer may edit,
// and each edit applied as one setProperty call between the project's
// begin and end notifications, whatever the edit's outcome.
#include "classes/classel.hpp"

#include "project/project.hpp"
#include "project/projdata.hpp"

#include <dbfield.hpp>
#include <framewk.hpp>
#include <kelsystem.hpp>
#include <proplist.hpp>
#include <propobj.hpp>

#include <cctype>
#include <string>
#include <strings.h>

namespace {

std::string text(const KelString& value)
{
    // The string may convert to a null pointer, from which a std::string must not be built.
    const char* chars = value;
    return chars ? chars : "";
}

std::string text(const KelAtom& name)
{
    // The nil atom becomes an empty string, so its str() is not used.
    return name == KEL_NIL_ATOM ? std::string() : std::string(name.str());
}

// A letter or '_' first, then the characters a template class name adds.
bool plainClassName(const KelString& name, KelProjectElement::ProjectKind, KelString&, bool, bool)
{
    const std::string wanted = text(name);
    // The empty test comes first because it guards wanted[0]. The casts are needed as the cctype
    // functions are undefined for negative char values. "List<int, 4>" passes, "4List" does not.
    bool good = !wanted.empty() && (std::isalpha(static_cast<unsigned char>(wanted[0])) || wanted[0] == '_');
    for (char c : wanted)
        good = good && (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '<' || c == '>' ||
                        c == ',' || c == ' ' || c == ':');
    return good;
}

KelPropertyObject* noTypeObject(const KelAtom&, bool, KelProjectElement*, KelProjectElement*, bool)
{
    // Null makes editedProperties fall back to the plain superclass name.
    return nullptr;
}

KelPropertyObject* noFileObject(KelFilePath&, const KelString&, const KelString&)
{
    // Null makes fileEntry show the whole path as plain data.
    return nullptr;
}

KelAtom plainTypeName(KelData& value)
{
    // An atom is taken as it is and other data goes through its string form; an empty string gives
    // a default atom.
    if (value.getType() == kelAtomType)
        return KelAtom(value);
    const KelString name(value);
    const char* chars = name;
    return chars && *chars ? KelAtom(chars) : KelAtom();
}

bool plainFileChoice(KelClassEl& cls, KelData& value, bool header)
{
    // The check comes before the change, so a refused path leaves the class's file and its
    // dependents as they were. fileChoiceRefused has told the user why by then.
    const KelFilePath path { KelString(value) };
    if (KelClassEl::fileChoiceRefused(path))
        return false;
    cls.changeFileName(path, header);
    return true;
}

void noWindows(KelClassEl&, const KelAtom&, const KelAtom&) { }

bool boolOf(KelData& value)
{
    return static_cast<bool>(value);
}

KelData fileEntry(const KelString& file, const char* extension, const char* filter, const char* pattern)
{
    // The stored name gets its extension here, for display. The hook may supply an object for the
    // entry; without one the entry is the path itself.
    KelFilePath path(KelString((text(file) + extension).c_str()));
    if (KelPropertyObject* object = KelClassEl::fFilePropertyFunc(path, KelString(filter), KelString(pattern)))
        return KelData(static_cast<const KelProbeObject*>(object));
    return KelData(path.getWholePath());
}

} // namespace

// As constant-initialized slots these hold their defaults before any dynamic initializer runs, so
// a replacement installed at startup is kept.
constinit KelHookSlot<bool (*)(const KelString&, KelProjectElement::ProjectKind, KelString&, bool, bool)>
    KelClassEl::fClassNameCheckFunc { &plainClassName };
constinit KelHookSlot<KelPropertyObject* (*)(const KelAtom&, bool, KelProjectElement*, KelProjectElement*, bool)>
    KelClassEl::fTypePropertyFunc { &noTypeObject };
constinit KelHookSlot<KelPropertyObject* (*)(KelFilePath&, const KelString&, const KelString&)>
    KelClassEl::fFilePropertyFunc { &noFileObject };
constinit KelHookSlot<KelAtom (*)(KelData&)> KelClassEl::fTypeNameFunc { &plainTypeName };
constinit KelHookSlot<bool (*)(KelClassEl&, KelData&, bool)> KelClassEl::fFileChoiceFunc { &plainFileChoice };
constinit KelHookSlot<void (*)(KelClassEl&, const KelAtom&, const KelAtom&)> KelClassEl::fRenamedFunc {
    &noWindows
};

KelTable& KelClassEl::editedProperties()
{
    // A new table is allocated for each call and stays alive after the return, as the caller gets
    // a reference to it.
    auto& table = *new KelTable(8);
    table.set(KelAtom("Name"), KelData(elementName()));
    table.set(KelAtom("Header File"), fileEntry(fHeaderFile, ".hpp", "Header Files", "*.hpp"));
    // An enumeration shows its name and header only; the entries below are for other classes.
    if (isEnumeration())
        return table;
    table.set(KelAtom("Implementation File"),
              fileEntry(fImplementationFile, ".cpp", "Implementation Files", "*.cpp"));
    // Persistence is offered only while the project has a data source.
    if (KelProjectData::getDataSource())
        table.set(KelAtom("Persistent"), KelData(fPersistent));
    if (!isTemplateClass()) {
        // The signature element is made on first need, here or in setProperty, and takes the class
        // as its parent.
        if (!fTemplateSignature) {
            fTemplateSignature = new KelFunctionEl(elementName());
            fTemplateSignature->setParent(this);
        }
        table.set(KelAtom("Access"), KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("Access")), fAccess)));
        // The superclass is shown in one of three ways: as template properties when it is a class
        // template, as the hook's object when there is one, and otherwise by its name.
        if (superClassIsClassTemplate()) {
            table.set(KelAtom("Super Class"), KelData(getSuperClassTemplateProperties(true)));
        } else if (KelPropertyObject* object =
                       fTypePropertyFunc(fSuperClass, false, this, KelProjectData::getProject(), true)) {
            table.set(KelAtom("Super Class"), KelData(static_cast<const KelProbeObject*>(object)));
        } else {
            table.set(KelAtom("Super Class"), KelData(fSuperClass));
        }
    }
    const int templateType = fOpenTemplateTypeFunc();
    if (templateType >= 2 && templateType <= 4) {
        // This entry is read-only text, but setProperty does accept the key with a boolean value.
        auto* shown = new KelReadOnlyPropertyText(KelString(fIsPrimaryClass ? "True" : "False"));
        table.set(KelAtom("Is Primary Class"), KelData(static_cast<const KelProbeObject*>(shown)));
    }
    // The name of a template class is shown but cannot be edited on the sheet; setting the
    // signature is what recomputes it.
    if (isTemplateClass())
        table.readOnly(KelAtom("Name"), true);
    return table;
}

bool KelClassEl::setProperty(const KelAtom& key, KelData& value)
{
    KelProject* project = KelProjectData::getProject();
    // The begin notification goes out before anything changes, and each path below must run on to
    // the matching end call. Do not return early from a branch.
    if (project)
        project->classSetPropertyBegin(this, key, value);
    // taken is the result given to the caller, and mark says whether the edit may make the class
    // dirty. The class is marked only when both hold.
    bool taken = true;
    bool mark = true;
    // Saved now because nameChanged replaces the name, while nameTaken needs the old one to find
    // files and registrations.
    const KelAtom oldName = elementName();
    if (key == KelAtom("Name")) {
        taken = nameChanged(value);
        if (taken)
            nameTaken(oldName);
    } else if (key == KelAtom("Super Class")) {
        // The class itself or one of its subclasses would make a ring: the
        // sheet is refused and nothing changes.
        taken = canTakeSuperClass(fTypeNameFunc(value));
        if (taken)
            superClassChanged(value);
    } else if (key == KelAtom("DB Table Name")) {
        fDBTableName = fTypeNameFunc(value);
    } else if (key == KelAtom("Access")) {
        // The sheet gives the enumeration value, a script the number.
        fAccess = value.getType() == kelEnumType ? static_cast<int>(KelEnum(value).value()) : static_cast<int>(value);
    } else if (key == KelAtom("Header File")) {
        taken = fFileChoiceFunc(*this, value, true);
        if (taken && project)
            project->projectModified(true);
        mark = taken;
    } else if (key == KelAtom("Persistent")) {
        taken = persistentChanged(value);
    } else if (key == KelAtom("Implementation File")) {
        taken = fFileChoiceFunc(*this, value, false);
        mark = taken;
    } else if (key == KelAtom("Dirty")) {
        // mark is cleared so that the common step below does not set the flag again right after a
        // script has cleared it.
        isDirty(boolOf(value));
        mark = false;
    } else if (key == KelAtom("Is Primary Class")) {
        fIsPrimaryClass = boolOf(value);
    } else if (key == KelAtom("signature")) {
        if (!fTemplateSignature) {
            fTemplateSignature = new KelFunctionEl(elementName());
            fTemplateSignature->setParent(this);
        }
        taken = fTemplateSignature->setProperty(key, value);
        // The parameter count decides what the class is: an accepted signature with parameters
        // makes it a class template, and one without parameters makes it an ordinary class and
        // counts as taken.
        const bool withParameters = fTemplateSignature->signature().length() > 0;
        if (taken && withParameters) {
            fMetaType = KelMetaObject::kelMetaClassTemplate;
        } else {
            taken = !withParameters;
            fMetaType = KelMetaObject::kelMetaClass;
        }
        if (taken)
            computeName();
    } else {
        // An unknown key changes nothing, so it must not make the class dirty.
        mark = false;
    }
    if (mark && taken)
        isDirty(true);
    // Also after a refusal: the listeners saw the change begin.
    if (project)
        project->classSetPropertyEnd(this, key, value);
    return taken;
}

bool KelClassEl::persistentChanged(KelData& value)
{
    fPersistent = boolOf(value);
    if (!fPersistent) {
        // Only dependents that are fields matter here. They are collected first, so the question
        // is asked only if there are some and their flags are changed only after Yes. Turning
        // persistence on skips this block and leaves the fields alone.
        std::vector<KelFieldEl*> fields;
        if (KelObjectDataArray* dependents = getDependencies()) {
            for (long i = 0; i < dependents->length(); ++i) {
                if (auto* field = dynamic_cast<KelFieldEl*>(elementAt(*dependents, i)))
                    fields.push_back(field);
            }
        }
        if (!fields.empty()) {
            KelPropertyListView::fMessageDisplayed = true;
            const KelMessageBoxResponse answer = kelMessageBox(
                0, kelExclamationIcon, kelYesNoButtons, kelApplicationModal,
                KelString("This will turn off persistence for\nall fields of this type, continue?"),
                KelString("Warning"), 0);
            // Any answer but Yes leaves the class persistent. The false result keeps setProperty
            // from marking it dirty.
            if (answer != kelResponseYes) {
                setPersistent(true);
                return false;
            }
            for (KelFieldEl* field : fields)
                field->setPersistent(false);
        }
    }
    setPersistent(fPersistent);
    KelFramework::fFileNeedsSaving = true;
    return true;
}

void KelClassEl::nameTaken(const KelAtom& oldName)
{
    // Runs after the name has changed, so elementName() is the new name and only the argument
    // still knows the old one.
    const KelAtom newName = elementName();
    KelProject* project = KelProjectData::getProject();
    if (project) {
        project->projectModified(true);
        KelProjectData::refreshDependencyTool();
        // The project refers to its framework class by name, so that name has to follow the
        // rename.
        if (project->getDefaultFrameworkName() == oldName)
            project->setFrameworkClassName(newName);
    }
    const KelString newBase(text(newName).c_str());
    // Files are renamed only for a class that is still new, and only if the new base name is free.
    // When it is not, the old file names stay and no message appears.
    if (isNew() && fileNameAvailable(newBase)) {
        // Only files still named after the class follow it.
        const auto follows = [&](const KelString& file) {
            // The comparison ignores case. Renaming Order to Invoice takes order.cpp along as
            // Invoice.cpp, while a header named shared.hpp stays.
            return strcasecmp(text(KelFilePath(file).getBaseName()).c_str(), text(oldName).c_str()) == 0;
        };
        if (!isEnumeration() && follows(fImplementationFile)) {
            KelFilePath path(fImplementationFile);
            path.setBaseName(text(newName).c_str());
            changeFileName(path, false);
        }
        if (follows(fHeaderFile)) {
            KelFilePath path(fHeaderFile);
            path.setBaseName(text(newName).c_str());
            changeFileName(path, true);
        }
    }
    if (isEnumeration()) {
        // The database keeps the enumeration's field class by type name.
        KelDBField::unregisterField(oldName);
        KelDBField::registerField(newName, KelAtom("KelDBEnumField"));
        // The project's enumeration resources know it by its name too.
        KelProjectData::removeEnumEntry(oldName);
        // The table is rebuilt after the old entry has gone, when elementName() already gives the
        // new name.
        reassignEnumTable();
    }
}
