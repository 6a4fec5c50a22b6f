// The design-time meta-object of a project class, KelProjectMetaObject: it
// stands in the core's registry for a class that exists only in the open
// project and answers every question the libraries ask of a class from the
// live class element, numbering fields, functions and views along the
// class chain as a compiled class does. Beside it the two iterators the
// builder hands out through the core's hooks: over the project's classes,
// and over the libraries' classes and the project's in one walk.
#pragma once

#include <iterate.hpp>
#include <kelclass.hpp>
#include <keldata.hpp>
#include <metaobj.hpp>
#include <sigdesc.hpp>

class KelClassEl;

class KelProjectMetaObject : public KelRTMetaObject {
public:
    // Registered under the class's name, or attached to the compiled class
    // of that name as its design-time meta-object.
    explicit KelProjectMetaObject(KelClassEl* cls);
    ~KelProjectMetaObject() override;

    void setClassEl(KelClassEl* cls) { fClassEl = cls; }
    // Moves the registration (or the attachment to a compiled class) to the
    // class's new name; the element type is found again.
    void moveTo(const KelAtom& name);
    KelClassEl* getClassEl() const { return fClassEl; }

    void setDTMetaObject(KelDTMetaObject*) override { }
    void* getClassElement() override;

    long getFieldIndex(const KelAtom& name) override;
    bool fieldExists(const KelAtom& name, bool inherited) override;
    KelAtom getFieldName(long index) override;
    long getLocalFieldCount() override;
    long getFieldBaseIndex() override;
    KelData& getFieldAttributeByIndex(long index, const KelAtom& attribute, const KelData& defaultValue) override;
    KelTable* getFieldPropertyList(long index) override;
    KelData& getFieldPropertyByIndex(long index, const KelAtom& property, const KelData& defaultValue) override;
    KelAtom getFieldTypeName(long index) override;
    KelMetaObject* getFieldTypeMetaObject(long index) override;
    KelAtom getFieldElementTypeName(long index) override;
    KelMetaObject* getFieldElementTypeMetaObject(long index) override;

    long getFunctionIndex(const KelAtom& name) override;
    bool functionExists(const KelAtom& name, bool inherited) override;
    KelAtom getFunctionName(long index) override;
    long getLocalFunctionCount() override;
    long getFunctionBaseIndex() override;
    KelData& getFunctionAttributeByIndex(long index, const KelAtom& attribute,
                                         const KelData& defaultValue) override;
    KelTable* getFunctionPropertyList(long index) override;
    KelData& getFunctionPropertyByIndex(long index, const KelAtom& property, const KelData& defaultValue) override;

    // The class's views, as it keeps them.
    long getControlIndex(const KelAtom& name) override;
    bool controlExists(const KelAtom& name, bool inherited) override;
    long getComposedViewIndex(const KelAtom& name, KelDialogType dialogType, bool inherited) override;
    bool composedViewExists(const KelAtom& name, KelDialogType dialogType, bool inherited) override;
    KelAtom getConnectionName(long index) override;
    long getConnectionBaseIndex() override;
    long getLocalConnectionCount() override;
    KelData& getConnectionAttributeByIndex(long index, const KelAtom& attribute,
                                           const KelData& defaultValue) override;
    KelTable* getConnectionTable(long index) override;
    bool createControlViewFromName(KelProbeObject*& view, const KelAtom& name, KelTable* parentTable,
                                   KelInteractorType interactorType) override;
    bool createComposedViewFromName(KelProbeObject*& view, const KelAtom& name, KelDialogType dialogType,
                                    KelTable* parentTable, KelInteractorType interactorType) override;

    KelMetaObject* getSuperClassMO() override;
    KelAtom getSuperClassName() override;
    bool isPrivateClass() override { return false; }
    bool getPersistent() override;
    long getClassId() override;
    bool isCompiled() override { return false; }
    bool isTheFramework() override;
    const char* moduleName() override;
    void* instance() override { return nullptr; }
    MetaType getKind() override { return fKindAtBirth; }
    KelAtom getElementType() override;
    void setElementType(const KelAtom& name) override { fElementType = name; }
    // A pseudo object of the class: a project class has no code to make an
    // instance of.
    KelProbeObject* create(KelProbeObject* source) override;

    KelFilePath getHeaderFile() override;
    KelFilePath getImplFile() override;
    KelAtom getMFCMixInClass() override;
    KelFilePath getMFCHeaderFile() override;
    long getBindingFile() override { return 0; }
    KelData& getClassAttribute(const KelAtom& attribute, const KelData& defaultValue) override;
    KelTable* getClassPropertyList() override;
    KelData& getClassProperty(const KelAtom& property, const KelData& defaultValue) override;

    void setFieldAttributeByIndex(long, const KelAtom&, const KelData&, const KelData&) override { }
    void setFieldPropertyByIndex(long, const KelAtom&, const KelData&, const KelData&) override { }
    KelTable* getFieldTable(long index) override;
    void setFunctionAttributeByIndex(long, const KelAtom&, const KelData&, const KelData&) override { }
    void setFunctionPropertyByIndex(long, const KelAtom&, const KelData&, const KelData&) override { }
    KelTable* getFunctionTable(long index) override;
    void setConnectionAttributeByIndex(long, const KelAtom&, const KelData&, const KelData&) override { }
    void setHeaderFile(const KelFilePath&) override { }
    void setImplFile(const KelFilePath&) override { }
    void setMFCMixInClass(const KelAtom&) override { }
    void setMFCHeaderFile(const KelFilePath&) override { }
    void setBindingFile(long) override { }
    // A fresh copy of the element's table form, freed at the next pass of
    // the deferred-delete queue.
    KelTable* getClassTable() override;
    long getClassIndex() override { return -1; }
    bool setClassAttribute(const KelAtom&, const KelData&, const KelData&) override { return false; }
    void setClassProperty(const KelAtom&, const KelData&, const KelData&) override { }
    KelTable* getClassFieldList() override;
    KelTable* getClassFunctionList() override;
    KelTable* getClassConnectionList() override;

protected:
    void removeAllSignatures() override { }
    long getSignatureListLength() override;
    void setSignature(long, KelSignatureDescriptor*) override { }
    void removeSignature(long) override { }
    KelSignatureDescriptor* getSignature(long index) override;

private:
    // The superclass's meta-object, asked anew each time; null without one.
    KelMetaObject* super();
    void release(const KelAtom& name);
    // The view table at the class's own position; null outside them.
    KelTable* ownView(long local);
    bool createFromTable(KelProbeObject*& view, const KelAtom& name, KelTable* table, KelTable* parentTable,
                         KelInteractorType interactorType);

    KelClassEl* fClassEl;
    MetaType fKindAtBirth;
    KelAtom fElementType;
    KelAtom fRegisteredAs;
};

// The meta-objects of the project's classes, in the order of its types.
class KelProjectMetaObjectIterator : public KelMetaObjectIterator {
public:
    KelProjectMetaObjectIterator() = default;
    ~KelProjectMetaObjectIterator() override;

    bool isDone() override { return fPosition >= countItems(); }
    void reset() override { fPosition = 0; }
    void next() override { ++fPosition; }
    void prev() override { --fPosition; }
    long countItems() override;
    long currentIndex() override { return fPosition; }
    void* getLowLevelCurrent() override { return getCurrentMetaObject(); }
    KelMetaObject* getCurrentMetaObject() override;
};

// The libraries' meta-objects and the project's in one walk; with
// `librariesFirst` the libraries' come first.
class KelBuilderMetaObjectIterator : public KelMetaObjectIterator {
public:
    explicit KelBuilderMetaObjectIterator(bool librariesFirst);
    ~KelBuilderMetaObjectIterator() override;

    bool isDone() override { return fChain.isDone(); }
    void reset() override { fChain.reset(); }
    void next() override { fChain.next(); }
    void prev() override { fChain.prev(); }
    void* getLowLevelCurrent() override { return fChain.getLowLevelCurrent(); }
    long countItems() override { return fChain.countItems(); }
    long currentIndex() override { return fChain.currentIndex(); }
    KelMetaObject* getCurrentMetaObject() override;

private:
    KelMetaObjectIterator* fLibraries;
    KelProjectMetaObjectIterator* fProject;
    KelIteratorIterator fChain;
};
