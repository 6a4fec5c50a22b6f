#include "connections/controlel.hpp"
#include "connections/elematoms.hpp"

#include "connections/mapping.hpp"
#include "connections/mempath.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"

#include <bbbox.hpp>
#include <collview.hpp>
#include <ctabvw.hpp>
#include <deckchan.hpp>
#include <enumvalue.hpp>
#include <interact.hpp>
#include <kelenum.hpp>
#include <kelvaluenames.hpp>
#include <listbox.hpp>
#include <listmenu.hpp>
#include <metaobj.hpp>
#include <objlist.hpp>
#include <rrcommands.hpp>
#include <rrinfo.hpp>
#include <shell.hpp>
#include <view.hpp>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

KelAtom atomEntry(const KelTable& table, const KelAtom& key)
{
    KelAtom value;
    if (table.entryExists(key))
        table.get(key).getAtom(value);
    return value;
}

KelTypedSeq* seqEntry(const KelTable* table, const KelAtom& key)
{
    if (!table || !table->entryExists(key) || table->getType(key) != kelSeqType)
        return nullptr;
    return static_cast<KelTypedSeq*>(table->get(key));
}

KelAtom seqAtom(const KelTypedSeq& sequence, long index)
{
    KelAtom value;
    sequence.get(index).getAtom(value);
    return value;
}

KelAtom pathAt(KelPrimitiveArray<KelAtom>& path, long index)
{
    return *static_cast<KelAtom*>(path.getElementPtr(index));
}

void setPathAt(KelPrimitiveArray<KelAtom>& path, long index, const KelAtom& value)
{
    *static_cast<KelAtom*>(path.getElementPtr(index)) = value;
}

KelAtom className(const KelProjectElement* element)
{
    return element ? element->kelGetMetaObject()->className() : KelAtom();
}

bool isKind(KelProjectElement* element, const KelAtom& name)
{
    return element && element->kelGetMetaObject()->isA(name);
}

const KelAtom& valueKey()
{
    static const KelAtom key("Value");
    return key;
}

// The array type a field of that element type is held in.
KelAtom arrayTypeFor(const KelAtom& elementType)
{
    return kelIsPrimitiveType(elementType) ? kelElKelBaseArray : kelElKelObjectDataArray;
}

// The counted compression of every kind on a view, for the span of a
// removal.
class ViewCompression {
public:
    explicit ViewCompression(KelView& view) : fView(view)
    {
        fView.compress(kelGeometryCompress, true);
        fView.compress(kelUpdateCompress, true);
        fView.compress(kelDamageCompress, true);
    }
    ~ViewCompression()
    {
        fView.compress(kelDamageCompress, false);
        fView.compress(kelUpdateCompress, false);
        fView.compress(kelGeometryCompress, false);
    }
    ViewCompression(const ViewCompression&) = delete;
    ViewCompression& operator=(const ViewCompression&) = delete;

private:
    KelView& fView;
};

// A tag of an enumeration: its name, pretty name and value.
struct Tag {
    KelAtom name;
    KelAtom pretty;
    int value { 0 };
};

Tag firstTag(const KelAtom& enumName)
{
    Tag tag;
    std::unique_ptr<KelTypedSeq> tags(KelEnumeration::getEnumerationTags(enumName));
    if (!tags || tags->getLength() == 0)
        return tag;
    tag.name = seqAtom(*tags, 0);
    tag.value = KelEnumeration::getEnumerationValue(enumName, tag.name, false);
    tag.pretty = KelEnumeration::getEnumerationTag(enumName, tag.value, true);
    return tag;
}

// The pretty tags in tag order: the application's or a library's list, or,
// for an enumeration of the project, which none of them lists, those its
// meta-object answers.
std::vector<KelAtom> prettyTags(const KelAtom& enumName)
{
    std::vector<KelAtom> all;
    if (KelTypedSeq* listed = KelEnumeration::getEnumerationPrettyTags(enumName)) {
        for (long i = 0; i < listed->getLength(); ++i)
            all.push_back(seqAtom(*listed, i));
        return all;
    }
    std::unique_ptr<KelTypedSeq> tags(KelEnumeration::getEnumerationTags(enumName));
    for (long i = 0; tags && i < tags->getLength(); ++i) {
        const int value = KelEnumeration::getEnumerationValue(enumName, seqAtom(*tags, i), false);
        all.push_back(KelEnumeration::getEnumerationTag(enumName, value, true));
    }
    return all;
}

bool holdsEnumeration(const KelTable& table)
{
    return table.entryExists(valueKey()) && table.getType(valueKey()) == kelEnumType;
}

// "Value" as the control keeps it: an enumeration value stays one.
void writeValue(KelTable& table, const KelAtom& enumName, int value)
{
    if (holdsEnumeration(table))
        table.set(valueKey(), KelData(KelEnum(static_cast<_KelAtomRecord*>(enumName), value)));
    else
        table.set(valueKey(), KelData(value));
}

long currentValue(const KelTable& table)
{
    if (!table.entryExists(valueKey()))
        return 0;
    if (holdsEnumeration(table))
        return static_cast<KelEnum>(table.get(valueKey())).value();
    return static_cast<long>(table.get(valueKey()));
}

} // namespace

// ==== KelControlOwner

KelControlEl* KelControlOwner::findControlEl(KelView* view)
{
    KelArray<KelProjectElement>& controls = controlElements();
    for (long i = 0; view && i < controls.length(); ++i) {
        auto* control = dynamic_cast<KelControlEl*>(static_cast<KelProjectElement*>(controls[i]));
        if (control && control->liveView() == view)
            return control;
    }
    return nullptr;
}

KelView* KelControlOwner::getViewControl(KelControlEl* control, long& from)
{
    KelArray<KelProjectElement>& controls = controlElements();
    for (long i = from < 0 ? 0 : from; control && i < controls.length(); ++i) {
        auto* other = dynamic_cast<KelControlEl*>(static_cast<KelProjectElement*>(controls[i]));
        if (!other || !other->liveView())
            continue;
        if (other->getDataType() != control->getDataType() || other->getFieldName() != control->getFieldName()
            || other->getControlName() != control->getControlName() || !other->pathEqual(control->getPath()))
            continue;
        from = i + 1;
        return other->liveView();
    }
    return nullptr;
}

namespace {

// Each live view that shows what `control` shows, with its bridge.
template <class Change>
void forEachBridge(KelControlOwner& owner, KelControlEl* control, Change change)
{
    if (!owner.controlShell())
        return;
    long from = 0;
    while (KelView* view = owner.getViewControl(control, from)) {
        if (KelBridge* bridge = view->getBridge())
            change(*view, *bridge);
    }
}

} // namespace

void KelControlOwner::changeFieldName(KelControlEl* control, const KelAtom& name)
{
    forEachBridge(*this, control, [&](KelView&, KelBridge& bridge) { bridge.setFieldName(name); });
}

void KelControlOwner::changePath(KelControlEl* control, KelTypedSeq* path)
{
    if (!path)
        return;
    forEachBridge(*this, control, [&](KelView&, KelBridge& bridge) {
        KelObjectPath* bridgePath = bridge.getPath();
        if (!bridgePath)
            return;
        const long count = std::min<long>(bridgePath->getLength(), path->getLength());
        for (long i = 0; i < count; ++i)
            bridgePath->setValue(i, KelData(seqAtom(*path, i)));
    });
}

void KelControlOwner::changeEffectiveType(KelControlEl* control, const KelAtom& type)
{
    forEachBridge(*this, control, [&](KelView&, KelBridge& bridge) { bridge.setEffectiveTypeName(type); });
}

void KelControlOwner::changeDataType(KelControlEl* control, const KelAtom& type, bool elementType)
{
    forEachBridge(*this, control, [&](KelView& view, KelBridge& bridge) {
        if (!elementType) {
            bridge.setDataType(type);
            return;
        }
        if (auto* list = dynamic_cast<KelObjectList*>(&view))
            list->setObjectElementTypeName(type);
        if (auto* listbox = dynamic_cast<KelListbox*>(&view))
            listbox->setElementTypeName(type);
        else if (auto* combo = dynamic_cast<KelCombobox*>(&view))
            combo->setElementTypeName(type);
        else if (auto* items = dynamic_cast<KelMenuItems*>(&view))
            items->setElementTypeName(type);
    });
}

void KelControlOwner::changeControlName(KelControlEl* control, const KelAtom& name)
{
    forEachBridge(*this, control, [&](KelView& view, KelBridge&) { view.setInteractorName(name); });
}

void KelControlOwner::updateProperties(KelControlEl* control)
{
    if (!controlShell())
        return;
    long from = 0;
    while (KelView* view = getViewControl(control, from)) {
        std::unique_ptr<KelTable> properties(&view->getProperties(false));
        KelTable local(4);
        view->setProperties(*properties, local, false);
    }
}

void KelControlOwner::adjustChildIndexes(long removedIndex, KelTypedSeq* siblings)
{
    KelArray<KelProjectElement>& controls = controlElements();
    for (long i = 0; i < controls.length(); ++i) {
        auto* control = dynamic_cast<KelControlEl*>(static_cast<KelProjectElement*>(controls[i]));
        if (control && control->childList() == siblings && control->childIndex() > removedIndex)
            control->childIndex(control->childIndex() - 1);
    }
}

void KelControlOwner::removeControl(KelRef<KelView> view)
{
    if (!view)
        return;
    if (auto* container = dynamic_cast<KelContainer*>(static_cast<KelView*>(view)))
        removeContainer(container);
    if (view->getBridge()) {
        KelRef<KelControlEl> control = findControlEl(view);
        if (control && !control->removalInProgress()) {
            control->removalInProgress(true);
            control->deleteDependency(nullptr);
            control->removalInProgress(false);
        }
        return;
    }
    if (KelContainer* initiator = view->getRearrangeInitiator()) {
        initiator->rrRemoveSelectedView(static_cast<KelView*>(view));
        KelContainer::fRRInfo.viewRemoved(view);
    }
}

void KelControlOwner::removeContainer(KelContainer* container)
{
    // Each removal may take the child out of the container, so the walk
    // goes from the last child to the first: walking up by index would skip
    // every second child and read past the end.
    for (long i = container ? container->numChildren() - 1 : -1; i >= 0; --i) {
        if (i < container->numChildren())
            removeControl(KelRef<KelView>(container->childView(i)));
    }
}

void KelControlOwner::removeViewControl(KelControlEl* control)
{
    if (!control)
        return;
    KelContainer::fRRInfo.notify(true);
    KelRef<KelView> view = control->liveView();
    KelContainer* parent = view ? view->getParentContainer() : nullptr;
    if (parent) {
        ViewCompression compression(*parent);
        KelContainer* initiator = view->getRearrangeInitiator();
        long index = -1;
        for (long i = 0; i < parent->numChildren(); ++i) {
            if (parent->childView(i) == view)
                index = i;
        }
        KelView::notifyParent(false);
        view->noRearrangeView();
        KelView::notifyParent(true);
        view->unmapParent();
        if (initiator) {
            initiator->rrRemoveSelectedView(static_cast<KelView*>(view));
            KelContainer::fRRInfo.viewRemoved(view);
        }
        if (index >= 0)
            parent->deleteChild(index);
        if (KelView::currentView() == view)
            KelView::fCurrentView = nullptr;
    }
    control->liveView(nullptr);
    KelContainer::fRRInfo.notify(false);
}

// ==== KelControlEl

KelControlEl::KelControlEl()
{
    fType = 8;
    computeName();
}

KelControlEl::KelControlEl(KelView* view, KelTable& table, KelConnectionEl* owner, KelTypedSeq* childList,
                           long childIndex)
    : fChildList(childList), fView(view), fTable(&table), fOwner(owner), fChildIndex(childIndex)
{
    fType = 7;
    fFieldName = atomEntry(table, kelElFieldName);
    fElementType = atomEntry(table, kelElElementType);
    fDataType = atomEntry(table, kelElDataType);
    fControlName = atomEntry(table, kelElInteractorName);
    fEffectiveType = table.entryExists(kelElKelEffectiveTypeName) ? atomEntry(table, kelElKelEffectiveTypeName)
                                                                   : fDataType;
    if (view) {
        if (KelBridge* bridge = view->getBridge())
            bridge->instantiateMapper();
    }
    buildPath(seqEntry(&table, kelElPath));
    fEmbedsDialog = atomEntry(table, kelElEditorName) == kelElKelContainerEditor && fDataType != KEL_NIL_ATOM;
    computeName();
}

KelControlEl::KelControlEl(const KelControlEl& other)
    : KelProjectElement(other), fConnectionDeleting(other.fConnectionDeleting), fChildList(other.fChildList),
      fView(other.fView), fTable(other.fTable), fOwner(other.fOwner), fChildIndex(other.fChildIndex),
      fFieldName(other.fFieldName), fElementType(other.fElementType), fDataType(other.fDataType),
      fControlName(other.fControlName), fEffectiveType(other.fEffectiveType), fPath(other.fPath),
      fEmbedsDialog(other.fEmbedsDialog)
{
}

KelControlEl::~KelControlEl() = default;

KelControlEl& KelControlEl::operator=(const KelControlEl& other)
{
    if (this == &other)
        return *this;
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelProjectElement::operator=(other);
    fConnectionDeleting = other.fConnectionDeleting;
    fChildList = other.fChildList;
    fView = other.fView;
    fTable = other.fTable;
    fOwner = other.fOwner;
    fChildIndex = other.fChildIndex;
    fFieldName = other.fFieldName;
    fElementType = other.fElementType;
    fDataType = other.fDataType;
    fControlName = other.fControlName;
    fEffectiveType = other.fEffectiveType;
    fPath = other.fPath;
    fEmbedsDialog = other.fEmbedsDialog;
    return *this;
}

KelControlOwner* KelControlEl::owner() const
{
    return dynamic_cast<KelControlOwner*>(fOwner);
}

bool KelControlEl::ownerIsJavaDialog() const
{
    return isKind(fOwner, kelElKelJavaDialogEl);
}

KelProjectElement::ProjectKind KelControlEl::memberKind() const
{
    return fDataType == kelElKelFunction ? kelFunctionKind : kelFieldKind;
}

KelTypedSeq* KelControlEl::pathSequence() const
{
    return seqEntry(fTable, kelElPath);
}

void KelControlEl::buildPath(KelTypedSeq* sequence)
{
    fPath.removeAll();
    if (!sequence)
        return;
    fPath.add(fOwner ? fOwner->className() : KelAtom());
    for (long i = 0; i < sequence->getLength(); ++i)
        fPath.add(seqAtom(*sequence, i));
}

KelAtom KelControlEl::dialogPrefixed(const KelAtom& name) const
{
    if (!fEmbedsDialog)
        return name;
    return KelMetaObject::addDialogPrefix(name, ownerIsJavaDialog() ? kelJavaDialogType : kelMFCDialogType);
}

void KelControlEl::computeName()
{
    setNameAtom(fControlName);
    std::string label = "(";
    label += fControlName == KEL_NIL_ATOM ? "" : fControlName.str();
    label += ")";
    label += fDataType == KEL_NIL_ATOM ? "" : fDataType.str();
    label += " ";
    label += fFieldName == KEL_NIL_ATOM ? "" : fFieldName.str();
    fName = KelString(label.c_str());
}

KelString KelControlEl::getFullyQualifiedName()
{
    std::string name = fOwner ? std::string(fOwner->className() == KEL_NIL_ATOM ? "" : fOwner->className().str())
                              : std::string();
    name += "::";
    if (fOwner && fOwner->elementName() != KEL_NIL_ATOM)
        name += fOwner->elementName().str();
    if (fControlName != KEL_NIL_ATOM) {
        name += " - (";
        name += fControlName.str();
        name += ")";
    }
    return KelString(name.c_str());
}

KelAtom KelControlEl::className()
{
    KelAtom ownerClass = fOwner ? fOwner->className() : KelAtom();
    if (fPath.length() == 0)
        return ownerClass;
    KelObjectPath path(fDataType == kelElKelFunction ? KelObjectPath::kelFunctionPath : KelObjectPath::kelFieldPath);
    for (long i = 1; i < fPath.length(); ++i)
        path.addPathElement(pathAt(fPath, i));
    return path.getMemberDeclarator(ownerClass);
}

KelAtom KelControlEl::ownerClassName()
{
    return fOwner ? fOwner->ownerClassName() : KelAtom();
}

bool KelControlEl::pathEqual(KelPrimitiveArray<KelAtom>& other)
{
    if (other.length() != fPath.length())
        return false;
    for (long i = 0; i < fPath.length(); ++i) {
        if (pathAt(fPath, i) != pathAt(other, i))
            return false;
    }
    return true;
}

bool KelControlEl::pathEqual(KelTypedSeq* sequence)
{
    if (!sequence)
        return fPath.length() < 2;
    if (fPath.length() != sequence->getLength() + 1)
        return false;
    for (long i = 1; i < fPath.length(); ++i) {
        if (pathAt(fPath, i) != seqAtom(*sequence, i - 1))
            return false;
    }
    return true;
}

bool KelControlEl::isConnectedTo(KelProjectElement* member, KelObjectPath* path)
{
    if (!member || fFieldName != member->elementName())
        return false;
    if (!path)
        return fPath.length() < 3;
    if (fPath.length() != path->getLength() + 1)
        return false;
    for (long i = 1; i < fPath.length(); ++i) {
        if (pathAt(fPath, i) != (*path)[i - 1])
            return false;
    }
    return true;
}

void KelControlEl::addViewDependency(const KelAtom& dataType, const KelAtom& dialogName, bool remove)
{
    auto* cls = dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(dataType));
    if (!cls)
        return;
    const KelAtom name = dialogPrefixed(dialogName);
    KelAtom ownerName;
    if (KelClassEl* owner = cls->getMemberOwner(name, ownerName, kelConnectionKind))
        owner->updateConnectionDependency(name, this, remove);
}

void KelControlEl::computeDependencies(bool remove)
{
    KelProjectElement::computeDependencies(remove);
    if (fDataType != kelElKelFunction)
        updateTypeDependency(fDataType, remove);
    if (fEffectiveType != kelElKelFunction && fEffectiveType != KEL_NIL_ATOM)
        updateTypeDependency(fEffectiveType, remove);
    if (fElementType != kelElKelFunction && fElementType != KEL_NIL_ATOM)
        updateTypeDependency(fElementType, remove);
    addViewDependency(fDataType, fControlName, remove);
    if (fPath.length() > 0) {
        setPathAt(fPath, 0, fOwner ? fOwner->className() : KelAtom());
        for (KelMemberPathIterator it(&fPath, memberKind()); !it.atEnd(); it.next()) {
            if (it.declaringClassName() != it.currentClassName())
                updateTypeDependency(it.currentClassName(), remove);
            it.getMember()->updateDependency(*this, remove);
        }
        return;
    }
    KelMetaObject* meta = fOwner ? KelMetaObject::getMetaObject(fOwner->className(), false) : nullptr;
    auto* cls = meta ? static_cast<KelClassEl*>(static_cast<KelProjectElement*>(meta->getClassElement())) : nullptr;
    if (!cls)
        return;
    KelAtom ownerName;
    if (KelClassEl* owner = cls->getMemberOwner(fFieldName, ownerName, memberKind()))
        owner->updateMemberDependency(fFieldName, this, remove);
    else
        updateTypeDependency(fOwner->className(), remove);
}

void KelControlEl::changeDependencyName(KelProjectElement* renamed, const KelAtom& oldName, const KelAtom& newName)
{
    KelControlOwner* host = owner();
    if (oldName == fFieldName && isKind(renamed, kelElKelMemberEl)) {
        if (host)
            host->changeFieldName(this, newName);
        fFieldName = newName;
        if (fTable)
            fTable->set(kelElFieldName, KelData(newName));
    }
    if (isKind(renamed, kelElKelClassEl)) {
        if (oldName == fEffectiveType)
            setEffectiveType(newName);
        if (oldName == fElementType)
            setElementType(newName);
        if (oldName == fDataType)
            setDataType(newName);
    }
    if (isKind(renamed, kelElKelConnectionEl)) {
        const KelAtom was = fEmbedsDialog ? KelMetaObject::stripDialogPrefix(oldName) : oldName;
        if (was == fControlName) {
            const KelAtom now = fEmbedsDialog ? KelMetaObject::stripDialogPrefix(newName) : newName;
            if (host)
                host->changeControlName(this, now);
            fControlName = now;
            if (fTable)
                fTable->set(kelElInteractorName, KelData(now));
        }
    }
    if (KelTypedSeq* sequence = pathSequence()) {
        auto* member = dynamic_cast<KelMemberEl*>(renamed);
        KelClassEl* renamedIn = member ? member->parent() : nullptr;
        setPathAt(fPath, 0, fOwner ? fOwner->className() : KelAtom());
        for (KelMemberPathIterator it(&fPath, memberKind()); !it.atEnd(); it.next()) {
            const long entry = it.currentIndex() - 1;
            if (it.getMember()->elementName() == oldName && it.getClassEl() == renamedIn && entry >= 0
                && entry < sequence->getLength())
                sequence->setValue(entry, KelData(newName));
        }
        if (host)
            host->changePath(this, sequence);
        buildPath(sequence);
    }
    computeName();
}

void KelControlEl::setEffectiveType(const KelAtom& type)
{
    if (KelControlOwner* host = owner())
        host->changeEffectiveType(this, type);
    fEffectiveType = type;
    if (fTable)
        fTable->set(kelElKelEffectiveTypeName, KelData(type));
}

void KelControlEl::setElementType(const KelAtom& type)
{
    if (KelControlOwner* host = owner())
        host->changeDataType(this, type, true);
    fElementType = type;
    if (fTable)
        fTable->set(kelElElementType, KelData(type));
}

void KelControlEl::setDataType(const KelAtom& type)
{
    if (KelControlOwner* host = owner())
        host->changeDataType(this, type, false);
    fDataType = type;
    if (fTable)
        fTable->set(kelElDataType, KelData(type));
}

void KelControlEl::changeDependency(KelProjectElement* changed)
{
    auto* field = dynamic_cast<KelFieldEl*>(changed);
    if (!field || field->getKind() != kelFieldKind)
        return;
    // The new element and data types are set each on its own: renaming one
    // old name after the other would carry the first new name into a key
    // that held the same old name (a class retyped to an array of itself).
    const KelAtom elementType = field->fieldIsArray() ? field->arrayElementTypeName() : field->fieldTypeName();
    const KelAtom type = field->fieldIsArray() ? arrayTypeFor(elementType) : field->fieldTypeName();
    const KelAtom oldType = fDataType;
    setElementType(elementType);
    if (fEffectiveType == oldType)
        setEffectiveType(type);
    setDataType(type);
    computeName();
}

bool KelControlEl::dependencyValid(KelProjectElement* changed, KelProjectElement* cls, KelProjectElement* replacement)
{
    if (fDataType == KEL_NIL_ATOM && fFieldName == KEL_NIL_ATOM)
        return true;
    if (!changed)
        return true;
    const KelAtom name = changed->elementName();
    if (name == fDataType)
        return replacement != nullptr;
    if (name == fFieldName) {
        if (!cls) {
            if (auto* field = dynamic_cast<KelFieldEl*>(changed)) {
                const KelAtom elementType
                    = field->fieldIsArray() ? field->arrayElementTypeName() : field->fieldTypeName();
                const KelAtom type = field->fieldIsArray() ? arrayTypeFor(elementType) : field->fieldTypeName();
                if (!KelMetaObject::getMetaObject(type, false))
                    return false;
                return KelMetaObject::controlExists(type, fControlName)
                    || KelMetaObject::composedViewExists(
                           type, dialogPrefixed(fControlName),
                           ownerIsJavaDialog() ? kelJavaDialogType : kelMFCDialogType);
            }
            if (auto* function = dynamic_cast<KelFunctionEl*>(changed)) {
                const long count = function->getParameterCount();
                if (count == 0)
                    return true;
                if (count != 1)
                    return false;
                KelParameterDescriptor* parameter = function->getParameter(0L);
                KelMetaObject* meta
                    = parameter ? KelMetaObject::getMetaObject(parameter->getType(), false) : nullptr;
                return meta && meta->isA(kelElKelObject);
            }
            return true;
        }
        if (!replacement)
            return false;
        // A member moved up into a superclass of its class keeps the
        // control: the class must derive from the replacement, which must
        // then answer the member.
        auto* from = dynamic_cast<KelClassEl*>(cls);
        auto* to = dynamic_cast<KelClassEl*>(replacement);
        if (!from || !to || !from->isSubclass(to->elementName()))
            return false;
        KelAtom ownerName;
        return to->getMemberOwner(fFieldName, ownerName, memberKind()) != nullptr;
    }
    if ((isKind(changed, kelElKelFieldEl) && fPath.length() > 0) || fControlName == KelAtom(changed->fName))
        return false;
    auto* changedClass = dynamic_cast<KelClassEl*>(changed);
    auto* newParent = dynamic_cast<KelClassEl*>(replacement);
    if (fPath.length() > 0) {
        setPathAt(fPath, 0, fOwner ? fOwner->className() : KelAtom());
        for (KelMemberPathIterator it(&fPath, memberKind()); !it.atEnd(); it.next()) {
            if (it.currentClassName() == name)
                return changedClass
                    ? changedClass->memberStillValid(it.getMember()->elementName(), newParent,
                                                     it.getMember()->getKind())
                    : true;
        }
        return true;
    }
    return changedClass ? changedClass->memberStillValid(fFieldName, newParent, memberKind()) : true;
}

void KelControlEl::deleteDependency(KelProjectElement*)
{
    KelRef<KelControlEl> hold(this);
    computeDependencies(true);
    const long index = fChildIndex;
    KelControlOwner* host = owner();
    if (!fConnectionDeleting && fOwner) {
        if (fOwner->getOpenShell()) {
            if (host)
                host->removeViewControl(this);
        } else if (ownerIsJavaDialog()) {
            if (KelClassEl* cls = fOwner->parent())
                cls->setJavaDirty();
        }
        if (index >= 0 && fChildList && !fOwner->removingChildren()) {
            if (index < fChildList->getLength())
                fChildList->deleteValue(index);
            fTable = nullptr;
        }
    }
    if (fOwner) {
        fOwner->removeElement(fOwner->fMembers, this, true);
        if (index >= 0 && host)
            host->adjustChildIndexes(index, fChildList);
    }
    fChildIndex = -1;
}

bool KelControlEl::deleteSelf(bool interactive)
{
    if (!canDelete(interactive))
        return false;
    return fOwner ? fOwner->deleteElement(this, false) : false;
}

// ==== enumeration edits

void KelControlEl::reapply(KelTable& properties)
{
    if (!fView)
        return;
    auto* container = dynamic_cast<KelContainer*>(fView);
    const bool rebuilds = container && container->descriptorChildren();
    if (container)
        container->descriptorChildren(false);
    KelTable* local = fView->localProperties();
    KelTable empty(4);
    fView->setProperties(properties, local ? *local : empty, false);
    if (container)
        container->descriptorChildren(rebuilds);
}

void KelControlEl::updateControlForEnum(const KelAtom& enumName, const KelAtom& tagName, KelEnumControlAction action,
                                        long index, long from)
{
    if (!fTable)
        return;
    if (fControlName == kelElListBox || fControlName == kelElJavaListBox) {
        if (auto* listbox = dynamic_cast<KelListbox*>(fView))
            listbox->invalidate(nullptr);
        return;
    }
    if (fControlName == kelElComboBox || fControlName == kelElJavaComboBox) {
        if (auto* combo = dynamic_cast<KelCombobox*>(fView))
            combo->invalidate(nullptr);
        return;
    }
    if (fControlName == kelElDeck || fControlName == kelElJavaDeck) {
        updateDeckForEnumAction(action, index, from);
        return;
    }
    if (fControlName == kelElTabControl || fControlName == kelElJavaTabControl) {
        updateTabControlForEnumAction(enumName, action, index, from);
        return;
    }
    if (fControlName != kelElBitmap && fControlName != kelElJavaBitmapValueButton && fControlName != kelElRadio
        && fControlName != kelElJavaRadio && fControlName != kelElMenuRadio && fControlName != kelElJavaWrapper
        && fControlName != kelElWrapper)
        return;
    switch (action) {
    case kelEnumTagDeleted: updateControlTagRemoved(enumName, tagName); break;
    case kelEnumTagMoved: updateControlValueForTagMove(enumName, tagName); break;
    case kelEnumTagRenamed:
    case kelEnumTagRenamedToo: updateControlTagNameForEnum(enumName, tagName); break;
    case kelEnumTagValueSet: updateControlValueForEnum(enumName, tagName); break;
    default: break;
    }
}

void KelControlEl::updateDeckForEnumAction(KelEnumControlAction action, long index, long from)
{
    KelTypedSeq* cards = seqEntry(fTable, kelElViewChildren);
    if (!cards)
        return;
    auto* deck = dynamic_cast<KelDeckChanger*>(fView);
    switch (action) {
    case kelEnumTagDeleted: {
        if (index < 0 || index >= cards->getLength())
            return;
        const short shown = fTable->entryExists(kelElCardNumber) ? static_cast<short>(fTable->get(kelElCardNumber))
                                                                 : short(0);
        if (shown >= index)
            fTable->set(kelElCardNumber, KelData(short(0)));
        cards->deleteValue(index);
        if (deck && index < deck->numChildren()) {
            // The delete key's handling takes the card out as a user's
            // deletion does, which leaves an empty card in its place (a deck
            // keeps its number of cards); the deck then removes that one.
            KelKeyInfo key;
            key.fMessage = WM_KEYDOWN;
            key.fKey = VK_DELETE;
            KelRRKeyCommand command(key, deck->childView(index));
            command.handleDeleteAndBackspace(KelRRKeyCommand::kelRRThisViewOnly);
            if (index < deck->numChildren())
                deck->removeChild(index);
        } else if (!deck) {
            fTable->set(kelElNumberOfCards, KelData(long(cards->getLength())));
        }
        break;
    }
    case kelEnumTagAdded: {
        long style = 4;
        if (cards->getLength() > 0) {
            if (auto* first = static_cast<KelTable*>(cards->get(0)); first && first->entryExists(kelElLayoutStyle))
                style = static_cast<KelEnum>(first->get(kelElLayoutStyle)).value();
        }
        KelRef<KelView> card;
        if (fControlName == kelElJavaDeck) {
            card = dynamic_cast<KelView*>(KelMetaObject::createFromName(KelAtom("KelJavaBulletinBoard"), nullptr));
        }
        if (!card)
            card = new KelBBBox;
        if (style != 4) {
            if (auto* box = dynamic_cast<KelBBBox*>(static_cast<KelView*>(card)))
                box->changeOrientation(static_cast<KelOrientation>(0));
        }
        card->borderIsShowing(false);
        card->borderHeightIsShowing(false);
        card->filledIsShowing(false);
        card->filledHeightIsShowing(false);
        card->marginIsShowing(false);
        card->titleIsShowing(false);
        card->internalMarginIsShowing(true);
        // The sequence takes the card's table.
        KelTable* properties = &card->getProperties(false);
        if (index < 0 || index >= cards->getLength())
            cards->pushValue(KelData(properties));
        else
            cards->insertValue(index, KelData(properties));
        if (deck) {
            card->state(kelRearrangeState, true);
            card->canRearrange(true);
            deck->insertChildAt(card, index < 0 ? deck->numChildren() : index);
        } else {
            fTable->set(kelElNumberOfCards, KelData(long(cards->getLength())));
        }
        break;
    }
    case kelEnumTagMoved: {
        if (from < 0 || index < 0 || from >= cards->getLength() || index >= cards->getLength())
            return;
        for (long at = from; at < index; ++at)
            cards->swap(at, at + 1);
        for (long at = from; at > index; --at)
            cards->swap(at, at - 1);
        if (deck && from < deck->numChildren()) {
            KelRef<KelView> moved = deck->removeChild(from);
            if (moved)
                deck->insertChildAt(moved, index);
        }
        break;
    }
    default: break;
    }
}

void KelControlEl::updateTabControlForEnumAction(const KelAtom& enumName, KelEnumControlAction action, long index,
                                                 long from)
{
    auto* tabs = dynamic_cast<KelTabCtrl*>(fView);
    if (!tabs)
        return;
    const std::vector<KelAtom> pretty = prettyTags(enumName);
    auto item = [&](long at) {
        KelTabCtrlItem made;
        if (at >= 0 && at < static_cast<long>(pretty.size()) && pretty[at] != KEL_NIL_ATOM)
            made.fCaption = KelString(pretty[at].str());
        made.fValue = at;
        return made;
    };
    switch (action) {
    case kelEnumTagDeleted: tabs->removeItem(index); break;
    case kelEnumTagAdded: {
        KelTabCtrlItem made = item(index);
        tabs->insertItem(index, made);
        break;
    }
    case kelEnumTagMoved: {
        tabs->removeItem(from);
        KelTabCtrlItem made = item(index);
        tabs->insertItem(index, made);
        break;
    }
    case kelEnumTagRenamed:
    case kelEnumTagRenamedToo: {
        KelTabCtrlItem made = item(index);
        tabs->setItem(index, made);
        break;
    }
    default: break;
    }
}

void KelControlEl::updateControlTagRemoved(const KelAtom& enumName, const KelAtom& tagName)
{
    const Tag first = firstTag(enumName);
    if (fView) {
        std::unique_ptr<KelTable> properties(&fView->getProperties(false));
        if (atomEntry(*properties, kelElEnumTagName) == tagName) {
            writeValue(*properties, enumName, first.value);
            properties->set(kelElEnumTagName, KelData(first.name));
            properties->set(kelElEnumTagPrettyName, KelData(first.pretty));
        }
        reapply(*properties);
        return;
    }
    const KelAtom shown = atomEntry(*fTable, kelElEnumTagName);
    if (shown == tagName) {
        if (fTable->entryExists(kelElCaption) && fTable->entryExists(kelElEnumTagPrettyName)) {
            KelAtom caption;
            fTable->get(kelElCaption).getAtom(caption);
            if (caption == atomEntry(*fTable, kelElEnumTagPrettyName))
                fTable->set(kelElCaption, KelData(KelString(first.pretty == KEL_NIL_ATOM ? "" : first.pretty.str())));
        }
        writeValue(*fTable, enumName, first.value);
        fTable->set(kelElEnumTagName, KelData(first.name));
        fTable->set(kelElEnumTagPrettyName, KelData(first.pretty));
        return;
    }
    writeValue(*fTable, enumName, KelEnumeration::getEnumerationValue(enumName, shown, false));
}

void KelControlEl::updateControlValueForTagMove(const KelAtom& enumName, const KelAtom&)
{
    if (fView) {
        std::unique_ptr<KelTable> properties(&fView->getProperties(false));
        reapply(*properties);
        return;
    }
    writeValue(*fTable, enumName,
               KelEnumeration::getEnumerationValue(enumName, atomEntry(*fTable, kelElEnumTagName), false));
}

void KelControlEl::updateControlTagNameForEnum(const KelAtom& enumName, const KelAtom& newTagName)
{
    const int value = KelEnumeration::getEnumerationValue(enumName, newTagName, false);
    if (fView) {
        std::unique_ptr<KelTable> properties(&fView->getProperties(false));
        if (currentValue(*properties) == value) {
            properties->set(kelElEnumTagName, KelData(newTagName));
            properties->delIfExists(valueKey());
            properties->delIfExists(kelElEnumTagPrettyName);
            reapply(*properties);
        }
        return;
    }
    if (currentValue(*fTable) != value)
        return;
    const KelAtom pretty = KelEnumeration::getEnumerationTag(enumName, value, true);
    if (fTable->entryExists(kelElCaption) && fTable->entryExists(kelElEnumTagPrettyName)) {
        KelAtom caption;
        fTable->get(kelElCaption).getAtom(caption);
        if (caption == atomEntry(*fTable, kelElEnumTagPrettyName))
            fTable->set(kelElCaption, KelData(KelString(pretty == KEL_NIL_ATOM ? "" : pretty.str())));
    }
    fTable->set(kelElEnumTagName, KelData(newTagName));
    fTable->set(kelElEnumTagPrettyName, KelData(pretty));
}

void KelControlEl::updateControlValueForEnum(const KelAtom& enumName, const KelAtom& tagName)
{
    if (fView) {
        std::unique_ptr<KelTable> properties(&fView->getProperties(false));
        if (atomEntry(*properties, kelElEnumTagName) == tagName) {
            writeValue(*properties, enumName, KelEnumeration::getEnumerationValue(enumName, tagName, false));
            properties->delIfExists(kelElEnumTagName);
            properties->delIfExists(kelElEnumTagPrettyName);
        }
        reapply(*properties);
        return;
    }
    writeValue(*fTable, enumName,
               KelEnumeration::getEnumerationValue(enumName, atomEntry(*fTable, kelElEnumTagName), false));
}

// ==== the uses of a class

namespace {

bool isTypeElement(const KelAtom& kind)
{
    static const KelAtom typeElement("KelTypeElementEl");
    return kind == typeElement || kind == kelElKelTypeElementListEl;
}

bool usesClass(KelProjectElement& dependent, KelClassEl& cls, KelConnectionEl* connection, bool rightSide)
{
    const KelAtom kind = className(&dependent);
    const KelAtom name = cls.elementName();
    auto* side = isTypeElement(kind) ? dynamic_cast<KelTypeElementEl*>(&dependent) : nullptr;
    auto* control = kind == kelElKelControlEl ? dynamic_cast<KelControlEl*>(&dependent) : nullptr;
    if (!connection) {
        // Through a pointer or an array declarator the class is not used by
        // value; a control has no declarator and shows its data type.
        if (side)
            return side->memberType() == name && side->declarator() == KEL_NIL_ATOM;
        return control && control->getDataType() == name;
    }
    const KelAtom connectionKind = className(connection);
    if (connectionKind == kelElKelObjectConnection || connectionKind == KelAtom("KelMFCControlConnection")
        || connectionKind == KelAtom("KelJavaControlConnection")) {
        if (!side || side->memberType() != name || side->declarator() != KEL_NIL_ATOM)
            return false;
        KelMapperEl* mapper = side->parent();
        if (!mapper || mapper->owner() != connection)
            return false;
        return (rightSide ? mapper->rightSide() : mapper->leftSide()) == side;
    }
    if (!control)
        return false;
    return control->parent() == connection || control->memberName() == name || control->className() == cls.className();
}

struct InstallControlHooks {
    InstallControlHooks() { KelClassEl::fConnectionUseFunc = &usesClass; }
} installControlHooks;

} // namespace

// ==== glue

KEL_GLUE_WITHOUT_MEMBERS(KelControlEl, KelProjectElement, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelControlEl)
