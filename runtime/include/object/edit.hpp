// KelEditor, the object side of one binding between a view and a member of
// an object. Its bridge makes it by class name and starts it; the editor then
// finds the member through the parent's meta-object (a field, or a setter
// with its getter), keeps a probe on it, sends every new value to the view
// and writes every value the view sends back, into the field or through the
// setter. Up to three condition mappers taken from the member's properties
// ("KEL Conditions", "Disable When", "Hide When") drive the view's states
// from the object's data. A null parent disables the view until an object
// comes. The views library derives its editors from this class.
#pragma once

#include <interact.hpp>
#include <keldata.hpp>
#include <kelref.hpp>
#include <object.hpp>

#include <memory>

class KelFunctionDescriptor;
class KelMetaObject;
class KelObjectViewMapper;
class KelTable;

class KelEditor : public KelObject {
public:
    KelEditor();
    // The object part; every other member as a new editor starts.
    KelEditor(const KelEditor& other);
    // Takes its probes off while they are in, deletes the condition
    // mappers and leaves its view without an editor.
    ~KelEditor() override;
    // The object part only, under a compressor on the editor.
    KelEditor& operator=(const KelEditor& other);

    KEL_GET_SDO(KelEditor)
    KEL_SET_EQUALTO(KelEditor)

    // --- the editor's operations, in this order
    virtual void computeEnable();
    virtual void computeShow();
    // A value from the view: through the setter, else into the field.
    virtual void receiveFromInteractor(KelData& value);
    // The integer 0 here.
    virtual KelData getData();
    // To the view, unless the view itself is sending.
    virtual void sendToInteractor(const KelData& value);
    virtual void startEditing(KelEditorArgs& args);
    // Confirms what was not confirmed or cancelled, cleans the view's path
    // up, takes the probes off and lets the parent go.
    virtual void endEditing();
    // Rebinds: with rebind, from the object along the view's path; without,
    // re-reads the value the object now holds, probes untouched.
    virtual void switchObject(KelProbeObject* object, bool rebind);
    virtual void switchIndex(long index);
    virtual void confirm();
    virtual void cancel();
    // Forwards an enable, show or second-enable request that changed to
    // the view's interactor.
    virtual bool state(KelInteractorState which, bool on);
    virtual void interactorStateChanged(KelInteractorState which, bool on);
    // The property list that describes the edited member.
    virtual KelTable* typeDescriptor();
    // Makes the condition mappers the table describes.
    virtual void updateFromTypeDescriptor(KelTable* table);
    virtual void restoreInitialValue();
    // Writes the view's value as if the view had sent it.
    virtual void storeCurrentValue();
    // Reads the edited value from the parent.
    virtual void lookupObj();
    // The condition mappers, and with the flag the value probe.
    virtual void insertProbe(bool withValueProbe);
    virtual void removeProbe(bool withValueProbe);
    virtual void initGetSetPair(KelEditorArgs& args, KelFunctionDescriptor* getter, KelFunctionDescriptor* setter);

    // The probe callback of the edited member.
    void editedValueChanged(KelProbeObject* changed);
    // The view is going: the probes come off and the view is forgotten.
    void viewGone(KelBridge* view);

    const KelData& getEditedValue() const { return fEditedValue; }
    void setEditedValue(const KelData& value) { fEditedValue = value; }
    KelRef<KelObject>& getParentObject() { return parentObj; }
    KelMetaObject* getMetaObject() const { return fMetaObject; }
    // The view's field name; nil without a view.
    KelAtom getFieldName() const;

    KelBridge* getView() const { return view; }
    long getFieldIndex() const { return fieldIndex; }
    long getElementIndex() const { return fElementIndex; }
    bool hasGetter() const { return fHasGetter; }
    bool hasSetter() const { return fHasSetter; }
    bool isDone() const { return fDone; }
    bool getProbesInserted() const { return fProbesInserted; }
    bool getFieldInline() const { return fFieldInline; }
    // Set by an embedding view on a child editor of another object's
    // member: a container editor's switches leave that child's object.
    bool hasOwnObject() const { return fOwnObject; }
    void setOwnObject(bool on) { fOwnObject = on; }
    KelObjectViewMapper* getConditionsMapper() const { return fConditions.get(); }
    KelObjectViewMapper* getDisableWhenMapper() const { return fDisableWhen.get(); }
    KelObjectViewMapper* getHideWhenMapper() const { return fHideWhen.get(); }

protected:
    // Probe registrations and removals run as the probe client: the flag is
    // set while the scope lives and given back its earlier value after.
    class ProbeClientScope {
    public:
        ProbeClientScope();
        ~ProbeClientScope();
        ProbeClientScope(const ProbeClientScope&) = delete;
        ProbeClientScope& operator=(const ProbeClientScope&) = delete;

    private:
        bool fWasActive;
    };

    void editorEnableChanged() { computeEnable(); }
    void editorShowChanged() { computeShow(); }
    // The argument says the object is there.
    void setNullStateEnable(bool nonNull);
    // The getter's value, an object reference replaced by its object's
    // value.
    KelData readThroughGetter();
    // The view's interactor; null without a view.
    KelInteractor* viewInteractor() const;

    KelRef<KelObject> parentObj;
    bool fShowRequest { true };
    bool fEnableRequest { true };
    bool fSubEnableRequest { true };
    bool fProbingAllowed { true };
    bool fHasObject { false };
    bool fDone { false };
    bool fProbesInserted { false };
    bool fFieldInline { true };
    bool fNullDisabled { false };
    bool fOwnObject { false };
    std::unique_ptr<KelObjectViewMapper> fConditions;
    std::unique_ptr<KelObjectViewMapper> fDisableWhen;
    std::unique_ptr<KelObjectViewMapper> fHideWhen;
    KelMetaObject* fMetaObject { nullptr };
    KelBridge* view { nullptr };
    long fProbeID { -1 };
    KelData fEditedValue;
    long fieldIndex { -1 };
    long fElementIndex { -1 };
    long fGetterIndex { -1 };
    long fSetterIndex { -1 };
    bool fHasSetter { false };
    bool fHasGetter { false };

private:
    // The object a condition mapper connects the view with.
    KelProbeObject* conditionObject();

    // What the conditions and the value probe were put on, held until they
    // come off: the edited value may let its object go meanwhile.
    KelRef<KelProbeObject> fConditionHolder;
    KelInteractor* fConditionInteractor { nullptr };
    KelRef<KelProbeObject> fProbeHolder;
};
