// The class's property sheet lives in the class element; the property
// objects it shows and the windows that follow a rename live in this
// layer, which hands them to the class through its hook slots. The file
// choice, which reads the file property object, is defined here too.
#include "classes/classel.hpp"
#include "design/viewpict.hpp"
#include "project/projdata.hpp"
#include "window/projview.hpp"
#include "window/propobj.hpp"

#include <propobj.hpp>

namespace {

// The property object a sheet value holds, or null.
template <class T>
T* heldObject(KelData& value)
{
    if (value.getType() != kelObjectType && value.getType() != kelProbeObjectType)
        return nullptr;
    return dynamic_cast<T*>(static_cast<KelProbeObject*>(value.getPtr()));
}

KelPropertyObject* makeTypeObject(const KelAtom& typeName, bool allowPrimitives, KelProjectElement* element,
                                  KelProjectElement* owner, bool applyChange)
{
    return new KelTypePropertyObject(typeName, allowPrimitives, element, owner, applyChange);
}

KelPropertyObject* makeFileObject(KelFilePath& path, const KelString& filterName, const KelString& pattern)
{
    auto* file = new KelFilePropertyObject(path, false);
    file->addFilter(filterName, pattern);
    return file;
}

KelAtom typeNameOf(KelData& value)
{
    if (auto* type = heldObject<KelTypePropertyObject>(value))
        return type->getTypeName();
    if (value.getType() == kelAtomType)
        return KelAtom(value);
    const KelString name(value);
    const char* chars = name;
    return chars && *chars ? KelAtom(chars) : KelAtom();
}

bool chooseFile(KelClassEl& cls, KelData& value, bool header)
{
    auto* object = heldObject<KelFilePropertyObject>(value);
    if (!object) {
        const KelFilePath path { KelString(value) };
        if (KelClassEl::fileChoiceRefused(path))
            return false;
        cls.changeFileName(path, header);
        return true;
    }
    KelRef<KelFilePropertyObject> held = object;
    if (cls.fileNameChanged(held, header))
        return true;
    // The sheet shows the file the class keeps.
    KelFilePath present(header ? cls.headerFile() : cls.implementationFile());
    present.setType(header ? ".hpp" : ".cpp");
    object->fFileInfo.setFilePath(present, 0);
    return false;
}

void followRename(KelClassEl& cls, const KelAtom& oldName, const KelAtom& newName)
{
    if (KelArray<KelProjectElement>* projects = KelProjectView::fProjects) {
        const long at = KelProjectElement::getElementIndex(*projects, &cls);
        if (at >= 0)
            projects->setDataAt(at, KelData(static_cast<const KelProbeObject*>(&cls)));
    }
    if (KelClassViewPictureMgr* pictures = KelProjectData::getPictureManager())
        pictures->classNameChanged(oldName, newName);
}

struct InstallClassSheet {
    InstallClassSheet()
    {
        KelClassEl::fClassNameCheckFunc = &KelTypePropertyObject::isGoodClassName;
        KelClassEl::fTypePropertyFunc = &makeTypeObject;
        KelClassEl::fFilePropertyFunc = &makeFileObject;
        KelClassEl::fTypeNameFunc = &typeNameOf;
        KelClassEl::fFileChoiceFunc = &chooseFile;
        KelClassEl::fRenamedFunc = &followRename;
    }
} installClassSheet;

} // namespace

bool KelClassEl::fileNameChanged(const KelRef<KelFilePropertyObject>& file, bool header)
{
    KelFilePropertyObject* object = file;
    if (!object || object->fFileInfo.getNumFiles() == 0)
        return false;
    const KelFilePath path = object->fFileInfo.getFilePath(0);
    if (fileChoiceRefused(path)) {
        object->fTextRejected = true;
        return false;
    }
    changeFileName(path, header);
    return true;
}
