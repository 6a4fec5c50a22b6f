// KelRedirectMetaObject: the description of a class that exists only as an
// instance of a generic container, such as "KelArray<KelString>". It is
// registered under the instance's full name, answers every question by asking
// the meta-object of the generic class (its target), and adds what the target
// cannot know, the element type. The process-wide register owns every
// redirecting meta-object and deletes those that stand on a meta-object that
// goes away, so that no name is left pointing at a dead description.
#pragma once

#include "kelclass.hpp"

class KelRedirectMetaObject : public KelRTMetaObject {
public:
    // Joins the register; registering it under its name is the caller's.
    KelRedirectMetaObject(KelRTMetaObject* target, const KelAtom& className, const KelAtom& elementType);
    // Leaves the registry when it is registered under its name.
    ~KelRedirectMetaObject() override;

    KelRTMetaObject* target() const { return fTarget; }
    const KelAtom& registeredName() const { return fClassName; }

    // Deletes every redirecting meta-object that stands on `meta`, directly
    // or through others.
    static void removeRedirectors(KelMetaObject* meta);

    // Everything is asked of the target, except the element type, the project
    // flag (never set) and the field type, which sees the element type.
    KelDTMetaObject* getDTMetaObject() override;
    void setDTMetaObject(KelDTMetaObject* link) override;
    void* getClassElement() override;
    long getFieldIndex(const KelAtom& name) override;
    bool fieldExists(const KelAtom& name, bool inherited) override;
    KelAtom getFieldName(long index) override;
    long getFieldCount() override;
    long getLocalFieldCount() override;
    long getFieldBaseIndex() override;
    KelAtom getDefiningClassFromFieldIndex(long index) override;
    KelData& getFieldAttributeByIndex(long index, const KelAtom& attribute, const KelData& defaultValue) override;
    bool fieldHasAttribute(long index, const KelAtom& attribute) override;
    KelTable* getFieldPropertyList(long index) override;
    KelData& getFieldPropertyByIndex(long index, const KelAtom& property, const KelData& defaultValue) override;
    bool fieldHasProperty(long index, const KelAtom& property) override;
    KelAtom getFieldTypeName(long index) override;
    KelMetaObject* getFieldTypeMetaObject(long index) override;
    KelAtom getFieldElementTypeName(long index) override;
    KelMetaObject* getFieldElementTypeMetaObject(long index) override;
    bool fieldIsInherited(long index) override;
    bool fieldIsInline(long index) override;
    bool fieldIsStatic(long index) override;
    long getFunctionIndex(const KelAtom& name) override;
    bool functionExists(const KelAtom& name, bool inherited) override;
    KelAtom getFunctionName(long index) override;
    long getFunctionCount() override;
    long getLocalFunctionCount() override;
    long getFunctionBaseIndex() override;
    KelAtom getDefiningClassFromFunctionIndex(long index) override;
    KelData& getFunctionAttributeByIndex(long index, const KelAtom& attribute, const KelData& defaultValue) override;
    bool functionHasAttribute(long index, const KelAtom& attribute) override;
    KelTable* getFunctionPropertyList(long index) override;
    KelData& getFunctionPropertyByIndex(long index, const KelAtom& property, const KelData& defaultValue) override;
    bool functionHasProperty(long index, const KelAtom& property) override;
    KelAtom getFunctionReturnTypeName(long index) override;
    KelMetaObject* getFunctionReturnTypeMetaObject(long index) override;
    bool functionIsInherited(long index) override;
    KelAtom getMangledFunctionSignature(long index) override;
    void getInvokerSignatures(KelTable& signatures, MetaType kind) override;
    long getControlIndex(const KelAtom& name) override;
    bool controlExists(const KelAtom& name, bool inherited) override;
    long getComposedViewIndex(const KelAtom& name, KelDialogType dialogType, bool inherited) override;
    bool composedViewExists(const KelAtom& name, KelDialogType dialogType, bool inherited) override;
    KelAtom getConnectionName(long index) override;
    long getConnectionCount() override;
    long getLocalConnectionCount() override;
    long getConnectionBaseIndex() override;
    KelAtom getDefiningClassFromConnectionIndex(long index) override;
    KelData& getConnectionAttributeByIndex(long index, const KelAtom& attribute, const KelData& defaultValue) override;
    bool connectionIsInherited(long index) override;
    long getConnectionToClass(const KelAtom& className) override;
    KelTable* getConnectionTable(long index) override;
    KelTable* getControlTableFromName(const KelAtom& name) override;
    KelTable* getComposedViewTableFromName(const KelAtom& name, KelDialogType dialogType, bool inherited) override;
    bool isA(const KelAtom& className) override;
    bool inheritsFrom(const KelAtom& className) override;
    KelMetaObject* getSuperClassMO() override;
    KelAtom getSuperClassName() override;
    long getIndexFromMemberName(const KelAtom& name, MetaType& kind) override;
    bool fieldOrFunctionExists(const KelAtom& name) override;
    KelData& getMemberProperty(const KelAtom& member, const KelAtom& property, const KelData& defaultValue) override;
    bool isPrivateClass() override;
    bool getPersistent() override;
    long getClassId() override;
    bool isProjectMO() override;
    bool isCompiled() override;
    bool isImported() override;
    bool canBeField() override;
    bool canBeSuperClass() override;
    bool isTheFramework() override;
    const char* moduleName() override;
    void* instance() override;
    KelAtom className() override;
    MetaType getKind() override;
    KelAtom getElementType() override;
    void setElementType(const KelAtom& name) override;
    KelFilePath getHeaderFile() override;
    KelFilePath getImplFile() override;
    KelAtom getMFCMixInClass() override;
    KelFilePath getMFCHeaderFile() override;
    bool isMFCClass(bool searchSuperClasses) override;
    long getBindingFile() override;
    KelData& getClassAttribute(const KelAtom& attribute, const KelData& defaultValue) override;
    bool classHasAttribute(const KelAtom& attribute) override;
    KelTable* getClassPropertyList() override;
    KelData& getClassProperty(const KelAtom& property, const KelData& defaultValue) override;
    bool classHasProperty(const KelAtom& property) override;
    bool createControlViewFromName(KelProbeObject*& view, const KelAtom& name, KelTable* parentTable, KelInteractorType interactorType) override;
    bool createComposedViewFromName(KelProbeObject*& view, const KelAtom& name, KelDialogType dialogType, KelTable* parentTable, KelInteractorType interactorType) override;
    bool createSurrogateView(KelProbeObject*& view, const KelAtom& name) override;
    bool createViewShellFromName(KelProbeObject*& view, const KelAtom& dialogName, const KelAtom& shellName, KelDialogType dialogType) override;
    KelAtom getDefaultView(KelInteractorType interactorType, bool composedOnly, KelDialogType dialogType, bool stripPrefix) override;
    unsigned getObjectSize() override;
    KelProbeObject* create(KelProbeObject* source) override;
    void* getFields() override;
    void* getFunctions() override;
    KelSignatureDescriptor* getLocalSignatureDescriptorFromIndex(long index) override;
    void buildSignatureList() override;

    void setFieldAttributeByIndex(long index, const KelAtom& attribute, const KelData& value, const KelData& defaultValue) override;
    void setFieldPropertyByIndex(long index, const KelAtom& property, const KelData& value, const KelData& defaultValue) override;
    KelTable* getFieldTable(long index) override;
    void setFunctionAttributeByIndex(long index, const KelAtom& attribute, const KelData& value, const KelData& defaultValue) override;
    void setFunctionPropertyByIndex(long index, const KelAtom& property, const KelData& value, const KelData& defaultValue) override;
    KelTable* getFunctionTable(long index) override;
    void setConnectionAttributeByIndex(long index, const KelAtom& attribute, const KelData& value, const KelData& defaultValue) override;
    void setHeaderFile(const KelFilePath& path) override;
    void setImplFile(const KelFilePath& path) override;
    void setMFCMixInClass(const KelAtom& name) override;
    void setMFCHeaderFile(const KelFilePath& path) override;
    void setBindingFile(long file) override;
    KelTable* getClassTable() override;
    long getClassIndex() override;
    bool setClassAttribute(const KelAtom& attribute, const KelData& value, const KelData& defaultValue) override;
    void setClassProperty(const KelAtom& property, const KelData& value, const KelData& defaultValue) override;
    KelTable* getClassFieldList() override;
    KelTable* getClassFunctionList() override;
    KelTable* getClassConnectionList() override;

protected:
    void setLocalSignatureDescriptorByIndex(long index, KelSignatureDescriptor* descriptor) override;
    void removeAllSignatures() override;
    long getSignatureListLength() override;
    void setSignature(long index, KelSignatureDescriptor* descriptor) override;
    void removeSignature(long index) override;
    KelSignatureDescriptor* getSignature(long index) override;
private:
    KelRTMetaObject* fTarget;
    KelAtom fClassName;
    KelAtom fElementType;
};
