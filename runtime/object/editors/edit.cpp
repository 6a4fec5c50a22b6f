// The editor: binding to a field or to a getter and setter pair, reading
// the edited value, the value probe and the condition mappers, the two
// directions of a value, rebinding to another object or element, and the
// editor's class glue. Beside it, the bridge's side of the binding: making,
// starting, feeding and ending its editor, and letting it go, which needs
// the editor and so stands with it rather than with the bridge.
#include <edit.hpp>

#include <arglist.hpp>
#include <array.hpp>
#include <fielddesc.hpp>
#include <keldebug.hpp>
#include <metanames.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
#include <objnames.hpp>
#include <objviewmapper.hpp>
#include <seq.hpp>
#include <table.hpp>

namespace {

// Editors listen to every change of a field; a whole object edited is
// watched as the references' watchers watch theirs.
constexpr unsigned short kFieldMask = 0x7FFF;
constexpr unsigned short kObjectMask = 1024;

const KelAtom& conditionsKey()
{
    static const KelAtom key("KEL Conditions");
    return key;
}

KelProbeCallback valueCallback()
{
    return static_cast<KelProbeCallback>(&KelEditor::editedValueChanged);
}

bool isObjectValue(const KelData& value)
{
    return value.getType() == kelObjectType || value.getType() == kelProbeObjectType;
}

bool isNullObject(const KelData& value)
{
    return isObjectValue(value) && static_cast<KelProbeObject*>(value) == nullptr;
}

KelTable* classProperties(KelProbeObject& object)
{
    KelMetaObject* meta = object.kelGetMetaObject();
    return meta ? meta->getClassPropertyList() : nullptr;
}

// An accelerator list holds interactor pointers, one a slot.
KelInteractor* acceleratorAt(KelSeq& list, long index)
{
    return *static_cast<KelInteractor**>(list.get(index));
}

// Sets the sending flag for one hand-over, and clears it however the
// hand-over ends.
class SendingScope {
public:
    SendingScope(bool& flag, bool set) : fFlag(flag), fSet(set)
    {
        if (fSet)
            fFlag = true;
    }
    ~SendingScope()
    {
        if (fSet)
            fFlag = false;
    }
    SendingScope(const SendingScope&) = delete;
    SendingScope& operator=(const SendingScope&) = delete;

private:
    bool& fFlag;
    bool fSet;
};

} // namespace

KelEditor::ProbeClientScope::ProbeClientScope() : fWasActive(KelProbeObject::fProbeClientIsActive)
{
    KelProbeObject::fProbeClientIsActive = true;
}

KelEditor::ProbeClientScope::~ProbeClientScope()
{
    KelProbeObject::fProbeClientIsActive = fWasActive;
}

// --- construction and copies

KelEditor::KelEditor() = default;

KelEditor::KelEditor(const KelEditor& other) : KelObject(other)
{
}

KelEditor::~KelEditor()
{
    if (fProbesInserted) {
        fProbingAllowed = true;
        KelEditor::removeProbe(true);
    }
    parentObj = nullptr;
    fConditions.reset();
    fDisableWhen.reset();
    fHideWhen.reset();
    if (view && view->getEditor() == this)
        view->setEditor(nullptr);
}

KelEditor& KelEditor::operator=(const KelEditor& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelObject::operator=(other);
    return *this;
}

// --- starting and ending

void KelEditor::startEditing(KelEditorArgs& args)
{
    // Started again by its bridge: the earlier binding's probes go first.
    if (fProbesInserted)
        removeProbe(true);
    KelFunctionDescriptor first;
    KelFunctionDescriptor second;
    KelFunctionDescriptor* getter = nullptr;
    KelFunctionDescriptor* setter = nullptr;
    fElementIndex = args.index;
    parentObj = static_cast<KelObject*>(args.parentObj);
    fMetaObject = nullptr;
    fieldIndex = fGetterIndex = fSetterIndex = -1;
    fHasGetter = fHasSetter = false;
    fFieldInline = true;
    fDone = false;

    if (fElementIndex >= 0) {
        fMetaObject = KelMetaObject::getMetaObject(args.dataType, true);
    } else if (args.fieldName != KEL_NIL_ATOM && args.className != KEL_NIL_ATOM) {
        fMetaObject = KelMetaObject::getMetaObject(args.className, true);
        if (fMetaObject && args.dataType == kelNameKelFunction) {
            first.setMetaObject(fMetaObject);
            first.setIndexFromName(args.fieldName);
            // A function the class lacks binds neither way.
            if (first.getIndex() >= 0) {
                if (first.isGet()) {
                    getter = &first;
                } else {
                    setter = &first;
                    fHasSetter = true;
                    fSetterIndex = first.getIndex();
                    if (first.hasAssociatedGet()) {
                        second.setMetaObject(fMetaObject);
                        second.setIndexFromName(first.getAssociatedFunctionName());
                        if (second.getIndex() >= 0)
                            getter = &second;
                    }
                }
            }
            if (getter) {
                fHasGetter = true;
                fGetterIndex = getter->getIndex();
                const KelAtom field = getter->getAssociatedFieldName();
                fieldIndex = fMetaObject->getFieldIndex(field);
                KEL_ASSERT_MSG(fieldIndex >= 0 || field == kelMetaThis, "fieldIndex >= 0");
            }
        } else if (fMetaObject) {
            fieldIndex = fMetaObject->getFieldIndex(args.fieldName);
            KEL_DEBUG_ONLY(if (fieldIndex < 0 && args.fieldName != kelMetaThis) {
                KelString detail;
                detail.format("%s\nParent: %s Field: %s", "fieldIndex >= 0 || args.fieldName == kelthisAtomName",
                              args.className.str(), args.fieldName.str());
                KEL_ASSERT_MSG(false, static_cast<const char*>(detail));
            })
        }
        if (fieldIndex >= 0)
            fFieldInline = fMetaObject->fieldIsInline(fieldIndex);
    } else if (args.dataType != KEL_NIL_ATOM && args.dataType != kelNameKelFunction) {
        fMetaObject = KelMetaObject::getMetaObject(args.dataType, true);
    }

    initGetSetPair(args, getter, setter);
    view = args.bridge;
    lookupObj();
    updateFromTypeDescriptor(typeDescriptor());
    insertProbe(true);

    if (fHasGetter) {
        if (parentObj) {
            KelData value = readThroughGetter();
            if (fieldIndex >= 0)
                fEditedValue = value;
            sendToInteractor(value);
        }
    } else if (!fHasSetter && parentObj) {
        sendToInteractor(fEditedValue);
    }
    if (!parentObj || isNullObject(fEditedValue))
        setNullStateEnable(false);
    else if (fNullDisabled)
        setNullStateEnable(true);
}

void KelEditor::endEditing()
{
    if (parentObj && !fDone)
        confirm();
    if (view)
        view->cleanUpPath();
    if (fProbesInserted)
        removeProbe(true);
    parentObj = nullptr;
}

void KelEditor::viewGone(KelBridge* bridge)
{
    if (!bridge || view != bridge)
        return;
    if (fProbesInserted) {
        fProbingAllowed = true;
        removeProbe(true);
    }
    view = nullptr;
}

void KelEditor::confirm()
{
    fDone = true;
}

void KelEditor::cancel()
{
    fDone = true;
}

// --- the value

void KelEditor::lookupObj()
{
    KelObject* parent = parentObj;
    if (fieldIndex < 0 && fElementIndex < 0) {
        fEditedValue = KelData(static_cast<KelProbeObject*>(parent));
    } else if (parent) {
        KelData value;
        if (fElementIndex < 0) {
            parent->getField(fieldIndex, value);
        } else if (auto* array = dynamic_cast<KelBaseArray*>(parent)) {
            value = array->elementAt(fElementIndex);
        }
        fEditedValue = value;
    }
    fHasObject = parent != nullptr;
    if (!fHasObject)
        fEditedValue = KelData(static_cast<KelProbeObject*>(nullptr));
}

KelData KelEditor::readThroughGetter()
{
    KelData value;
    KelObject* parent = parentObj;
    if (!parent || fGetterIndex < 0)
        return value;
    KelParameterList parameters(1);
    parent->functionInvoke(fGetterIndex, parameters);
    parameters.getReturnValue(value);
    if (value.getType() == kelProbeObjectType) {
        if (KelProbeObject* referenced = static_cast<KelProbeObject*>(value)) {
            KelData own;
            referenced->getKelData(own);
            value = own;
        }
    }
    return value;
}

void KelEditor::editedValueChanged(KelProbeObject* changed)
{
    if (!fFieldInline) {
        switchObject(changed, false);
        return;
    }
    if (fHasGetter) {
        sendToInteractor(readThroughGetter());
        return;
    }
    if (!fHasSetter && changed) {
        KelData value;
        sendToInteractor(changed->getKelData(value));
    }
}

void KelEditor::receiveFromInteractor(KelData& value)
{
    KelObject* parent = parentObj;
    if (fHasSetter) {
        KEL_ASSERT_MSG(parent, "parentObj");
        if (!parent)
            return;
        KelParameterList parameters(1);
        parameters.push(nullptr, value);
        parent->functionInvoke(fSetterIndex, parameters);
        return;
    }
    // A getter alone: the member is read-only.
    if (fHasGetter)
        return;
    KEL_ASSERT_MSG(parent, "parentObj");
    KEL_ASSERT_MSG(fieldIndex >= 0 || fElementIndex >= 0, "fieldIndex >= 0");
    fEditedValue = value;
    if (parent && fieldIndex >= 0)
        parent->setField(fieldIndex, value);
}

KelData KelEditor::getData()
{
    return KelData(0);
}

void KelEditor::sendToInteractor(const KelData& value)
{
    KEL_ASSERT_MSG(view, "view is 0");
    if (!view || view->isSending())
        return;
    view->receiveFromEditor(value);
}

void KelEditor::storeCurrentValue()
{
    KEL_ASSERT_MSG(view, "view");
    KEL_ASSERT_MSG(fieldIndex >= 0, "fieldIndex >= 0");
    KEL_ASSERT_MSG(parentObj, "parentObj");
    if (!view)
        return;
    KelData value = view->getData();
    receiveFromInteractor(value);
}

KelAtom KelEditor::getFieldName() const
{
    return view ? view->getFieldName() : KEL_NIL_ATOM;
}

// --- rebinding

void KelEditor::switchObject(KelProbeObject* object, bool rebind)
{
    KelProbeObject* tracked = object;
    if (!object)
        setNullStateEnable(false);
    fProbingAllowed = rebind;
    if (fProbesInserted)
        removeProbe(true);
    // The object and the path's old root live through the switch.
    KelRef<KelProbeObject> keepObject(object);
    KelRef<KelObject> keepRoot;
    if (rebind) {
        KelProbeObject* newParent = object;
        auto* path = view ? dynamic_cast<KelBridgeObjectPath*>(view->getPath()) : nullptr;
        if (path) {
            keepRoot = path->getRootObject();
            auto* root = dynamic_cast<KelObject*>(object);
            path->setRootObject(root);
            if (root) {
                newParent = path->resolveFieldParent(*root, 0);
            } else {
                path->removeSubFieldProbes();
                newParent = nullptr;
            }
        }
        object = tracked = newParent;
        if (!newParent)
            setNullStateEnable(false);
        parentObj = dynamic_cast<KelObject*>(newParent);
        lookupObj();
        if (isObjectValue(fEditedValue)) {
            tracked = static_cast<KelProbeObject*>(fEditedValue);
            if (!tracked)
                setNullStateEnable(false);
        }
    } else {
        KelData value;
        KelObject* parent = parentObj;
        if (fHasGetter && fieldIndex < 0) {
            object = static_cast<KelProbeObject*>(fEditedValue);
            if (object)
                object->getKelData(value);
        } else if (fHasGetter) {
            if (parent)
                parent->getField(fieldIndex, value);
        } else if (object) {
            object->getKelData(value);
        }
        fEditedValue = value;
        if (isObjectValue(value)) {
            tracked = static_cast<KelProbeObject*>(value);
            if (!tracked)
                setNullStateEnable(false);
        }
    }
    insertProbe(true);
    if (fHasGetter) {
        KelData value = readThroughGetter();
        if (fieldIndex >= 0)
            fEditedValue = value;
        if (object)
            sendToInteractor(value);
    } else if (!fHasSetter && object) {
        sendToInteractor(fEditedValue);
    }
    fProbingAllowed = true;
    if (tracked && fNullDisabled)
        setNullStateEnable(true);
}

void KelEditor::switchIndex(long index)
{
    if (fProbesInserted)
        removeProbe(true);
    fElementIndex = index;
    lookupObj();
    insertProbe(true);
    sendToInteractor(fEditedValue);
}

// --- states

bool KelEditor::state(KelInteractorState which, bool on)
{
    bool* request = nullptr;
    if (which == kelEnableState)
        request = &fEnableRequest;
    else if (which == kelShowState)
        request = &fShowRequest;
    else if (which == kelSubEnableState)
        request = &fSubEnableRequest;
    if (!request || *request == on)
        return on;
    *request = on;
    KelInteractor* interactor = viewInteractor();
    return interactor ? interactor->state(which, on) : on;
}

void KelEditor::interactorStateChanged(KelInteractorState, bool)
{
}

void KelEditor::computeEnable()
{
}

void KelEditor::computeShow()
{
}

void KelEditor::restoreInitialValue()
{
}

void KelEditor::initGetSetPair(KelEditorArgs&, KelFunctionDescriptor*, KelFunctionDescriptor*)
{
}

void KelEditor::setNullStateEnable(bool nonNull)
{
    if (KelInteractor* interactor = viewInteractor())
        fEnableRequest = interactor->setNullDisable(nonNull);
    fNullDisabled = !nonNull;
}

KelInteractor* KelEditor::viewInteractor() const
{
    return view ? view->getInteractor() : nullptr;
}

// --- the member's description and the conditions

KelTable* KelEditor::typeDescriptor()
{
    if (!fMetaObject)
        return nullptr;
    if (fieldIndex < 0)
        return fMetaObject->getClassPropertyList();
    if (fHasGetter)
        return fMetaObject->getFunctionPropertyList(fGetterIndex);
    if (fHasSetter)
        return fMetaObject->getFunctionPropertyList(fSetterIndex);
    return fMetaObject->getFieldPropertyList(fieldIndex);
}

void KelEditor::updateFromTypeDescriptor(KelTable* table)
{
    if (!table)
        return;
    struct Condition {
        const KelAtom& key;
        std::unique_ptr<KelObjectViewMapper>& mapper;
    };
    const Condition conditions[] = {
        { conditionsKey(), fConditions },
        { kelNameDisableWhen, fDisableWhen },
        { kelNameHideWhen, fHideWhen },
    };
    for (const Condition& condition : conditions) {
        if (table->getType(condition.key) != kelTableType)
            continue;
        auto* description = static_cast<KelTable*>(table->get(condition.key));
        if (!description)
            continue;
        auto mapper = std::make_unique<KelObjectViewMapper>();
        mapper->setProperties(*description, nullptr, false);
        condition.mapper = std::move(mapper);
    }
}

// --- probes

KelProbeObject* KelEditor::conditionObject()
{
    return fieldIndex < 0 ? static_cast<KelProbeObject*>(fEditedValue) : static_cast<KelObject*>(parentObj);
}

void KelEditor::insertProbe(bool withValueProbe)
{
    if (!fProbingAllowed)
        return;
    // Put twice, a probe would stay behind, calling an editor that may go.
    if (fProbesInserted)
        removeProbe(withValueProbe);
    ProbeClientScope active;
    KelInteractor* interactor = viewInteractor();
    KelProbeObject* object = conditionObject();
    if (interactor && object) {
        for (KelObjectViewMapper* mapper : { fConditions.get(), fDisableWhen.get(), fHideWhen.get() }) {
            if (!mapper)
                continue;
            mapper->setPropertyTable(classProperties(*interactor), classProperties(*object));
            mapper->insertProbes(interactor, object);
        }
        fConditionHolder = object;
        fConditionInteractor = interactor;
    }
    if (withValueProbe) {
        fProbeID = -1;
        KelObject* parent = parentObj;
        if (fieldIndex < 0) {
            if (auto* held = static_cast<KelProbeObject*>(fEditedValue)) {
                fProbeID = held->addProbe(valueCallback(), this, kObjectMask);
                fProbeHolder = held;
            }
        } else if (parent) {
            fProbeID = parent->addFieldProbe(fieldIndex, valueCallback(), this, kFieldMask);
            fProbeHolder = parent;
        }
    }
    fProbesInserted = true;
}

void KelEditor::removeProbe(bool withValueProbe)
{
    if (!fProbingAllowed)
        return;
    ProbeClientScope active;
    if (KelProbeObject* object = fConditionHolder) {
        for (KelObjectViewMapper* mapper : { fConditions.get(), fDisableWhen.get(), fHideWhen.get() }) {
            if (!mapper)
                continue;
            mapper->removeLeftHandSide(fConditionInteractor);
            mapper->removeRightHandSide(object);
        }
    }
    fConditionHolder = nullptr;
    fConditionInteractor = nullptr;
    if (withValueProbe && fProbeID != -1) {
        KelProbeObject* holder = fProbeHolder;
        auto* parent = dynamic_cast<KelObject*>(holder);
        if (fieldIndex >= 0 && parent)
            parent->removeFieldProbe(fieldIndex, fProbeID);
        else if (holder)
            holder->removeProbe(fProbeID);
        fProbeID = -1;
        fProbeHolder = nullptr;
    }
    fProbesInserted = false;
}

// ==== the bridge's side of the binding

void KelBridgeObjectPath::subMemberChanged(KelProbeObject* reference)
{
    // A reference also passes on its referent's own changes; only a
    // reference that now refers to another object moves the editor.
    if (!reference || probeObjectFound(*reference))
        return;
    removeSubFieldProbes();
    KelEditor* editor = fBridge ? fBridge->getEditor() : nullptr;
    if (editor)
        editor->switchObject(fRootObject, true);
}

KelBridge::~KelBridge()
{
    deleteOwnedEditor();
    // An editor made by name lives on; it must not reach a bridge that is
    // gone.
    if (fEditor)
        fEditor->viewGone(this);
    fEditor = nullptr;
    delete fObjectPath;
}

void KelBridge::copyBridge(const KelBridge& other)
{
    fTabOrder = other.fTabOrder;
    fDataType = other.fDataType;
    fFieldName = other.fFieldName;
    fEditorName = other.fEditorName;
    fHelpContext = other.fHelpContext;
    fToolTipText = other.fToolTipText;
    fEffectiveTypeName = other.fEffectiveTypeName;
    fHelpPrompt = other.fHelpPrompt;
    fAccelerator = other.fAccelerator;
    fSending = other.fSending;
    fOVMapTable = other.fOVMapTable;
    fMapperInstanceTable = other.fMapperInstanceTable;
    fEnvObjectId = other.fEnvObjectId;
    // An editor belongs to one bridge.
    if (fEditor)
        fEditor->viewGone(this);
    fEditor = nullptr;
    fOwnsEditor = false;
    KelBridgeObjectPath* path = nullptr;
    if (other.fObjectPath) {
        path = new KelBridgeObjectPath(*other.fObjectPath);
        path->setBridge(this);
    }
    delete fObjectPath;
    fObjectPath = path;
}

void KelBridge::deleteOwnedEditor()
{
    if (!fOwnsEditor || !fEditor)
        return;
    KelEditor* editor = fEditor;
    fOwnsEditor = false;
    editor->viewGone(this);
    fEditor = nullptr;
    editor->decrementRefCount();
}

KelEditor* KelBridge::makeEditor(KelSeq* accelerators, KelRef<KelObject>& object, const KelAtom& className, long index)
{
    if (accelerators && fAccelerator.getKeyCode() != 0) {
        KelInteractor* interactor = getInteractor();
        accelerators->push(&interactor);
    }
    if (fEditorName == KEL_NIL_ATOM) {
        deleteOwnedEditor();
        if (fEditor)
            fEditor->viewGone(this);
        fEditor = nullptr;
        return nullptr;
    }
    KelEditorArgs args;
    args.bridge = this;
    args.fieldName = fFieldName;
    args.dataType = fDataType;
    args.className = className;
    args.index = index;
    args.mapTable = fOVMapTable;
    args.instanceTable = fMapperInstanceTable;
    if (fObjectPath) {
        KelObject* root = object;
        fObjectPath->setRootObject(root);
        args.parentObj = root ? dynamic_cast<KelObject*>(fObjectPath->resolveFieldParent(*root, 0)) : nullptr;
        args.className = fObjectPath->getMemberDeclarator(className);
    } else {
        args.parentObj = object;
    }
    if (!fEditor) {
        KelProbeObject* made = KelProbeObject::createFromName(fEditorName, nullptr);
        fEditor = dynamic_cast<KelEditor*>(made);
        if (made && !fEditor)
            delete made;
        KEL_ASSERT_MSG(fEditor, "editor");
        if (!fEditor)
            return nullptr;
    }
    fEditor->startEditing(args);
    return fEditor;
}

void KelBridge::stopEditing()
{
    KelInteractor* interactor = getInteractor();
    if (interactor && interactor->getInteractorType() != kelMenuInteractorType) {
        KelInteractor* shell = interactor->getParentShell(false);
        KelSeq* accelerators = shell ? shell->getAccTable() : nullptr;
        for (long i = accelerators ? accelerators->getLength() - 1 : -1; i >= 0; --i) {
            if (acceleratorAt(*accelerators, i) == interactor) {
                accelerators->del(i);
                break;
            }
        }
    }
    if (fEditor)
        fEditor->endEditing();
}

void KelBridge::sendToEditor(const KelData& value, bool echo)
{
    if (fSending)
        return;
    SendingScope sending(fSending, !echo);
    if (fEditor) {
        KelData copy(value);
        fEditor->receiveFromInteractor(copy);
    }
}

void KelBridge::stateChanged(KelInteractorState which, bool on)
{
    if (fEditor)
        fEditor->interactorStateChanged(which, on);
}

// ==== class glue: no members of its own

KEL_GLUE_WITHOUT_MEMBERS(KelEditor, KelObject, KEL_OBJECT)
