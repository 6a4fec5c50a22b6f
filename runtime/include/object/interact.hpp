// The object side of views. KelInteractor is what every view, control and
// menu entry is to the object layer: a title, a name, a parent, an
// environment index and the interaction states (enabled, shown, selected and
// two more), with the requests that decide them. KelBridge is the mixin of a
// view that shows one member of an object: it describes the binding (which
// member, of which type, edited by which editor class, along which object
// path), makes and starts the editor, and carries values between the view
// and the editor without letting the view's own edit come back to it.
// KelBridgeObjectPath is a bridge's path, which rebinds the editor when a
// reference along it is re-pointed; KelEditorArgs is what an editor is
// started with. The views library derives its views from these classes.
#pragma once

#include <atom.hpp>
#include <dialog.hpp>
#include <kelref.hpp>
#include <metaobj.hpp>
#include <object.hpp>
#include <propobj.hpp>
#include <string.hpp>
#include <typeel.hpp>

class KelBridge;
class KelDialog;
class KelEditor;
class KelInteractor;
class KelSeq;
class KelTable;
class KelTypedSeq;

// Which way an accelerator key travels: from a shell down to its views, or
// from a view up to its shell.
enum KelAccDirection : int {
    kelAccDown = 0,
    kelAccUp = 1,
};

class KelInteractor : public KelObject {
public:
    using TraverseFunction = void (*)(KelInteractor* interactor, void* data);

    KelInteractor();
    // The title, the interaction flags, the name and the environment index;
    // not the parent.
    KelInteractor(const KelInteractor& other);
    ~KelInteractor() override;
    // As the copy, under a compressor on the interactor.
    KelInteractor& operator=(const KelInteractor& other);

    KEL_GET_SDO(KelInteractor)
    KEL_SET_EQUALTO(KelInteractor)

    using KelObject::setProperties;
    // A new table: the name, the view type and the environment index (not
    // in design), and the caption.
    KelTable& getProperties(bool design) override;

    // --- the interactor's operations, in this order
    // Nothing here; shells order their views (every view is an
    // interactor, so the view is passed as one).
    virtual void reorderTabOrder(KelInteractor* view, short order);
    // The shell's list of interactors with accelerators; null here.
    virtual KelSeq* getAccTable();
    virtual void clearMapTable();
    virtual bool isEmbeddedView(bool deep);
    // Null here; a view that is a bridge answers its bridge part.
    virtual KelBridge* getBridge();
    virtual KelInteractor* getParent();
    // Null here.
    virtual KelInteractor* getParentShell(bool topLevel);
    virtual void setParent(KelInteractor* parent);
    // The parent's, or null without a parent.
    virtual KelDialog* getDialogPtr();
    // Sets the state and answers the state that results.
    virtual bool state(KelInteractorState which, bool on);
    // Enabled, shown, the second enable's request or selected; false for
    // any other state.
    virtual bool state(KelInteractorState which);
    // Calls the function with this interactor unless only editor views are
    // asked for and this is none; containers recurse.
    virtual void traverse(TraverseFunction function, void* data, bool editorViewsOnly);
    // Not in design: the name ("Interactor Name") and the environment index
    // ("Environment Index"). Always: the title from "Caption", else "Title".
    virtual void setProperties(KelTable& properties, KelTable& local, bool design);
    // A new table that the caller owns, filled by the bridge.
    virtual KelTable* localProperties();
    virtual void setTitle(const KelString& title);
    virtual void unmapParent(KelTypedSeq* tabList);
    // The bridge's tab order; -1 without a bridge.
    virtual short getTabbingOrder();
    virtual void setTabbingOrder(short order);
    // A bridge with a parent.
    virtual bool canBeTabTarget();
    // True here.
    virtual bool handleAccelerator(KelAccSymbol& symbol, KelAccDirection direction);

    // --- the late-bound requests that condition mappers call by name
    bool setEnable(bool enableState);
    void setShow(bool showState);
    void setSelect(bool selectState);
    void setDisable(bool disableState);
    void setHide(bool hideState);
    // The edited object is there (true) or null (false). Answers false and
    // changes nothing else while disabled by request; else the enabled
    // state that results.
    bool setNullDisable(bool nonNull);

    bool isEditorView() const { return fEditorView; }
    bool isBridge() const { return fEditorView; }
    void setEditorView(bool on) { fEditorView = on; }
    // 1 for a menu interactor, 0 for a view.
    KelInteractorType getInteractorType() const { return fMenu ? kelMenuInteractorType : kelViewInteractorType; }
    bool isHiddenByRequest() const { return fHiddenByRequest; }
    bool isDisabledByRequest() const { return fDisabledByRequest; }
    bool isNullDisabled() const { return fNullDisabled; }
    // Whether the second enable counts now (enabled and requested).
    bool subEnableEffective() const { return fSubEnableEffective; }

    // The tab list gets this interactor when it is an editor view or a tab
    // target; the environment table gets it at its environment index.
    void mapParent(KelTypedSeq* tabList, KelTypedSeq* environment);

    const KelAtom& getInteractorName() const { return fInteractorName; }
    void setInteractorName(const KelAtom& name) { fInteractorName = name; }
    long getEnvIndex() const { return fEnvIndex; }
    void setEnvIndex(long index) { fEnvIndex = index; }
    const KelString& getTitle() const { return fTitle; }

    // --- views made by name
    static KelRef<KelInteractor> createComponent(const KelAtom& className, const KelAtom& viewName, KelSeq* unused);
    // Null references: containers and decorations come with the views.
    static KelRef<KelInteractor> createContainerView(const KelAtom& name);
    static KelRef<KelInteractor> createDecorationView(const KelAtom& name);
    // The class's default view, else "KelObject Editor"; one shared answer,
    // overwritten by the next call.
    static KelAtom& lookUpDefaultComponent(const KelAtom& className, KelInteractorType interactorType,
                                           KelDialogType dialogType);

    static const KelAtom& getCurrentType() { return fCurrentType; }
    static void setCurrentType(const KelAtom& type) { fCurrentType = type; }
    static const KelAtom& getCurrentView() { return fCurrentView; }
    static void setCurrentView(const KelAtom& view) { fCurrentView = view; }

protected:
    // Subclasses that are menu entries set it.
    void setMenuInteractor(bool on) { fMenu = on; }

private:
    void copyInteractor(const KelInteractor& other);

    KelString fTitle;
    bool fShown { false };
    bool fHiddenByRequest { false };
    bool fEnabled { true };
    bool fDisabledByRequest { false };
    bool fNullDisabled { false };
    bool fSubEnableRequest { true };
    bool fSubEnableEffective { true };
    bool fSelected { false };
    bool fEditorView { false };
    bool fMenu { false };
    KelAtom fInteractorName;
    KelRef<KelInteractor> fParent;
    long fEnvIndex { -1 };

    static KelAtom fCurrentType;
    static KelAtom fCurrentView;
};

// A bridge's object path: resolved from its root object, it watches the
// references on the way, and when one of them is re-pointed it has the
// bridge's editor rebind from the same root.
class KelBridgeObjectPath : public KelProbedObjectPath {
public:
    explicit KelBridgeObjectPath(KelBridge* bridge = nullptr);
    // The links; the root and the bridge as they are.
    KelBridgeObjectPath(const KelBridgeObjectPath& other);
    KelBridgeObjectPath& operator=(const KelTypedSeq& links);
    // Takes its probes off.
    ~KelBridgeObjectPath() override;

    const KelAtom& getClassName() const override;
    void subMemberChanged(KelProbeObject* reference) override;

    KelBridge* getBridge() const { return fBridge; }
    void setBridge(KelBridge* bridge) { fBridge = bridge; }
    // Not counted: the bridge's view is attached to it and lets it go first.
    KelObject* getRootObject() const { return fRootObject; }
    void setRootObject(KelObject* root) { fRootObject = root; }

private:
    KelBridge* fBridge;
    KelObject* fRootObject { nullptr };
};

// What a bridge starts its editor with.
struct KelEditorArgs {
    KelBridge* bridge { nullptr };
    // The object whose member is edited (an array, for an element).
    KelRef<KelObject> parentObj;
    KelAtom fieldName;
    KelAtom dataType;
    // The class of the parent object.
    KelAtom className;
    // An element index when an array element is edited, else negative.
    long index { -1 };
    KelTable* mapTable { nullptr };
    KelTable* instanceTable { nullptr };
};

class KelBridge {
public:
    KelBridge() = default;
    // The settings, both table pointers and a copy of the path; no editor.
    KelBridge(const KelBridge& other);
    // The same, after an owned editor and the old path are gone.
    KelBridge& operator=(const KelBridge& other);

    // --- the bridge's operations, in this order
    // Deletes an owned editor and the path; an editor it does not own is
    // left without a view.
    virtual ~KelBridge();
    // Every view overrides it to answer itself; null here.
    virtual KelInteractor* getInteractor();
    virtual void setBridgeProperties(KelTable& properties, KelTable& local, bool design);
    virtual void getBridgeProperties(KelTable& properties, bool design);
    // A copy of the object-view map table under "KelObjectViewMapper".
    virtual void getLocalBridgeProperties(KelTable& local);
    // Registers the accelerator, resolves the parent object along the path,
    // makes the editor by name unless there is one, and starts it; null
    // when the bridge edits nothing or no editor could be made.
    virtual KelEditor* makeEditor(KelSeq* accelerators, KelRef<KelObject>& object, const KelAtom& className,
                                  long index);
    // Takes the accelerator out of the shell's list and ends the editing;
    // the editor stays.
    virtual void stopEditing();
    virtual void cleanUpPath();
    // The value the user set: the integer 0 here.
    virtual KelData getData();
    // Shows a value: nothing here.
    virtual void receiveFromEditor(const KelData& value);
    // Hands the user's value to the editor. Without echo the view does not
    // hear the value again; a call made while one is under way is dropped.
    virtual void sendToEditor(const KelData& value, bool echo);
    virtual void stateChanged(KelInteractorState which, bool on);
    virtual KelObject* getControllerObject();
    virtual bool hasHelpContextString();
    virtual KelAtom getHelpContextString();

    KelObjectPath* getPath();
    // A new path copied from the given one replaces the current path.
    void setPath(KelObjectPath& path);
    const KelString& getPromptHelp() const { return fHelpPrompt; }
    KelTable* getOVMapTable() const { return fOVMapTable; }
    void clearBridgeMapTable() { fOVMapTable = nullptr; }
    long getEnvObjectId() const { return fEnvObjectId; }
    void setEnvObjectId(long id) { fEnvObjectId = static_cast<short>(id); }

    // --- the built-in object-view-mapper editor
    void instantiateMapper();
    void getMapperLocalInstanceProperties(KelTable& table);
    void getMapperInstanceProperties(KelTable& table, bool design);
    void setMapperInstanceProperties(KelTable& table, KelTable& other, bool design);

    // Shows the object's view (its default one for a nil name) in a dialog
    // owned by `owner`.
    KelDialog* getMainView(KelObject* owner, KelObject* object, const KelAtom& viewName, const KelAtom& shellName,
                           const KelString& title);

    // --- the binding's description
    const KelAtom& getDataType() const { return fDataType; }
    void setDataType(const KelAtom& type) { fDataType = type; }
    const KelAtom& getFieldName() const { return fFieldName; }
    void setFieldName(const KelAtom& name) { fFieldName = name; }
    const KelAtom& getEditorName() const { return fEditorName; }
    void setEditorName(const KelAtom& name) { fEditorName = name; }
    const KelAtom& getEffectiveTypeName() const { return fEffectiveTypeName; }
    void setEffectiveTypeName(const KelAtom& type) { fEffectiveTypeName = type; }
    const KelString& getToolTipText() const { return fToolTipText; }
    void setToolTipText(const KelString& text) { fToolTipText = text; }
    const KelAccSymbol& getAccelerator() const { return fAccelerator; }
    void setAccelerator(const KelAccSymbol& symbol) { fAccelerator = symbol; }
    short getTabOrder() const { return fTabOrder; }
    void setTabOrder(short order) { fTabOrder = order; }

    KelEditor* getEditor() const { return fEditor; }
    // The editor clears it as it goes.
    void setEditor(KelEditor* editor) { fEditor = editor; }
    bool ownsEditor() const { return fOwnsEditor; }
    // While the bridge hands a value to its editor.
    bool isSending() const { return fSending; }
    // An editor that corrected the value it was handed lets the correction
    // reach the view.
    void clearSending() { fSending = false; }

private:
    void copyBridge(const KelBridge& other);
    void deleteOwnedEditor();
    bool editsThroughMapper() const;

    short fTabOrder { -1 };
    KelEditor* fEditor { nullptr };
    KelAtom fDataType;
    KelAtom fFieldName;
    KelAtom fEditorName;
    KelAtom fHelpContext;
    KelString fToolTipText;
    KelAtom fEffectiveTypeName;
    KelString fHelpPrompt;
    KelAccSymbol fAccelerator;
    bool fSending { false };
    KelTable* fOVMapTable { nullptr };
    KelTable* fMapperInstanceTable { nullptr };
    KelBridgeObjectPath* fObjectPath { nullptr };
    bool fOwnsEditor { false };
    short fEnvObjectId { -1 };
};
