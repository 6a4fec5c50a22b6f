#include "connections/dialogel.hpp"

#include "connections/elematoms.hpp"
#include "connections/elemhelp.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "glue/builderregister.hpp"

#include <fielddesc.hpp>
#include <framewk.hpp>
#include <icon.hpp>
#include <metanames.hpp>
#include <metaobj.hpp>
#include <shell.hpp>
#include <view.hpp>

#include <cstring>
#include <memory>

namespace {

const KelAtom kMenuBarName("Menu Bar Name");

KelAtom atomAt(const KelTable* table, const KelAtom& key)
{
    KelAtom value;
    if (table && table->entryExists(key))
        table->get(key).getAtom(value);
    return value;
}

bool isEmpty(const KelAtom& name)
{
    return name == KEL_NIL_ATOM || name.str()[0] == '\0';
}

KelAtom withoutPrefix(const KelAtom& name, const char* prefix)
{
    if (isEmpty(name))
        return name;
    const std::size_t length = std::strlen(prefix);
    return std::strncmp(name.str(), prefix, length) == 0 ? KelAtom(name.str() + length) : name;
}

// The name an icon value, or an icon named by an atom, stands for.
KelAtom iconNameOf(const KelTable* table, const KelAtom& key)
{
    if (!table || !table->entryExists(key))
        return KelAtom();
    const KelData& value = table->get(key);
    if (value.getType() == kelAtomType) {
        KelAtom name;
        value.getAtom(name);
        return name;
    }
    return KelResource(value).getName();
}

// An icon value holds its icon: the one the icon list caches for the name.
KelData iconValue(const KelAtom& name)
{
    KelData value;
    if (KelIcon* icon = KelIcon::getResource(name))
        icon->getKelData(value);
    return value;
}

KelAtom choiceAtom(KelData& value, bool& chosen)
{
    chosen = false;
    if (value.getType() != kelSeqType)
        return KelAtom();
    auto* choice = static_cast<KelTypedSeq*>(value);
    if (!choice || choice->getLength() == 0 || choice->selected() <= 0 || choice->selected() >= choice->getLength())
        return KelAtom();
    KelAtom name;
    choice->get(choice->selected()).getAtom(name);
    chosen = true;
    return name;
}

// Selects `name` in a sequence of atoms; false when it is not there.
bool selectAtom(KelTypedSeq& list, const KelAtom& name)
{
    for (long i = 0; i < list.getLength(); ++i) {
        KelAtom entry;
        list.get(i).getAtom(entry);
        if (entry == name) {
            list.select(i);
            return true;
        }
    }
    return false;
}

struct ShellKind {
    const char* shellClass;
    short dialogType;
};

// The frame kinds of the sheet's "Dialog Type" ("Shell Type"); any other
// value is a single-document frame.
constexpr ShellKind kShellKinds[] = {
    { "KelFrameView", 0 },
    { "KelMDIFrameView", 1 },
    { "KelCWndShellView", 2 },
    { "KelMiniFrameView", 3 },
};

short dialogTypeOf(const KelAtom& shellClass)
{
    for (const ShellKind& kind : kShellKinds) {
        if (shellClass == KelAtom(kind.shellClass))
            return kind.dialogType;
    }
    return 0;
}

KelAtom shellClassOf(short dialogType)
{
    for (const ShellKind& kind : kShellKinds) {
        if (kind.dialogType == dialogType)
            return KelAtom(kind.shellClass);
    }
    return kelElKelFrameView;
}

// The keys a Java dialog's sheet does not offer.
constexpr const char* kJavaLeftOut[] = {
    "Attach Status Bar To", "Background", "Border", "Border Height", "Can Dock Toolbars", "Client Edge",
    "Clip Real Window Children", "Dialog Type", "Handle Own Geometry", "Maximize Button is Visible",
    "Maximize Button Is Visible", "Menu Bar Name", "Min Container Width", "Min Container Height",
    "Minimize Button is Visible", "Minimize Button Is Visible", "Minimized Icon", "Quit Application When Closed",
    "Resize Horizontal", "Resize Vertical", "Save Window Position", "Selection is Visible", "Shell Border Type",
    "System Menu", "Title Bar", "Toolbar Layout", "Use Local Brief Help", "Window Edge",
};

const char* prefixOf(bool java)
{
    return java ? "Java " : "MFC ";
}

} // namespace

// ==== KelMenuEl

KelMenuEl::KelMenuEl()
{
    fType = 66;
}

KelMenuEl::KelMenuEl(const KelAtom& name, KelClassEl* cls)
{
    if (cls) {
        fIsReadOnly = cls->isReadOnly();
        setParent(cls);
    }
    setNameAtom(name);
    fName = KelString(name.str());
    getDefaultProperties(cls, kelElMenu, name);
    if (fConnectionTable)
        fMenuConstructor = atomAt(fConnectionTable, kelElMenuConstructor);
    fType = 66;
    computeName();
}

KelMenuEl::KelMenuEl(KelTable& descriptor, bool ownsTable, KelClassEl* cls)
    : KelViewConnection(descriptor, ownsTable, cls)
{
    fMenuConstructor = atomAt(&descriptor, kelElMenuConstructor);
    fType = 66;
    computeName();
}

KelMenuEl::KelMenuEl(const KelMenuEl& other) : KelViewConnection(other), fMenuConstructor(other.fMenuConstructor)
{
}

KelMenuEl& KelMenuEl::operator=(const KelMenuEl& other)
{
    if (this == &other)
        return *this;
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelViewConnection::operator=(other);
    fMenuConstructor = other.fMenuConstructor;
    return *this;
}

KelTable& KelMenuEl::getProperties(bool namesOnly)
{
    if (!namesOnly && fConnectionTable)
        fConnectionTable->set(kelElMenuConstructor, KelData(fMenuConstructor));
    return KelViewConnection::getProperties(namesOnly);
}

bool KelMenuEl::setProperty(const KelAtom& key, KelData& value)
{
    if (key == kelElName) {
        if (KelShell* shell = getOpenShell()) {
            KelAtom title;
            value.getAtom(title);
            if (title != KEL_NIL_ATOM)
                shell->setTitle(title);
        }
    }
    KelViewConnection::setProperty(key, value);
    if (KelProject* project = KelProjectData::getProject())
        project->memberSetPropertyEnd(this, key, value);
    return true;
}

void KelMenuEl::getFullName(KelString& name)
{
    name = KelString((std::string("MFC ") + static_cast<const char*>(name)).c_str());
}

KelAtom KelMenuEl::getPropertyEditingName()
{
    return withoutPrefix(elementName(), "MFC ");
}

// ==== the dialogs

namespace {

// A static of the template itself would make one per kind.
KelShell& sharedPrototypeShell()
{
    static KelRef<KelShell> prototype(new KelShell);
    return *prototype;
}

} // namespace

template <bool java>
KelShell& KelDialogBase<java>::prototypeShell()
{
    // One for both kinds, as long as the library.
    return sharedPrototypeShell();
}

template <bool java>
KelTable& KelDialogBase<java>::childrenTable()
{
    static KelTable empty(4);
    return empty;
}

template <bool java>
KelDialogBase<java>::KelDialogBase()
{
    fType = java ? 56 : 65;
}

template <bool java>
KelDialogBase<java>::KelDialogBase(const KelAtom& name, KelClassEl* cls, bool stretchable)
{
    if (cls) {
        fIsReadOnly = cls->isReadOnly();
        setParent(cls);
    }
    setNameAtom(name);
    fName = KelString(name.str());
    const KelAtom composer = java ? (stretchable ? kelElJavaProportionalDialog : kelElJavaDialog)
                                  : (stretchable ? kelElStretchableDialog : kelElDialogBox);
    getDefaultProperties(cls, composer, name);
    setNameAtom(name);
    // The composers keep their views in the local descriptor; the dialog's
    // top view reads them from its own.
    if (fLocalDescriptor && fParentDescriptor && !fParentDescriptor->entryExists(kelElViewChildren) &&
        fLocalDescriptor->getType(kelElViewChildren) == kelSeqType) {
        auto* children = static_cast<KelTypedSeq*>(fLocalDescriptor->steal(kelElViewChildren));
        fLocalDescriptor->delIfExists(kelElViewChildren);
        fParentDescriptor->set(kelElViewChildren, KelData(children));
    }
    fShellClass = kelElKelCWndShellView;
    fType = java ? 56 : 65;
    fIconName = kelElCompanyIcon;
    computeName();
}

template <bool java>
KelDialogBase<java>::KelDialogBase(KelTable& descriptor, bool ownsTable, KelClassEl* cls)
    : KelViewConnection(descriptor, ownsTable, cls)
{
    fShellClass = atomAt(&descriptor, kelElKelShellType);
    if (fShellClass == KEL_NIL_ATOM)
        fShellClass = kelElKelFrameView;
    fType = java ? 56 : 65;
    fIconName = iconNameOf(fShellDescriptor, kelElMinimizedIcon);
    if (fIconName == KEL_NIL_ATOM)
        fIconName = kelElCompanyIcon;
    if (!java) {
        fMenuName = atomAt(fShellDescriptor, kMenuBarName);
        if (isEmpty(fMenuName))
            fMenuName = atomAt(fShellDescriptor, kelElMenuName);
    } else {
        fMenuName = KelAtom();
    }
    fStatusObjName = atomAt(fShellDescriptor, kelElAttachStatusBarTo);
    // The builder's design-window icons never stand for the dialog's own.
    if (fIconName == kelElMfcdialog || fIconName == kelElJavadialog) {
        fIconName = kelElCompanyIcon;
        if (fShellDescriptor)
            fShellDescriptor->set(kelElMinimizedIcon, iconValue(kelElCompanyIcon));
    }
    computeName();
}

template <bool java>
KelDialogBase<java>::KelDialogBase(const KelDialogBase& other)
    : KelViewConnection(other), fIconName(other.fIconName), fShellClass(other.fShellClass),
      fStatusObjName(other.fStatusObjName)
{
}

template <bool java>
KelDialogBase<java>::~KelDialogBase() = default;

template <bool java>
KelDialogBase<java>& KelDialogBase<java>::operator=(const KelDialogBase& other)
{
    if (this == &other)
        return *this;
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelViewConnection::operator=(other);
    fShellClass = other.fShellClass;
    fIconName = other.fIconName;
    fMenuName = other.fMenuName;
    fStatusObjName = other.fStatusObjName;
    return *this;
}

template <bool java>
KelMetaObject* KelDialogBase<java>::classMetaObject()
{
    const KelAtom owner = className();
    return owner == KEL_NIL_ATOM ? nullptr : KelMetaObject::getMetaObject(owner, false);
}

template <bool java>
KelTable& KelDialogBase<java>::getProperties(bool namesOnly)
{
    if (namesOnly) {
        KelTable& sheet = KelViewConnection::getProperties(true);
        fShellProperties = std::make_shared<KelTable>(sheet);
        getShellProperties();
        if (!java && fShellClass == kelElKelCWndShellView)
            fShellProperties->delIfExists(KelAtom("Can Dock Toolbars"));
        if (java) {
            for (const char* key : kJavaLeftOut)
                fShellProperties->delIfExists(KelAtom(key));
        }
        // The caller's table and the dialog's own hold the same entries.
        sheet = *fShellProperties;
        return sheet;
    }
    const KelData icon = iconValue(fIconName);
    if (fConnectionTable) {
        fConnectionTable->setOrDefault(kelElKelShellType, KelData(fShellClass), KelData(kelElKelFrameView), false);
        if (java)
            fConnectionTable->set(kelElControlPlatform, KelData(static_cast<short>(1)));
    }
    KelTable& stored = KelViewConnection::getProperties(false);
    KelTable* storedShell = stored.entryExists(kelElShellDescriptor) &&
                                    stored.getType(kelElShellDescriptor) == kelTableType
                                ? static_cast<KelTable*>(stored.get(kelElShellDescriptor))
                                : nullptr;
    for (KelTable* shell : { fShellDescriptor, storedShell }) {
        if (!shell)
            continue;
        shell->set(kelElMinimizedIcon, icon);
        shell->setOrDefault(kMenuBarName, KelData(fMenuName), KelData(KelAtom()), false);
        if (isEmpty(fMenuName))
            shell->delIfExists(kMenuBarName);
        shell->setOrDefault(kelElAttachStatusBarTo, KelData(fStatusObjName), KelData(KelAtom()), false);
        if (isEmpty(fStatusObjName))
            shell->delIfExists(kelElAttachStatusBarTo);
        shell->delIfExists(kelElMenuName);
    }
    return stored;
}

template <bool java>
void KelDialogBase<java>::getShellProperties()
{
    KelTable& t = *fShellProperties;
    KelMetaObject* meta = classMetaObject();
    t.set(kelElMinimizedIcon, iconValue(fIconName));
    t.set(kelElDialogType, KelData(KelEnum(static_cast<_KelAtomRecord*>(kelElShellType), dialogTypeOf(fShellClass))));
    if (meta) {
        auto* menus = new KelTypedSeq(kelAtomType, 8, true);
        KelConnectionDescriptor connection(meta, 0);
        for (; connection.isLegal(); ++connection) {
            // The object's menu group, which every class inherits, is no
            // menu bar of the class.
            if (connection.isComposedView() && connection.getInteractorType() == kelMenuInteractorType
                && connection.getName() != kelMetaEmbeddedMenu)
                menus->pushValue(KelData(kelWithoutDialogPrefix(connection.getName())));
        }
        menus->sort(true);
        menus->insertValue(0, KelData(kelElHasNoMenu));
        menus->select(0);
        selectAtom(*menus, fMenuName);
        t.set(kMenuBarName, KelData(menus));

        auto* fields = new KelTypedSeq(kelAtomType, 8, true);
        KelFieldDescriptor field(meta, 0);
        for (; field.isLegal(); ++field) {
            if (field.getFieldTypeName() == kelElKelStatusObject)
                fields->insertValue(0, KelData(field.getName()));
        }
        fields->insertValue(0, KelData(kelElNothing));
        if (!selectAtom(*fields, fStatusObjName))
            fields->select(0);
        t.set(kelElAttachStatusBarTo, KelData(fields));
    }
    KelTable* shellProperties = nullptr;
    if (KelShell* open = getOpenShell()) {
        shellProperties = &open->getProperties(true);
    } else {
        KelShell& prototype = prototypeShell();
        if (fShellDescriptor)
            prototype.setProperties(*fShellDescriptor, childrenTable(), java);
        shellProperties = &prototype.getProperties(true);
    }
    mergeTableProperties(shellProperties);
}

template <bool java>
void KelDialogBase<java>::mergeTableProperties(KelTable* shellProperties)
{
    std::unique_ptr<KelTable> merged(shellProperties);
    fShellProperties->orInTable(merged.get());
}

template <bool java>
bool KelDialogBase<java>::setProperty(const KelAtom& key, KelData& value)
{
    KelViewConnection::setProperty(key, value);
    if (key != kelElName)
        setShellProperties(key, value);
    if (KelProject* project = KelProjectData::getProject())
        project->memberSetPropertyEnd(this, key, value);
    return true;
}

template <bool java>
void KelDialogBase<java>::setShellProperties(const KelAtom& key, KelData& value)
{
    // A sheet that went before its edit came leaves the dialog its own
    // table; without one the dialog builds it now.
    if (!fShellProperties)
        delete &getProperties(true);
    KelTable scratch(4);
    KelAtom newName;
    KelClassEl* cls = parent();
    if (key == kelElMinimizedIcon) {
        KelAtom chosen = value.getType() == kelAtomType ? KelAtom() : KelResource(value).getName();
        if (value.getType() == kelAtomType)
            value.getAtom(chosen);
        fIconName = chosen;
    } else if (key == kelElDialogType) {
        fShellClass = shellClassOf(static_cast<short>(value));
    } else if (key == kMenuBarName) {
        if (cls && !isEmpty(fMenuName))
            cls->updateConnectionDependency(KelMetaObject::addDialogPrefix(fMenuName, kelMFCDialogType), this, true);
        bool chosen = false;
        newName = choiceAtom(value, chosen);
        if (chosen && cls)
            cls->updateConnectionDependency(KelMetaObject::addDialogPrefix(newName, kelMFCDialogType), this, false);
        updateMenuName(newName);
    } else if (key == kelElAttachStatusBarTo) {
        if (fShellClass != kelElKelCWndShellView) {
            if (cls && !isEmpty(fStatusObjName))
                cls->updateFieldDependency(fStatusObjName, this, true);
            bool chosen = false;
            newName = choiceAtom(value, chosen);
            if (chosen && cls)
                cls->updateFieldDependency(newName, this, false);
            updateStatusObjName(newName);
        }
    }

    KelShell* open = getOpenShell();
    if (!java) {
        if (open) {
            KelRef<KelIcon>& designIcon = open->getMinimizedIcon();
            if (designIcon) {
                KelData shown;
                designIcon->getKelData(shown);
                fShellProperties->set(kelElMinimizedIcon, shown);
            }
            open->setProperties(*fShellProperties, scratch, true);
            return;
        }
        // The sheet owns the value it hands over.
        KelData kept;
        value.deepCopyInto(kept);
        fShellProperties->set(key, kept);
        KelShell& prototype = prototypeShell();
        prototype.setProperties(*fShellProperties, scratch, true);
        auto read = [this](const char* name) {
            return fShellDescriptor ? static_cast<long>(fShellDescriptor->getOrDefault(KelAtom(name), KelData(0L)))
                                    : 0L;
        };
        const long x = read("X");
        const long y = read("Y");
        prototype.setBounds(KelRect(x, y, x + read("Width"), y + read("Height")), true, true, true);
        if (fConnectionTable) {
            fConnectionTable->set(kelElShellDescriptor, KelData(&prototype.getProperties(false)));
            refreshConnectionTables();
        }
        return;
    }
    if (open) {
        open->setProperties(*fShellProperties, scratch, true);
        open->setMinimizedIcon(KelRef<KelIcon>(KelIcon::getResource(kelElJavadialog)));
        return;
    }
    KelShell& prototype = prototypeShell();
    if (fShellDescriptor)
        prototype.setProperties(*fShellDescriptor, scratch, true);
    auto* shellDescriptor = &prototype.getProperties(false);
    KelData kept;
    value.deepCopyInto(kept);
    shellDescriptor->set(key, kept);
    if (fConnectionTable) {
        fConnectionTable->set(kelElShellDescriptor, KelData(shellDescriptor));
        refreshConnectionTables();
    } else {
        delete shellDescriptor;
    }
}

template <bool java>
void KelDialogBase<java>::updateMenuName(const KelAtom& name)
{
    fMenuName = name;
    if (KelShell* open = getOpenShell())
        open->setMenuName(name);
}

template <bool java>
void KelDialogBase<java>::updateStatusObjName(const KelAtom& name)
{
    fStatusObjName = name;
    KelShell* open = getOpenShell();
    if (!open)
        return;
    open->setStatusBarField(name);
    if (isEmpty(name))
        open->removeStatusBar();
}

template <bool java>
void KelDialogBase<java>::inspect()
{
    KelViewConnection::inspect();
    if (KelShell* open = getOpenShell())
        open->setMinimizedIcon(KelRef<KelIcon>(KelIcon::getResource(java ? kelElJavadialog : kelElMfcdialog)));
}

template <bool java>
void KelDialogBase<java>::getFullName(KelString& name)
{
    name = KelString((std::string(prefixOf(java)) + static_cast<const char*>(name)).c_str());
}

template <bool java>
KelAtom KelDialogBase<java>::getPropertyEditingName()
{
    return withoutPrefix(elementName(), prefixOf(java));
}

template <bool java>
void KelDialogBase<java>::computeDependencies(bool remove)
{
    KelViewConnection::computeDependencies(remove);
    KelClassEl* cls = parent();
    if (!cls)
        return;
    if (!isEmpty(fStatusObjName))
        cls->updateFieldDependency(fStatusObjName, this, remove);
    if (!isEmpty(fMenuName))
        cls->updateConnectionDependency(KelMetaObject::addDialogPrefix(fMenuName, kelMFCDialogType), this, remove);
}

template <bool java>
void KelDialogBase<java>::changeDependencyName(KelProjectElement* changed, const KelAtom& oldName,
                                               const KelAtom& newName)
{
    KelViewConnection::changeDependencyName(changed, oldName, newName);
    const KelAtom stripped = kelWithoutDialogPrefix(oldName);
    if (className() == oldName) {
        if (KelShell* open = getOpenShell()) {
            KelView* top = open->childView(0);
            if (KelBridge* bridge = top ? top->getBridge() : nullptr)
                bridge->setDataType(newName);
        }
        if (fParentDescriptor && !isEmpty(atomAt(fParentDescriptor, kelElKelEffectiveTypeName)))
            fParentDescriptor->set(kelElKelEffectiveTypeName, KelData(newName));
    }
    if (oldName == fIconName)
        fIconName = newName;
    else if (!isEmpty(fMenuName) && stripped == fMenuName)
        updateMenuName(KelMetaObject::stripDialogPrefix(newName));
    else if (!isEmpty(fStatusObjName) && oldName == fStatusObjName)
        updateStatusObjName(newName);
}

template <bool java>
void KelDialogBase<java>::deleteDependency(KelProjectElement* gone)
{
    if (auto* menu = dynamic_cast<KelMenuEl*>(gone)) {
        if (KelMetaObject::stripDialogPrefix(menu->elementName()) == fMenuName)
            updateMenuName(KelAtom());
        return;
    }
    const KelAtom name = gone ? gone->elementName() : KelAtom();
    if (!isEmpty(name) && name == fIconName) {
        fIconName = KelAtom();
        return;
    }
    if (!isEmpty(name) && name == fStatusObjName) {
        updateStatusObjName(KelAtom());
        return;
    }
    KelViewConnection::deleteDependency(gone);
}

template class KelDialogBase<false>;
template class KelDialogBase<true>;

// ==== glue

KEL_GLUE_WITHOUT_MEMBERS(KelMenuEl, KelViewConnection, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelMenuEl)
KEL_GLUE_WITHOUT_MEMBERS(KelDialogEl, KelViewConnection, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelDialogEl)
KEL_GLUE_WITHOUT_MEMBERS(KelJavaDialogEl, KelViewConnection, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelJavaDialogEl)
