// Interactors and bridges: the interaction states with their requests, the
// interactor's and the bridge's property tables, the bridge's object path,
// and the interactor's class glue. What a bridge does with its editor is
// defined with the editors (edit.cpp, maped.cpp).
#include <interact.hpp>

#include <client.hpp>
#include <metanames.hpp>
#include <objectregister.hpp>
#include <objnames.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <kelconst.hpp>
#include <keldebug.hpp>
#include <kelenum.hpp>

namespace {

const KelAtom& objectViewMapperKey()
{
    static const KelAtom key("KelObjectViewMapper");
    return key;
}

const KelAtom& titleKey()
{
    static const KelAtom key("Title");
    return key;
}

const KelAtom& environmentIndexKey()
{
    static const KelAtom key("Environment Index");
    return key;
}

const KelAtom& mapEditorName()
{
    static const KelAtom name("KelOVMapEditor");
    return name;
}

const KelAtom& defaultEditorView()
{
    static const KelAtom name("KelObject Editor");
    return name;
}

KelData enumValue(const KelAtom& enumeration, long value)
{
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(enumeration), value));
}

KelAtom atomEntry(KelTable& table, const KelAtom& key, const KelAtom& defaultValue)
{
    return KelAtom(table.getOrDefault(key, KelData(defaultValue)));
}

KelString textEntry(KelTable& table, const KelAtom& key)
{
    return KelString(table.getOrDefault(key, KelData(KEL_EMPTY_STRING)));
}


} // namespace

// --- KelInteractor

KelAtom KelInteractor::fCurrentType;
KelAtom KelInteractor::fCurrentView;

KelInteractor::KelInteractor() : fTitle(KEL_DEFAULT_TITLE), fInteractorName(kelMetaKelInteractor)
{
}

KelInteractor::KelInteractor(const KelInteractor& other) : KelObject(other)
{
    copyInteractor(other);
}

KelInteractor::~KelInteractor()
{
    disconnect(true, true);
}

KelInteractor& KelInteractor::operator=(const KelInteractor& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelObject::operator=(other);
    copyInteractor(other);
    return *this;
}

void KelInteractor::copyInteractor(const KelInteractor& other)
{
    fTitle = other.fTitle;
    fShown = other.fShown;
    fHiddenByRequest = other.fHiddenByRequest;
    fEnabled = other.fEnabled;
    fDisabledByRequest = other.fDisabledByRequest;
    fNullDisabled = other.fNullDisabled;
    fSubEnableRequest = other.fSubEnableRequest;
    fSubEnableEffective = other.fSubEnableEffective;
    fSelected = other.fSelected;
    fEditorView = other.fEditorView;
    fMenu = other.fMenu;
    fInteractorName = other.fInteractorName;
    fEnvIndex = other.fEnvIndex;
}

void KelInteractor::reorderTabOrder(KelInteractor*, short)
{
}

KelSeq* KelInteractor::getAccTable()
{
    return nullptr;
}

void KelInteractor::clearMapTable()
{
    if (KelBridge* bridge = getBridge())
        bridge->clearBridgeMapTable();
}

bool KelInteractor::isEmbeddedView(bool)
{
    return fEditorView;
}

KelBridge* KelInteractor::getBridge()
{
    return nullptr;
}

KelInteractor* KelInteractor::getParent()
{
    return fParent;
}

KelInteractor* KelInteractor::getParentShell(bool)
{
    return nullptr;
}

void KelInteractor::setParent(KelInteractor* parent)
{
    fParent = parent;
}

KelDialog* KelInteractor::getDialogPtr()
{
    KelInteractor* parent = getParent();
    return parent ? parent->getDialogPtr() : nullptr;
}

bool KelInteractor::state(KelInteractorState which, bool on)
{
    KelInteractor* parent = getParent();
    switch (which) {
    case kelEnableState:
        fEnabled = on && !fNullDisabled && (!parent || parent->state(kelEnableState));
        if (!fEnabled)
            fSubEnableEffective = false;
        else if (fSubEnableRequest)
            fSubEnableEffective = true;
        return fEnabled;
    case kelShowState:
        // A view hidden by request stays hidden when its parent is shown.
        if (on && fHiddenByRequest)
            on = fShown;
        fShown = on && (!parent || parent->state(kelShowState));
        return fShown;
    case kelSubEnableState:
        fSubEnableRequest = on;
        fSubEnableEffective = fEnabled ? fSubEnableRequest : false;
        return fSubEnableRequest;
    case kelSelectState:
        fSelected = on;
        return on;
    default:
        return on;
    }
}

bool KelInteractor::state(KelInteractorState which)
{
    switch (which) {
    case kelEnableState:
        return fEnabled;
    case kelShowState:
        return fShown;
    case kelSubEnableState:
        return fSubEnableRequest;
    case kelSelectState:
        return fSelected;
    default:
        return false;
    }
}

void KelInteractor::traverse(TraverseFunction function, void* data, bool editorViewsOnly)
{
    if (function && (!editorViewsOnly || fEditorView))
        function(this, data);
}

void KelInteractor::setProperties(KelTable& properties, KelTable&, bool design)
{
    if (!design) {
        fInteractorName = atomEntry(properties, kelNameInteractorName, kelMetaKelInteractor);
        fEnvIndex = static_cast<long>(properties.getOrDefault(environmentIndexKey(), KelData(-1L)));
    }
    fTitle = KEL_DEFAULT_TITLE;
    if (properties.entryExists(kelNameCaption))
        fTitle = KelString(properties.get(kelNameCaption));
    else if (properties.entryExists(titleKey()))
        fTitle = KelString(properties.get(titleKey()));
}

KelTable& KelInteractor::getProperties(bool design)
{
    auto* table = new KelTable(10);
    if (!design) {
        if (fInteractorName == KEL_NIL_ATOM)
            fInteractorName = kelMetaKelInteractor;
        table->set(kelNameKelViewType, enumValue(kelNameKelViewType, 3));
        table->set(kelNameInteractorName, KelData(fInteractorName));
        table->setOrDefault(environmentIndexKey(), KelData(fEnvIndex), KelData(-1L), false);
    }
    table->set(kelNameCaption, KelData(fTitle));
    return *table;
}

KelTable* KelInteractor::localProperties()
{
    auto* table = new KelTable(20);
    if (KelBridge* bridge = getBridge())
        bridge->getLocalBridgeProperties(*table);
    return table;
}

void KelInteractor::setTitle(const KelString& title)
{
    fTitle = title;
}

void KelInteractor::mapParent(KelTypedSeq* tabList, KelTypedSeq* environment)
{
    if (tabList && (fEditorView || canBeTabTarget()))
        tabList->pushValue(KelData(static_cast<KelProbeObject*>(this)));
    if (environment && fEnvIndex >= 0)
        environment->setValue(fEnvIndex, KelData(static_cast<KelProbeObject*>(this)));
}

void KelInteractor::unmapParent(KelTypedSeq* tabList)
{
    if (!tabList)
        return;
    for (long i = 0; i < tabList->getLength(); ++i) {
        if (static_cast<KelProbeObject*>(tabList->get(i)) == this) {
            tabList->deleteValue(i);
            return;
        }
    }
}

short KelInteractor::getTabbingOrder()
{
    KelBridge* bridge = getBridge();
    return bridge ? bridge->getTabOrder() : -1;
}

void KelInteractor::setTabbingOrder(short order)
{
    if (KelBridge* bridge = getBridge())
        bridge->setTabOrder(order);
}

bool KelInteractor::canBeTabTarget()
{
    return getBridge() && getParent();
}

bool KelInteractor::handleAccelerator(KelAccSymbol&, KelAccDirection)
{
    return true;
}

bool KelInteractor::setEnable(bool enableState)
{
    if (enableState == fEnabled)
        return enableState;
    return state(kelEnableState, enableState);
}

void KelInteractor::setShow(bool showState)
{
    fHiddenByRequest = false;
    if (showState != fShown)
        state(kelShowState, showState);
    fHiddenByRequest = !showState;
}

void KelInteractor::setSelect(bool selectState)
{
    if (selectState != fSelected)
        state(kelSelectState, selectState);
}

void KelInteractor::setDisable(bool disableState)
{
    fDisabledByRequest = disableState;
    // A view disabled for a null object is not enabled by a condition.
    if (fNullDisabled && !disableState)
        return;
    setEnable(!disableState);
}

void KelInteractor::setHide(bool hideState)
{
    setShow(!hideState);
}

bool KelInteractor::setNullDisable(bool nonNull)
{
    fNullDisabled = !nonNull;
    if (fDisabledByRequest)
        return false;
    setEnable(nonNull);
    return fEnabled;
}

KelRef<KelInteractor> KelInteractor::createComponent(const KelAtom& className, const KelAtom& viewName, KelSeq*)
{
    KelProbeObject* made = nullptr;
    KelMetaObject::createComposedViewFromName(made, className, viewName, kelMFCDialogType, kelViewInteractorType);
    auto* interactor = dynamic_cast<KelInteractor*>(made);
    if (made && !interactor)
        delete made;
    return KelRef<KelInteractor>(interactor);
}

KelRef<KelInteractor> KelInteractor::createContainerView(const KelAtom&)
{
    return KelRef<KelInteractor>();
}

KelRef<KelInteractor> KelInteractor::createDecorationView(const KelAtom&)
{
    return KelRef<KelInteractor>();
}

KelAtom& KelInteractor::lookUpDefaultComponent(const KelAtom& className, KelInteractorType interactorType,
                                               KelDialogType dialogType)
{
    static KelAtom answer;
    answer = KelMetaObject::getDefaultClassView(className, interactorType, false, dialogType, true);
    if (answer == KEL_NIL_ATOM)
        answer = defaultEditorView();
    return answer;
}

// --- KelBridgeObjectPath

KelBridgeObjectPath::KelBridgeObjectPath(KelBridge* bridge) : KelProbedObjectPath(nullptr, kelFieldPath), fBridge(bridge)
{
}

KelBridgeObjectPath::KelBridgeObjectPath(const KelBridgeObjectPath& other)
    : KelProbedObjectPath(other), fBridge(other.fBridge), fRootObject(other.fRootObject)
{
}

KelBridgeObjectPath& KelBridgeObjectPath::operator=(const KelTypedSeq& links)
{
    KelProbedObjectPath::operator=(links);
    return *this;
}

KelBridgeObjectPath::~KelBridgeObjectPath()
{
    removeSubFieldProbes();
}

const KelAtom& KelBridgeObjectPath::getClassName() const
{
    static const KelAtom name("KelBridgeObjectPath");
    return name;
}

// --- KelBridge: construction and copies

// The bridge's destructor, the copy of its settings and everything it does
// with its editor are defined with the editor (edit.cpp), which stands above
// the bridge; its dealings with the object-view-mapper editor are defined
// with that editor (maped.cpp).

KelBridge::KelBridge(const KelBridge& other)
{
    copyBridge(other);
}

KelBridge& KelBridge::operator=(const KelBridge& other)
{
    if (&other == this)
        return *this;
    deleteOwnedEditor();
    copyBridge(other);
    return *this;
}

bool KelBridge::editsThroughMapper() const
{
    return fEditor && fEditorName == mapEditorName();
}

// --- the bridge's operations

KelInteractor* KelBridge::getInteractor()
{
    KEL_ASSERT_MSG(false, "FAILURE TO OVERIDE KelBridge::getInteractor()");
    return nullptr;
}

void KelBridge::setBridgeProperties(KelTable& properties, KelTable& local, bool design)
{
    if (!design) {
        fOVMapTable = local.entryExists(objectViewMapperKey()) ? static_cast<KelTable*>(local.get(objectViewMapperKey()))
                                                              : nullptr;
        fDataType = atomEntry(properties, kelNameDataType, KEL_NIL_ATOM);
        fFieldName = atomEntry(properties, kelNameFieldName, KEL_NIL_ATOM);
        fEditorName = atomEntry(properties, kelNameEditorName, KEL_NIL_ATOM);
        fEffectiveTypeName = atomEntry(properties, kelNameKelEffectiveTypeName, fDataType);
        setEnvObjectId(static_cast<long>(properties.getOrDefault(kelNameEnvironmentObjectId, KelData(-1L))));
        if (properties.getType(kelNamePath) == kelSeqType) {
            if (auto* links = static_cast<KelTypedSeq*>(properties.get(kelNamePath))) {
                auto* path = new KelBridgeObjectPath(this);
                *path = *links;
                delete fObjectPath;
                fObjectPath = path;
            }
        }
    }
    if (properties.entryExists(kelNameAccelerator)) {
        const KelData& accelerator = properties.get(kelNameAccelerator);
        if (design) {
            auto* holder = dynamic_cast<KelAccelPropertyObject*>(static_cast<KelProbeObject*>(accelerator));
            if (holder)
                holder->getSymbol(fAccelerator);
        } else {
            fAccelerator = KelAccSymbol(static_cast<unsigned short>(static_cast<short>(accelerator)));
        }
    }
    fHelpPrompt = textEntry(properties, kelNameHelpPrompt);
    fHelpContext = atomEntry(properties, kelNameHelpContextString, KEL_NIL_ATOM);
    fToolTipText = textEntry(properties, kelNameToolTipText);
    const short order = static_cast<short>(properties.getOrDefault(kelNameTabOrder, KelData(-1L)));
    KelInteractor* shell = nullptr;
    if (design && order >= 0 && order != fTabOrder) {
        KelInteractor* interactor = getInteractor();
        shell = interactor ? interactor->getParentShell(false) : nullptr;
        if (shell)
            shell->reorderTabOrder(interactor, order);
    }
    if (!shell)
        fTabOrder = order;
    setMapperInstanceProperties(properties, properties, design);
}

void KelBridge::getBridgeProperties(KelTable& properties, bool design)
{
    if (!design) {
        properties.set(kelNameKelViewType, enumValue(kelNameKelViewType, 2));
        properties.set(kelNameKelStructType, enumValue(kelNameKelStructType, 0));
        properties.set(kelNameDataType, KelData(fDataType));
        properties.set(kelNameFieldName, KelData(fFieldName));
        properties.set(kelNameEditorName, KelData(fEditorName));
        properties.set(kelNameEnvironmentObjectId, KelData(getEnvObjectId()));
    }
    if (!design) {
        properties.set(kelNameTabOrder, KelData(fTabOrder));
    } else {
        KelInteractor* interactor = getInteractor();
        if (interactor && interactor->canBeTabTarget())
            properties.set(kelNameTabOrder, KelData(fTabOrder));
    }
    if (design) {
        auto* holder = new KelAccelPropertyObject;
        holder->setSymbol(fAccelerator);
        properties.set(kelNameAccelerator, KelData(static_cast<KelProbeObject*>(holder)));
    } else {
        properties.set(kelNameAccelerator, KelData(static_cast<short>(fAccelerator.getValue())));
    }
    if (!design) {
        properties.setOrDefault(kelNameKelEffectiveTypeName, KelData(fEffectiveTypeName), KelData(fDataType), false);
        if (fObjectPath)
            properties.set(kelNamePath, KelData(new KelTypedSeq(static_cast<const KelTypedSeq&>(*fObjectPath))));
    }
    properties.setOrDefault(kelNameHelpPrompt, KelData(fHelpPrompt), KelData(KEL_EMPTY_STRING), design);
    properties.setOrDefault(kelNameHelpContextString, KelData(fHelpContext), KelData(KEL_NIL_ATOM), design);
    properties.setOrDefault(kelNameToolTipText, KelData(fToolTipText), KelData(KEL_EMPTY_STRING), design);
    if (!design)
        getMapperLocalInstanceProperties(properties);
    getMapperInstanceProperties(properties, design);
}

void KelBridge::getLocalBridgeProperties(KelTable& local)
{
    if (fOVMapTable)
        local.set(objectViewMapperKey(), KelData(new KelTable(*fOVMapTable)));
}

void KelBridge::cleanUpPath()
{
    if (fObjectPath)
        fObjectPath->removeSubFieldProbes();
}

KelData KelBridge::getData()
{
    return KelData(0);
}

void KelBridge::receiveFromEditor(const KelData&)
{
}

KelObject* KelBridge::getControllerObject()
{
    return getInteractor();
}

bool KelBridge::hasHelpContextString()
{
    return fHelpContext != KEL_NIL_ATOM;
}

KelAtom KelBridge::getHelpContextString()
{
    return fHelpContext;
}

KelObjectPath* KelBridge::getPath()
{
    return fObjectPath;
}

void KelBridge::setPath(KelObjectPath& path)
{
    auto* copy = new KelBridgeObjectPath(this);
    *copy = static_cast<const KelTypedSeq&>(path);
    if (auto* bridgePath = dynamic_cast<KelBridgeObjectPath*>(&path))
        copy->setRootObject(bridgePath->getRootObject());
    delete fObjectPath;
    fObjectPath = copy;
}

// --- a dialog of an object

KelDialog* KelBridge::getMainView(KelObject* owner, KelObject* object, const KelAtom& viewName,
                                  const KelAtom& shellName, const KelString& title)
{
    if (!object)
        return nullptr;
    KelDialogArg arg(viewName != KEL_NIL_ATOM ? viewName : object->getDefaultView(kelMFCDialogType));
    // The owner travels as the user data, between its two flags.
    arg.fFirstFlag = 1;
    arg.fUserData = owner;
    arg.fSecondFlag = 0;
    arg.fParentDialog = nullptr;
    arg.fShellName = shellName;
    arg.fCaption = title;
    return object->createDialog(arg);
}

// ==== class glue: the five late-bound requests

KEL_FNOFT_H(KelInteractor)
KEL_FNOFT_V(KelInteractor, bool, (bool), 0)
KEL_FNOFT_V(KelInteractor, void, (bool), 1)
KEL_FNOFT_V(KelInteractor, void, (bool), 2)
KEL_FNOFT_V(KelInteractor, void, (bool), 3)
KEL_FNOFT_V(KelInteractor, void, (bool), 4)
KEL_FNOFT_T(KelInteractor)
KEL_FNOFT_E(KelInteractor, setEnable, kelAdapter)
KEL_FNOFT_E(KelInteractor, setShow, kelAdapter)
KEL_FNOFT_E(KelInteractor, setSelect, kelAdapter)
KEL_FNOFT_E(KelInteractor, setDisable, kelAdapter)
KEL_FNOFT_E(KelInteractor, setHide, kelAdapter)
KEL_FNOFT_ET(KelInteractor)
KEL_FNOPT_H(KelInteractor, KelObject, 5)
KEL_FNOPT_E(KelInteractor, 0)
KEL_FNOPT_E(KelInteractor, 1)
KEL_FNOPT_E(KelInteractor, 2)
KEL_FNOPT_E(KelInteractor, 3)
KEL_FNOPT_E(KelInteractor, 4)
KEL_FNOPT_T(KelInteractor)
KEL_FIOFT_H(KelInteractor)
KEL_FIOFT_T(KelInteractor)
KEL_FIOFT_ET(KelInteractor)
KEL_FIOPT_H(KelInteractor, KelObject, 0)
KEL_FIOPT_T(KelInteractor)

KEL_CTC(KelInteractor, 0, KEL_OBJECT)
KEL_CREATE(KelInteractor)
KEL_GET_MO(KelInteractor)
