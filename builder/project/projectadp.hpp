// A project info adapter, KelProjectInfoAdp, contributes a section of the
// project: it reads its part of the project table on open, writes it on
// save, answers for its elements, and may ask to have a directory watched.
// Its iterator, KelProjInfoIterator, decides which elements the generic
// algorithms visit; the base visits none.
#pragma once

#include "project/projel.hpp"

#include <iterate.hpp>

class KelProjInfoIterator : public KelIterator {
public:
    KelProjInfoIterator() = default;
    KelProjInfoIterator(const KelProjInfoIterator&) = default;
    KelProjInfoIterator& operator=(const KelProjInfoIterator&) = default;
    ~KelProjInfoIterator() override;

    // Done at once: the base has no element.
    bool isDone() override;
    long countItems() override;

    // The base has no element: null.
    virtual KelProjectElement* getCurrentElement();
    KelProjectElement* operator->() { return getCurrentElement(); }
    KelProjectElement* operator*() { return getCurrentElement(); }
    KelProjectElement* operator()() { return getCurrentElement(); }
};

class KelProjectInfoAdp : public KelAdapter {
public:
    KelProjectInfoAdp() = default;
    explicit KelProjectInfoAdp(const KelAtom& name) : KelAdapter(name) { }
    KelProjectInfoAdp(const KelProjectInfoAdp& other) : KelAdapter(other) { }
    ~KelProjectInfoAdp() override;
    KelProjectInfoAdp& operator=(const KelProjectInfoAdp& other);

    KEL_GET_SDO(KelProjectInfoAdp)
    KEL_SET_EQUALTO(KelProjectInfoAdp)

    using KelProjectElement::getProperties;
    using KelProjectElement::isReadOnly;
    using KelProjectElement::propertyChanged;
    using KelProjectElement::saveProject;
    using KelProjectElement::setProperty;

    // --- the element's operations
    bool setProperty(const KelAtom& key, KelData& value) override;
    bool propertyChanged(KelTypedSeq& path, KelData& oldValue, const KelAtom& key, KelData& newValue) override;
    void getMetaProperties(KelTable& out) override;
    void saveProject(KelFilePath directory) override;
    void computeDependencies(bool flag) override;
    void isReadOnly(bool readOnly) override;
    bool isReadOnly() override;

    // --- the adapter's own, in this order
    virtual void openProject(KelTable& projectTable);
    virtual void projectOpened();
    virtual void closeProject();
    // The adapter's section of the file table; nothing for display.
    virtual void getProperties(KelTable& projectTable, bool forDisplay, bool multiUser);
    virtual KelTable& getPropertyList(bool forDisplay);
    virtual KelAtom getPropertyListName();
    virtual KelTable& callGetProperties(KelProjInfoIterator& iterator, bool forDisplay);
    virtual void callGetMetaProperties(KelProjInfoIterator& iterator, KelTable& table);
    virtual KelAtom callGetElementName(KelProjInfoIterator& iterator);
    virtual KelProjInfoIterator& getProjInfoIterator();
    virtual bool canDoSaveProject();
    virtual void callSaveProject(KelProjInfoIterator& iterator, KelFilePath path);
    virtual bool monitorChanges();
    virtual KelFilePath& getMonitoredDirectory(KelFilePath& path, unsigned long& filter, bool& subtree);
    virtual void changeNotification(const KelFilePath& path, unsigned long kind);
};
