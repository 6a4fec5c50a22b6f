// Calls by index for the function binding and the function editor.
#include "functions/funccall.hpp"

#include <arglist.hpp>
#include <fielddesc.hpp>
#include <kelcoredata.hpp>
#include <keldata.hpp>
#include <metaobj.hpp>
#include <paradesc.hpp>
#include <string.hpp>
#include <typeel.hpp>

namespace kelfunctions {

// These helpers let callers work with functions and fields by index and get a plain false, null or
// nil where there is no usable target. A thrown KelString counts as a refused call, while
// exceptions of other types still reach the caller. Answers are built on the same call, and values
// that hold references are followed to the object behind them. The last helper turns a named zone
// of a view into a screen position.
bool invoke(KelObject* object, long index, KelParameterList& parameters)
{
    if (!object || index < 0)
        return false;
    try {
        return object->functionInvoke(index, parameters);
    } catch (const KelString&) {
        // Refused before anything was called: the press ends quietly.
        return false;
    }
}

bool invokeForAnswer(KelObject* object, long index, KelParameterList& parameters)
{
    if (!invoke(object, index, parameters))
        return false;
    KelData answer;
    parameters.getReturnValue(answer);
    // A null reference answers false. Otherwise the object's value is read into a separate
    // variable, so answer stays intact while the object it refers to is being read.
    if (answer.getType() == kelProbeObjectType) {
        KelProbeObject* referenced = static_cast<KelProbeObject*>(answer);
        if (!referenced)
            return false;
        KelData own;
        referenced->getKelData(own);
        answer = own;
    }
    return static_cast<bool>(answer);
}

KelObject* makeArgumentObject(const KelAtom& className, KelRef<KelObject>& holder)
{
    KelProbeObject* made = KelProbeObject::createFromName(className, nullptr);
    if (!made)
        made = KelCoreData::getcreatePseudoObject()(className);
    // Something made that is not a KelObject cannot go into holder, so it is deleted here and the
    // result is null.
    auto* object = dynamic_cast<KelObject*>(made);
    if (made && !object)
        delete made;
    holder = object;
    return object;
}

KelObject* objectInField(KelObject& parent, long index)
{
    KelData value;
    parent.getField(index, value);
    if (value.getType() != kelObjectType && value.getType() != kelProbeObjectType)
        return nullptr;
    KelProbeObject* held = static_cast<KelProbeObject*>(value);
    // An indirect object only stands for another one, so its referent is what gets tested and
    // returned.
    if (held && held->isIndirect())
        held = kelReferentOf(held);
    return dynamic_cast<KelObject*>(held);
}

KelAtom firstParameterType(KelMetaObject* meta, long index)
{
    if (!meta || index < 0)
        return KEL_NIL_ATOM;
    KelFunctionDescriptor function(meta, index);
    return function.getArgumentType(0).getType();
}

} // namespace kelfunctions

#include <view.hpp>

#include <platform/afx_wnd.hpp>
#include <platform/window.hpp>

namespace kelfunctions {

KelPoint zonePointOnScreen(KelView& view, int zonePosition)
{
    const bool known = zonePosition >= kelRectTopLeft && zonePosition <= kelRectBottomRight;
    const KelRectPos zone = known ? static_cast<KelRectPos>(zonePosition) : kelRectCenter;
    // A view with a window of its own is placed by its window's corner;
    // any other lies in the window it draws in at its bounds.
    CWnd* wnd = view.isOwnWindow() ? view.getCWnd() : nullptr;
    HWND own = wnd ? wnd->GetSafeHwnd() : nullptr;
    const KelRect& bounds = view.getBounds();
    // With bounds (20, 30, 120, 80), a view with its own window uses (0, 0, 100, 50), centre (50,
    // 25); any other keeps its bounds, centre (70, 55). Without a window the point is returned
    // unconverted.
    const KelRect area = own ? KelRect(0, 0, bounds.width(), bounds.height()) : bounds;
    const KelPoint point = area[zone];
    POINT screen { static_cast<LONG>(point.x), static_cast<LONG>(point.y) };
    if (HWND window = own ? own : view.getHWND())
        ClientToScreen(window, &screen);
    return KelPoint(screen);
}

} // namespace kelfunctions
