// Redirecting meta-objects and their register. The register lists every live
// one in creation order and owns them; a flag set while it deletes one keeps
// the destructor's own clean-up from walking the register again.
#include "redirect.hpp"

#include "filepath.hpp"

#include <vector>

namespace {

// Made on first use; emptied and deleted at the core's exit, after which no
// redirecting meta-object exists.
std::vector<KelRedirectMetaObject*>* gRedirectors = nullptr;
bool gDeleting = false;

void deleteListed(KelRedirectMetaObject* redirector)
{
    bool wasDeleting = gDeleting;
    gDeleting = true;
    delete redirector;
    gDeleting = wasDeleting;
}

struct RedirectorRegisterExit {
    ~RedirectorRegisterExit()
    {
        if (!gRedirectors)
            return;
        // Deleting one may add none and remove none: the flag is set.
        std::vector<KelRedirectMetaObject*>* listed = gRedirectors;
        for (KelRedirectMetaObject* redirector : *listed)
            deleteListed(redirector);
        gRedirectors = nullptr;
        delete listed;
    }
};
const RedirectorRegisterExit gRegisterExit;

} // namespace

KelRedirectMetaObject::KelRedirectMetaObject(KelRTMetaObject* target, const KelAtom& className,
                                             const KelAtom& elementType)
    : KelRTMetaObject(target), fTarget(target), fClassName(className), fElementType(elementType)
{
    if (!gRedirectors)
        gRedirectors = new std::vector<KelRedirectMetaObject*>;
    gRedirectors->push_back(this);
}

KelRedirectMetaObject::~KelRedirectMetaObject()
{
    if (fClassName.getCompanionData() == this)
        setMetaObject(fClassName, nullptr);
    fTarget = nullptr;
    fClassName = KelAtom(nullptr, 0);
    fElementType = KelAtom(nullptr, 0);
}

void KelRedirectMetaObject::removeRedirectors(KelMetaObject* meta)
{
    if (!meta || gDeleting || !gRedirectors)
        return;
    std::vector<KelMetaObject*> work { meta };
    while (!work.empty()) {
        KelMetaObject* gone = work.front();
        work.erase(work.begin());
        for (std::size_t i = 0; gRedirectors && i < gRedirectors->size();) {
            KelRedirectMetaObject* redirector = (*gRedirectors)[i];
            if (redirector->fTarget != gone) {
                ++i;
                continue;
            }
            // The one after it moves into slot i and is looked at next.
            gRedirectors->erase(gRedirectors->begin() + static_cast<long>(i));
            work.push_back(redirector);
            deleteListed(redirector);
        }
    }
    if (gRedirectors && gRedirectors->empty()) {
        delete gRedirectors;
        gRedirectors = nullptr;
    }
}

KelDTMetaObject* KelRedirectMetaObject::getDTMetaObject()
{
    return fTarget->getDTMetaObject();
}

void KelRedirectMetaObject::setDTMetaObject(KelDTMetaObject* link)
{
    fTarget->setDTMetaObject(link);
}

void* KelRedirectMetaObject::getClassElement()
{
    return fTarget->getClassElement();
}

long KelRedirectMetaObject::getFieldIndex(const KelAtom& name)
{
    return fTarget->getFieldIndex(name);
}

bool KelRedirectMetaObject::fieldExists(const KelAtom& name, bool inherited)
{
    return fTarget->fieldExists(name, inherited);
}

KelAtom KelRedirectMetaObject::getFieldName(long index)
{
    return fTarget->getFieldName(index);
}

long KelRedirectMetaObject::getFieldCount()
{
    return fTarget->getFieldCount();
}

long KelRedirectMetaObject::getLocalFieldCount()
{
    return fTarget->getLocalFieldCount();
}

long KelRedirectMetaObject::getFieldBaseIndex()
{
    return fTarget->getFieldBaseIndex();
}

KelAtom KelRedirectMetaObject::getDefiningClassFromFieldIndex(long index)
{
    return fTarget->getDefiningClassFromFieldIndex(index);
}

KelData& KelRedirectMetaObject::getFieldAttributeByIndex(long index, const KelAtom& attribute, const KelData& defaultValue)
{
    return fTarget->getFieldAttributeByIndex(index, attribute, defaultValue);
}

bool KelRedirectMetaObject::fieldHasAttribute(long index, const KelAtom& attribute)
{
    return fTarget->fieldHasAttribute(index, attribute);
}

KelTable* KelRedirectMetaObject::getFieldPropertyList(long index)
{
    return fTarget->getFieldPropertyList(index);
}

KelData& KelRedirectMetaObject::getFieldPropertyByIndex(long index, const KelAtom& property, const KelData& defaultValue)
{
    return fTarget->getFieldPropertyByIndex(index, property, defaultValue);
}

bool KelRedirectMetaObject::fieldHasProperty(long index, const KelAtom& property)
{
    return fTarget->fieldHasProperty(index, property);
}

KelAtom KelRedirectMetaObject::getFieldTypeName(long index)
{
    // Our own element type takes part.
    return KelRTMetaObject::getFieldTypeName(index);
}

KelMetaObject* KelRedirectMetaObject::getFieldTypeMetaObject(long index)
{
    return KelMetaObject::getFieldTypeMetaObject(index);
}

KelAtom KelRedirectMetaObject::getFieldElementTypeName(long index)
{
    return fTarget->getFieldElementTypeName(index);
}

KelMetaObject* KelRedirectMetaObject::getFieldElementTypeMetaObject(long index)
{
    return fTarget->getFieldElementTypeMetaObject(index);
}

bool KelRedirectMetaObject::fieldIsInherited(long index)
{
    return fTarget->fieldIsInherited(index);
}

bool KelRedirectMetaObject::fieldIsInline(long index)
{
    return fTarget->fieldIsInline(index);
}

bool KelRedirectMetaObject::fieldIsStatic(long index)
{
    return fTarget->fieldIsStatic(index);
}

long KelRedirectMetaObject::getFunctionIndex(const KelAtom& name)
{
    return fTarget->getFunctionIndex(name);
}

bool KelRedirectMetaObject::functionExists(const KelAtom& name, bool inherited)
{
    return fTarget->functionExists(name, inherited);
}

KelAtom KelRedirectMetaObject::getFunctionName(long index)
{
    return fTarget->getFunctionName(index);
}

long KelRedirectMetaObject::getFunctionCount()
{
    return fTarget->getFunctionCount();
}

long KelRedirectMetaObject::getLocalFunctionCount()
{
    return fTarget->getLocalFunctionCount();
}

long KelRedirectMetaObject::getFunctionBaseIndex()
{
    return fTarget->getFunctionBaseIndex();
}

KelAtom KelRedirectMetaObject::getDefiningClassFromFunctionIndex(long index)
{
    return fTarget->getDefiningClassFromFunctionIndex(index);
}

KelData& KelRedirectMetaObject::getFunctionAttributeByIndex(long index, const KelAtom& attribute, const KelData& defaultValue)
{
    return fTarget->getFunctionAttributeByIndex(index, attribute, defaultValue);
}

bool KelRedirectMetaObject::functionHasAttribute(long index, const KelAtom& attribute)
{
    return fTarget->functionHasAttribute(index, attribute);
}

KelTable* KelRedirectMetaObject::getFunctionPropertyList(long index)
{
    return fTarget->getFunctionPropertyList(index);
}

KelData& KelRedirectMetaObject::getFunctionPropertyByIndex(long index, const KelAtom& property, const KelData& defaultValue)
{
    return fTarget->getFunctionPropertyByIndex(index, property, defaultValue);
}

bool KelRedirectMetaObject::functionHasProperty(long index, const KelAtom& property)
{
    return fTarget->functionHasProperty(index, property);
}

KelAtom KelRedirectMetaObject::getFunctionReturnTypeName(long index)
{
    return fTarget->getFunctionReturnTypeName(index);
}

KelMetaObject* KelRedirectMetaObject::getFunctionReturnTypeMetaObject(long index)
{
    return fTarget->getFunctionReturnTypeMetaObject(index);
}

bool KelRedirectMetaObject::functionIsInherited(long index)
{
    return fTarget->functionIsInherited(index);
}

KelAtom KelRedirectMetaObject::getMangledFunctionSignature(long index)
{
    return fTarget->getMangledFunctionSignature(index);
}

void KelRedirectMetaObject::getInvokerSignatures(KelTable& signatures, MetaType kind)
{
    fTarget->getInvokerSignatures(signatures, kind);
}

long KelRedirectMetaObject::getControlIndex(const KelAtom& name)
{
    return fTarget->getControlIndex(name);
}

bool KelRedirectMetaObject::controlExists(const KelAtom& name, bool inherited)
{
    return fTarget->controlExists(name, inherited);
}

long KelRedirectMetaObject::getComposedViewIndex(const KelAtom& name, KelDialogType dialogType, bool inherited)
{
    return fTarget->getComposedViewIndex(name, dialogType, inherited);
}

bool KelRedirectMetaObject::composedViewExists(const KelAtom& name, KelDialogType dialogType, bool inherited)
{
    return fTarget->composedViewExists(name, dialogType, inherited);
}

KelAtom KelRedirectMetaObject::getConnectionName(long index)
{
    return fTarget->getConnectionName(index);
}

long KelRedirectMetaObject::getConnectionCount()
{
    return fTarget->getConnectionCount();
}

long KelRedirectMetaObject::getLocalConnectionCount()
{
    return fTarget->getLocalConnectionCount();
}

long KelRedirectMetaObject::getConnectionBaseIndex()
{
    return fTarget->getConnectionBaseIndex();
}

KelAtom KelRedirectMetaObject::getDefiningClassFromConnectionIndex(long index)
{
    return fTarget->getDefiningClassFromConnectionIndex(index);
}

KelData& KelRedirectMetaObject::getConnectionAttributeByIndex(long index, const KelAtom& attribute, const KelData& defaultValue)
{
    return fTarget->getConnectionAttributeByIndex(index, attribute, defaultValue);
}

bool KelRedirectMetaObject::connectionIsInherited(long index)
{
    return fTarget->connectionIsInherited(index);
}

long KelRedirectMetaObject::getConnectionToClass(const KelAtom& className)
{
    return fTarget->getConnectionToClass(className);
}

KelTable* KelRedirectMetaObject::getConnectionTable(long index)
{
    return fTarget->getConnectionTable(index);
}

KelTable* KelRedirectMetaObject::getControlTableFromName(const KelAtom& name)
{
    return fTarget->getControlTableFromName(name);
}

KelTable* KelRedirectMetaObject::getComposedViewTableFromName(const KelAtom& name, KelDialogType dialogType, bool inherited)
{
    return fTarget->getComposedViewTableFromName(name, dialogType, inherited);
}

bool KelRedirectMetaObject::isA(const KelAtom& className)
{
    return fTarget->isA(className);
}

bool KelRedirectMetaObject::inheritsFrom(const KelAtom& className)
{
    return fTarget->inheritsFrom(className);
}

KelMetaObject* KelRedirectMetaObject::getSuperClassMO()
{
    return fTarget->getSuperClassMO();
}

KelAtom KelRedirectMetaObject::getSuperClassName()
{
    return fTarget->getSuperClassName();
}

long KelRedirectMetaObject::getIndexFromMemberName(const KelAtom& name, MetaType& kind)
{
    return fTarget->getIndexFromMemberName(name, kind);
}

bool KelRedirectMetaObject::fieldOrFunctionExists(const KelAtom& name)
{
    return fTarget->fieldOrFunctionExists(name);
}

KelData& KelRedirectMetaObject::getMemberProperty(const KelAtom& member, const KelAtom& property, const KelData& defaultValue)
{
    return fTarget->getMemberProperty(member, property, defaultValue);
}

bool KelRedirectMetaObject::isPrivateClass()
{
    return fTarget->isPrivateClass();
}

bool KelRedirectMetaObject::getPersistent()
{
    return fTarget->getPersistent();
}

long KelRedirectMetaObject::getClassId()
{
    return fTarget->getClassId();
}

bool KelRedirectMetaObject::isProjectMO()
{
    return false;
}

bool KelRedirectMetaObject::isCompiled()
{
    return fTarget->isCompiled();
}

bool KelRedirectMetaObject::isImported()
{
    return fTarget->isImported();
}

bool KelRedirectMetaObject::canBeField()
{
    return fTarget->canBeField();
}

bool KelRedirectMetaObject::canBeSuperClass()
{
    return fTarget->canBeSuperClass();
}

bool KelRedirectMetaObject::isTheFramework()
{
    return fTarget->isTheFramework();
}

const char* KelRedirectMetaObject::moduleName()
{
    return fTarget->moduleName();
}

void* KelRedirectMetaObject::instance()
{
    return fTarget->instance();
}

KelAtom KelRedirectMetaObject::className()
{
    return fTarget->className();
}

KelMetaObject::MetaType KelRedirectMetaObject::getKind()
{
    return fTarget->getKind();
}

KelAtom KelRedirectMetaObject::getElementType()
{
    return fElementType;
}

void KelRedirectMetaObject::setElementType(const KelAtom& name)
{
    fElementType = name;
}

KelFilePath KelRedirectMetaObject::getHeaderFile()
{
    return fTarget->getHeaderFile();
}

KelFilePath KelRedirectMetaObject::getImplFile()
{
    return fTarget->getImplFile();
}

KelAtom KelRedirectMetaObject::getMFCMixInClass()
{
    return fTarget->getMFCMixInClass();
}

KelFilePath KelRedirectMetaObject::getMFCHeaderFile()
{
    return fTarget->getMFCHeaderFile();
}

bool KelRedirectMetaObject::isMFCClass(bool searchSuperClasses)
{
    return fTarget->isMFCClass(searchSuperClasses);
}

long KelRedirectMetaObject::getBindingFile()
{
    return fTarget->getBindingFile();
}

KelData& KelRedirectMetaObject::getClassAttribute(const KelAtom& attribute, const KelData& defaultValue)
{
    return fTarget->getClassAttribute(attribute, defaultValue);
}

bool KelRedirectMetaObject::classHasAttribute(const KelAtom& attribute)
{
    return fTarget->classHasAttribute(attribute);
}

KelTable* KelRedirectMetaObject::getClassPropertyList()
{
    return fTarget->getClassPropertyList();
}

KelData& KelRedirectMetaObject::getClassProperty(const KelAtom& property, const KelData& defaultValue)
{
    return fTarget->getClassProperty(property, defaultValue);
}

bool KelRedirectMetaObject::classHasProperty(const KelAtom& property)
{
    return fTarget->classHasProperty(property);
}

bool KelRedirectMetaObject::createControlViewFromName(KelProbeObject*& view, const KelAtom& name, KelTable* parentTable, KelInteractorType interactorType)
{
    return fTarget->createControlViewFromName(view, name, parentTable, interactorType);
}

bool KelRedirectMetaObject::createComposedViewFromName(KelProbeObject*& view, const KelAtom& name, KelDialogType dialogType, KelTable* parentTable, KelInteractorType interactorType)
{
    return fTarget->createComposedViewFromName(view, name, dialogType, parentTable, interactorType);
}

bool KelRedirectMetaObject::createSurrogateView(KelProbeObject*& view, const KelAtom& name)
{
    return fTarget->createSurrogateView(view, name);
}

bool KelRedirectMetaObject::createViewShellFromName(KelProbeObject*& view, const KelAtom& dialogName, const KelAtom& shellName, KelDialogType dialogType)
{
    return fTarget->createViewShellFromName(view, dialogName, shellName, dialogType);
}

KelAtom KelRedirectMetaObject::getDefaultView(KelInteractorType interactorType, bool composedOnly, KelDialogType dialogType, bool stripPrefix)
{
    return fTarget->getDefaultView(interactorType, composedOnly, dialogType, stripPrefix);
}

unsigned KelRedirectMetaObject::getObjectSize()
{
    return fTarget->getObjectSize();
}

KelProbeObject* KelRedirectMetaObject::create(KelProbeObject* source)
{
    return fTarget->create(source);
}

void* KelRedirectMetaObject::getFields()
{
    return fTarget->getFields();
}

void* KelRedirectMetaObject::getFunctions()
{
    return fTarget->getFunctions();
}

KelSignatureDescriptor* KelRedirectMetaObject::getLocalSignatureDescriptorFromIndex(long index)
{
    return fTarget->getLocalSignatureDescriptorFromIndex(index);
}

void KelRedirectMetaObject::buildSignatureList()
{
    fTarget->buildSignatureList();
}

void KelRedirectMetaObject::setFieldAttributeByIndex(long index, const KelAtom& attribute, const KelData& value, const KelData& defaultValue)
{
    fTarget->setFieldAttributeByIndex(index, attribute, value, defaultValue);
}

void KelRedirectMetaObject::setFieldPropertyByIndex(long index, const KelAtom& property, const KelData& value, const KelData& defaultValue)
{
    fTarget->setFieldPropertyByIndex(index, property, value, defaultValue);
}

KelTable* KelRedirectMetaObject::getFieldTable(long index)
{
    return fTarget->getFieldTable(index);
}

void KelRedirectMetaObject::setFunctionAttributeByIndex(long index, const KelAtom& attribute, const KelData& value, const KelData& defaultValue)
{
    fTarget->setFunctionAttributeByIndex(index, attribute, value, defaultValue);
}

void KelRedirectMetaObject::setFunctionPropertyByIndex(long index, const KelAtom& property, const KelData& value, const KelData& defaultValue)
{
    fTarget->setFunctionPropertyByIndex(index, property, value, defaultValue);
}

KelTable* KelRedirectMetaObject::getFunctionTable(long index)
{
    return fTarget->getFunctionTable(index);
}

void KelRedirectMetaObject::setConnectionAttributeByIndex(long index, const KelAtom& attribute, const KelData& value, const KelData& defaultValue)
{
    fTarget->setConnectionAttributeByIndex(index, attribute, value, defaultValue);
}

void KelRedirectMetaObject::setHeaderFile(const KelFilePath& path)
{
    fTarget->setHeaderFile(path);
}

void KelRedirectMetaObject::setImplFile(const KelFilePath& path)
{
    fTarget->setImplFile(path);
}

void KelRedirectMetaObject::setMFCMixInClass(const KelAtom& name)
{
    fTarget->setMFCMixInClass(name);
}

void KelRedirectMetaObject::setMFCHeaderFile(const KelFilePath& path)
{
    fTarget->setMFCHeaderFile(path);
}

void KelRedirectMetaObject::setBindingFile(long file)
{
    fTarget->setBindingFile(file);
}

KelTable* KelRedirectMetaObject::getClassTable()
{
    return fTarget->getClassTable();
}

long KelRedirectMetaObject::getClassIndex()
{
    return fTarget->getClassIndex();
}

bool KelRedirectMetaObject::setClassAttribute(const KelAtom& attribute, const KelData& value, const KelData& defaultValue)
{
    return fTarget->setClassAttribute(attribute, value, defaultValue);
}

void KelRedirectMetaObject::setClassProperty(const KelAtom& property, const KelData& value, const KelData& defaultValue)
{
    fTarget->setClassProperty(property, value, defaultValue);
}

KelTable* KelRedirectMetaObject::getClassFieldList()
{
    return fTarget->getClassFieldList();
}

KelTable* KelRedirectMetaObject::getClassFunctionList()
{
    return fTarget->getClassFunctionList();
}

KelTable* KelRedirectMetaObject::getClassConnectionList()
{
    return fTarget->getClassConnectionList();
}

void KelRedirectMetaObject::setLocalSignatureDescriptorByIndex(long index, KelSignatureDescriptor* descriptor)
{
    fTarget->setLocalSignatureDescriptorByIndex(index, descriptor);
}

void KelRedirectMetaObject::removeAllSignatures()
{
    fTarget->removeAllSignatures();
}

long KelRedirectMetaObject::getSignatureListLength()
{
    return fTarget->getSignatureListLength();
}

void KelRedirectMetaObject::setSignature(long index, KelSignatureDescriptor* descriptor)
{
    fTarget->setSignature(index, descriptor);
}

void KelRedirectMetaObject::removeSignature(long index)
{
    fTarget->removeSignature(index);
}

KelSignatureDescriptor* KelRedirectMetaObject::getSignature(long index)
{
    return fTarget->getSignature(index);
}
