// The menu bars and dialogs of a class. A menu element names its menu bar
// class; a dialog element translates between the property sheet, which
// shows the settings of the window that holds the dialog at run time (its
// frame kind, icon, menu bar, status field and every shell property), and
// the stored shell descriptor, reading and writing them through the open
// design shell or a prototype shell loaded with the stored descriptor.
// The Java dialog repeats the logic without the window's own settings.
#pragma once

#include "connections/viewconn.hpp"

#include <memory>

class KelMenuEl : public KelViewConnection {
public:
    KelMenuEl();
    // A new menu of the class from the "Menu" composer.
    KelMenuEl(const KelAtom& name, KelClassEl* cls);
    KelMenuEl(KelTable& descriptor, bool ownsTable, KelClassEl* cls);
    KelMenuEl(const KelMenuEl& other);
    KelMenuEl& operator=(const KelMenuEl& other);

    KEL_GET_SDO(KelMenuEl)
    KEL_SET_EQUALTO(KelMenuEl)

    KelTable& getProperties(bool namesOnly) override;
    using KelConnectionEl::setProperty;
    bool setProperty(const KelAtom& key, KelData& value) override;
    void getFullName(KelString& name) override;
    KelAtom getPropertyEditingName() override;

    KelAtom menuConstructor() const { return fMenuConstructor; }

protected:
    bool getDefaultProperties(KelClassEl* cls, const KelAtom& templateName, const KelAtom& interactorName) override
    {
        return KelConnectionEl::getDefaultProperties(cls, templateName, interactorName);
    }

private:
    KelAtom fMenuConstructor;
};

// What the two dialog kinds share; each is its own class of the same
// shape, the Java one with `java` set.
template <bool java>
class KelDialogBase : public KelViewConnection {
public:
    KelDialogBase();
    KelDialogBase(const KelAtom& name, KelClassEl* cls, bool stretchable);
    KelDialogBase(KelTable& descriptor, bool ownsTable, KelClassEl* cls);
    KelDialogBase(const KelDialogBase& other);
    ~KelDialogBase() override;
    KelDialogBase& operator=(const KelDialogBase& other);

    // With true the property sheet's table, owned by the caller; the
    // dialog keeps a counted hold of it for the edits that follow. With
    // false the stored form.
    KelTable& getProperties(bool namesOnly) override;
    using KelConnectionEl::setProperty;
    bool setProperty(const KelAtom& key, KelData& value) override;
    void deleteDependency(KelProjectElement* gone) override;
    void changeDependencyName(KelProjectElement* changed, const KelAtom& oldName, const KelAtom& newName) override;
    void computeDependencies(bool remove) override;
    void inspect() override;
    void getFullName(KelString& name) override;
    KelAtom getPropertyEditingName() override;

    KelAtom iconName() const { return fIconName; }
    KelAtom shellClass() const { return fShellClass; }
    KelAtom statusObjName() const { return fStatusObjName; }
    KelAtom menuName() const { return fMenuName; }

    // The prototype shell the closed dialogs' shell properties are read
    // and changed through.
    static KelShell& prototypeShell();

protected:
    bool getDefaultProperties(KelClassEl* cls, const KelAtom& templateName, const KelAtom& interactorName) override
    {
        return KelConnectionEl::getDefaultProperties(cls, templateName, interactorName);
    }
    void getShellProperties();
    void setShellProperties(const KelAtom& key, KelData& value);
    void mergeTableProperties(KelTable* shellProperties);
    void updateMenuName(const KelAtom& name);
    void updateStatusObjName(const KelAtom& name);

    KelAtom fIconName;
    KelAtom fShellClass;
    KelAtom fStatusObjName;
    // The table the last getProperties(true) answered, which the sheet's
    // edits are written into. Counted, so that a sheet that frees its table
    // on the next selection leaves this one readable.
    std::shared_ptr<KelTable> fShellProperties;

private:
    static KelTable& childrenTable();
    // The class's meta-object, by which the sheet lists its menus and
    // status fields.
    KelMetaObject* classMetaObject();
};

class KelDialogEl : public KelDialogBase<false> {
public:
    using KelDialogBase<false>::KelDialogBase;
    KelDialogEl() = default;
    KelDialogEl(const KelDialogEl& other) = default;
    KelDialogEl& operator=(const KelDialogEl& other) = default;

    KEL_GET_SDO(KelDialogEl)
    KEL_SET_EQUALTO(KelDialogEl)
};

class KelJavaDialogEl : public KelDialogBase<true> {
public:
    using KelDialogBase<true>::KelDialogBase;
    KelJavaDialogEl() = default;
    KelJavaDialogEl(const KelJavaDialogEl& other) = default;
    KelJavaDialogEl& operator=(const KelJavaDialogEl& other) = default;

    KEL_GET_SDO(KelJavaDialogEl)
    KEL_SET_EQUALTO(KelJavaDialogEl)
};
