// The bitmap view bound to data: the bitmap it is sent, the click that
// activates it as a hotspot, and its stored form with the binding's keys.
#include <bmphotspot.hpp>

#include "glue/viewsatomlist.hpp"

#include <shell.hpp>
#include <viewsregister.hpp>

#include <cursor.hpp>
#include <edit.hpp>
#include <kelconst.hpp>
#include <table.hpp>

namespace {

// Shows the bitmap an editor sends and, when the editor is an object or function editor, turns one
// chosen mouse click into an activation of fObjectEdit. setProperties settles which of the two
// roles the view has and sets fActivateOn. From then on mouse tests an event with
// matchesActivation and hands it to the bitmap view when it does not match. makeEditor and
// receiveFromEditor give fObjectEdit the object, field name and path it works with.
const KelAtom kObjectEditor("KelObjectEditor");
const KelAtom kFunctionEditor("KelFunctionEditor");
const KelAtom kBitmapType("KelBitmap");
const KelAtom kActivationName("Mouse Activation");
const KelAtom kWaitCursorKey("Use Wait Cursor On Execution");
// Differs from kWaitCursorKey by the lower-case "on". setProperties hands both spellings to
// propertyNameChanged, while getProperties writes the other one, so neither string may be tidied
// up.
const KelAtom kOldWaitCursorKey("Use Wait Cursor on Execution");
constexpr long kPictureClassCode = 13;
constexpr long kHotspotClassCode = 16;

// The button and whether a double click, of each activation value.
struct Activation {
    KelMouseButton button;
    bool doubleClick;
};
// Indexed directly by fActivateOn, so the order of the rows must follow the activation values: 0
// is no click, 1 and 2 are the left button, 3 and 4 the middle, 5 and 6 the right, single click
// before double.
constexpr Activation kActivations[] = {
    { kelNoButton, false },        { kelLeftButton, false },  { kelLeftButton, true },
    { kelMiddleButton, false },    { kelMiddleButton, true }, { kelRightButton, false },
    { kelRightButton, true },
};

KelObject* editedBy(KelEditor* editor)
{
    return editor ? static_cast<KelObject*>(editor->getParentObject()) : nullptr;
}

} // namespace

KelBMPView::KelBMPView()
{
    isControlView(true);
    setEditorView(true);
    fViewClassCode = kHotspotClassCode;
}

KelBMPView::KelBMPView(const KelBMPView& other)
    : KelBitmapView(other), KelBridge(other), fObjectEdit(other.fObjectEdit), fActivateOn(other.fActivateOn),
      fUseWaitCursor(other.fUseWaitCursor)
{
    setEditorView(true);
}

KelBMPView& KelBMPView::operator=(const KelBMPView& other)
{
    if (&other == this)
        return *this;
    // Constructed before the first member changes and alive until the return, so it spans the
    // base, bridge and own assignments together.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelBitmapView::operator=(other);
    KelBridge::operator=(other);
    fObjectEdit = other.fObjectEdit;
    fActivateOn = other.fActivateOn;
    fUseWaitCursor = other.fUseWaitCursor;
    return *this;
}

KelBMPView::~KelBMPView() = default;

bool KelBMPView::isHotspot() const
{
    return getEditorName() == kObjectEditor || getEditorName() == kFunctionEditor;
}

KelString KelBMPView::getPrettyName()
{
    return KelString(isHotspot() ? "Picture Hotspot" : "Picture");
}

bool KelBMPView::matchesActivation(const KelMouseInfo& info) const
{
    // Keeps the table index in range, as the value comes from stored properties and can be any
    // number. 0 and 7 both end here; 4 goes on to the middle button's double click, which needs an
    // event of kind kelMouseDoubleClick.
    if (fActivateOn <= kelActivateNone || fActivateOn > kelActivateRightDoubleClick)
        return false;
    const Activation& wanted = kActivations[fActivateOn];
    const KelMouseEventKind kind = wanted.doubleClick ? kelMouseDoubleClick : kelMouseDown;
    return info.fButton == wanted.button && info.fKind == kind;
}

bool KelBMPView::mouse(KelMouseInfo& info)
{
    if (!matchesActivation(info))
        return KelBitmapView::mouse(info);
    KelRef<KelCursor> saved;
    if (fUseWaitCursor) {
        // The current cursor has to be fetched before the wait cursor replaces it, or there would
        // be nothing to put back after the activation.
        saved = KelRef<KelCursor>(KelView::getCursor());
        KelView::setCursor(KelRef<KelCursor>(KelCursor::getResource(KEL_WAIT)));
    }
    fObjectEdit.activate(this);
    if (fUseWaitCursor)
        KelView::setCursor(saved);
    return true;
}

KelEditor* KelBMPView::makeEditor(KelSeq* accelerators, KelRef<KelObject>& object, const KelAtom& className,
                                  long index)
{
    // The bridge takes the object by non-const reference and so may set it; fObjectEdit is given
    // the object after that call. A null editor is allowed here, as editedBy turns it into a null
    // object.
    KelEditor* editor = KelBridge::makeEditor(accelerators, object, className, index);
    fObjectEdit.editedObject(object);
    fObjectEdit.init(editedBy(editor), getFieldName(), className, getPath(), false);
    return editor;
}

void KelBMPView::receiveFromEditor(const KelData& value)
{
    if (getDataType() == kBitmapType) {
        // The size is measured before fPicture changes, to be compared with the size afterwards.
        // An equal size needs a repaint, any other a new layout.
        const long oldWidth = fixedSize(true);
        const long oldHeight = fixedSize(false);
        KelBitmap* bitmap = nullptr;
        if (value.getType() == kelObjectType || value.getType() == kelBitmapType)
            bitmap = dynamic_cast<KelBitmap*>(static_cast<KelProbeObject*>(value));
        // A value that holds no KelBitmap leaves the pointer null, so sending one clears the
        // picture instead of keeping the last.
        fPicture = bitmap;
        if (fixedSize(true) == oldWidth && fixedSize(false) == oldHeight) {
            invalidateDrawable(false);
            update();
        } else {
            requestNewBounds(this, false);
        }
    }
    // Done for every data type, also when the value is no bitmap, so that fObjectEdit follows the
    // editor's present parent object.
    KelObject* edited = editedBy(getEditor());
    fObjectEdit.editedObject(edited);
    fObjectEdit.init(edited, getFieldName(), KelAtom(), getPath(), false);
}

KelTable& KelBMPView::getProperties(bool sheet)
{
    KelTable& table = KelBitmapView::getProperties(sheet);
    getBridgeProperties(table, sheet);
    if (!isHotspot()) {
        // Reading the properties also changes the view: a plain picture drops any click setting it
        // held, and the hotspot keys stay out of its table.
        fActivateOn = kelActivateNone;
        return table;
    }
    const auto activation = [](long value) {
        return KelData(KelEnum(static_cast<_KelAtomRecord*>(kActivationName), value));
    };
    table.setOrDefault(kelAtomActivateOnMouse, activation(fActivateOn), activation(kelActivateLeftClick), sheet);
    table.setOrDefault(kWaitCursorKey, KelData(fUseWaitCursor), KelData(true), sheet);
    const KelAtom argType = kelGetArgTypeEdited(KelRef<KelView>(this), getDataType(), getFieldName());
    fObjectEdit.getEditProperties(table, argType, sheet, argType == getDataType());
    return table;
}

void KelBMPView::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    KelBitmapView::setProperties(instance, local, sheet);
    setBridgeProperties(instance, local, sheet);
    // The base and bridge properties are applied first because isHotspot goes by the editor name.
    // Both branches set the class code, so a view can change role when its properties are set
    // again.
    if (!isHotspot()) {
        fViewClassCode = kPictureClassCode;
        fActivateOn = kelActivateNone;
        return;
    }
    fViewClassCode = kHotspotClassCode;
    fActivateOn = instance.getOrDefault(kelAtomActivateOnMouse, KelData(long(kelActivateLeftClick))).transformToLong();
    fUseWaitCursor = static_cast<bool>(propertyNameChanged(kOldWaitCursorKey, kWaitCursorKey, instance, KelData(true)));
    fObjectEdit.setProperties(instance, local, sheet);
}

KEL_GLUE_WITHOUT_MEMBERS(KelBMPView, KelBitmapView, KEL_VIEWS)
