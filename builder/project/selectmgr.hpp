// The builder's one selection manager, KelProjElSelectMgr: it knows what
// the developer selected last (a project element, one or more views of the
// dialog being laid out) and is the table object the property sheet edits.
// Every selection moves the builder's state along (the delete and inspect
// tools, the frame's view and class flags, the sheet's table and title, the
// current object path); every edit in the sheet comes back here and goes to
// what is selected, after which the sheet is rebuilt from it.
//
// The manager owns every table it shows: a table is freed when the next one
// replaces it and when the manager goes.
#pragma once

#include "project/projel.hpp"

#include <colorobj.hpp>
#include <hookslot.hpp>
#include <objpath.hpp>

class KelMapperEl;
class KelMetaObject;
class KelView;
class KelShell;

// The project class that shows the dialog a view belongs to: the class its
// shell's top view names; null for a class the project does not know.
KelProjectElement* kelDialogClassElement(KelView& view);

class KelProjElSelectMgr : public KelTableObject {
public:
    enum SelectionType : int {
        kelNothingSelected = 0,
        kelProjElSelected = 1,
        kelViewSelected = 2,
        kelMapperSelected = 3,
        kelWireSelected = 4,
        kelTabItemSelected = 5,
    };

    KelProjElSelectMgr();
    // The table object's part and the class list; no probes.
    KelProjElSelectMgr(const KelProjElSelectMgr& other);
    ~KelProjElSelectMgr() override;
    KelProjElSelectMgr& operator=(const KelProjElSelectMgr& other);

    KEL_GET_SDO(KelProjElSelectMgr)
    KEL_SET_EQUALTO(KelProjElSelectMgr)

    // --- selection
    // `path` non-null: the selection came from a project tree, whose
    // current path (KelPathContext::fCurrentPath) is read.
    void setSelect(KelProjectElement* element, KelObjectDataArray* path);
    // A mapper of a connection: edited as an element is, under the plain
    // title. Defined with the connection elements' glue (frame/bldtools).
    void setSelect(KelMapperEl* mapper);
    // The view, with the others selected beside it in the layout.
    void setSelect(KelView* view);
    // A wire of connection mode: nothing to edit, but the Delete key and
    // tool act on it.
    void setWireSelect();
    void removeAllSelect();
    void addSelect(KelProjectElement* element);
    void addSelect(KelView* view);
    void removeSelect(KelProjectElement* element);
    void removeSelect(KelView* view);

    // --- queries
    KelProjectElement* getSelect() const { return fProjEl; }
    KelView* getSelectedView() const { return fSelectedView; }
    KelRef<KelProjectElement> getSelectCanidate() const { return fSelectCandidate; }
    KelTypedSeq* getClassList() { return &fClassList; }
    KelObjectPath& getCurrentPath() { return fObjectPath; }
    SelectionType selectionType() const { return fSelectionType; }
    // Whether what is selected may not be edited.
    bool isReadOnly() const { return fReadOnly; }
    bool selectionIsProjectEl() const
    {
        return fSelectionType == kelProjElSelected || fSelectionType == kelMapperSelected;
    }

    // --- the property sheet's side
    // Takes the table over (null empties the sheet); the one shown before
    // is freed.
    void setTable(KelTable* table) override;
    // The tables shown are the manager's: a property list showing them
    // leaves their deleting to it.
    bool keepsItsTables() const override { return true; }
    bool propertyChanged(const KelAtom& key, KelData& value) override;
    bool propertyChanged(KelTypedSeq& path, KelData& topValue, const KelAtom& key, KelData& value) override;
    KelRef<KelPropertyObject> getBitmapPropertyObject() override;
    KelRef<KelPropertyObject> getResourceSeqPropertyObject() override;
    KelRef<KelPropertyObject> getIconPropertyObject() override;
    KelRef<KelPropertyObject> getCursorPropertyObject() override;
    KelRef<KelPropertyObject> getFontPropertyObject() override;

    // A view whose title is "KEL Tree Selection" took the focus: the
    // element selected before is the selection again.
    void viewFocusChanged(KelRef<KelView>& view);

    // --- published
    KelRef<KelProjectElement> fProjEl;

    // While false, selections and edits leave the sheet's table and title
    // alone; cleared when the builder is about to exit.
    static bool fChangePropertySheet;

    // What the class and connection elements know, which sit above the
    // project model and fill these when the library loads: the class a
    // member belongs to, a field's type name, and the name under which a
    // connection is edited. The defaults know nothing.
    static KelHookSlot<KelProjectElement* (*)(KelProjectElement& member)> fMemberParentFunc;
    static KelHookSlot<KelAtom (*)(KelProjectElement& field)> fFieldTypeNameFunc;
    static KelHookSlot<KelString (*)(KelProjectElement& connection)> fConnectionEditingNameFunc;
    // A class element's meta-object; the default looks the class's name
    // up in the registry.
    static KelHookSlot<KelMetaObject* (*)(KelProjectElement& cls)> fClassMetaObjectFunc;
    // The element a node of a project tree stands for; the default takes
    // a node that is itself an element.
    static KelHookSlot<KelProjectElement* (*)(KelObject* node)> fNodeElementFunc;
    // Tells the front tab of the project window what is selected, so that
    // it selects it again when it comes back to front; the tabs fill it.
    static KelHookSlot<void (*)(KelProjectElement* element)> fProjectViewSelectFunc;
    // The resource picker of a value type (bitmap, icon, cursor, font,
    // resource sequence); the window layer fills it. The default makes none.
    static KelHookSlot<KelRef<KelPropertyObject> (*)(KelType type)> fPickerFunc;
    // Told of every manager the moment it is made, so that a tool made
    // before the project can still follow its selection; the window layer
    // fills it. The default tells no one.
    static KelHookSlot<void (*)(KelProjElSelectMgr& made)> fManagerMadeFunc;

protected:
    void dialogSelectionChanged(KelSignal& signal);
    void controlSuperSelected();
    void viewRectChanged();
    void shellActivationChanged(KelShell* shell);
    void fillClassList(KelObjectDataArray& array);
    void setDialogDirty();
    // setSelect of a mapper, reached as the element it is.
    void selectMapper(KelProjectElement* mapper);

private:
    void attachProbes();
    void detachProbes();
    void selectionProbe(KelProbeObject*);
    void superSelectProbe(KelProbeObject*);
    void rectProbe(KelProbeObject*);
    void shellProbe(KelProbeObject*);
    void setSheetTitle(const KelString& title);
    KelString elementTitle(KelProjectElement& element, const KelString& owner);
    KelString viewTitle(KelView& view);
    void emptyViewTables();
    KelTable* viewTableAt(long index);
    void forget(KelView* view);
    static void viewGoing(KelView* view);

    KelTypedSeq fClassList { kelAtomType, 8, true };
    SelectionType fSelectionType { kelNothingSelected };
    // Not owned: forgotten when the view goes.
    KelView* fSelectedView { nullptr };
    KelTypedSeq fViewTables { kelTableType, 8, true };
    KelObjectPath fObjectPath { KelObjectPath::kelFieldPath };
    KelProjectElement* fSelectCandidate { nullptr };
    bool fReadOnly { false };
    KelTable* fShownTable { nullptr };
    bool fProbesAttached { false };
};
