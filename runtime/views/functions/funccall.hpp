// What the function binding and the function editor share: calling a
// member function by index without letting a refused call escape into a
// press, reading a companion function's answer, and making the argument
// object a dialog fills in.
#pragma once

#include <atom.hpp>
#include <color.hpp>
#include <kelref.hpp>
#include <object.hpp>

class KelMetaObject;
class KelParameterList;

namespace kelfunctions {

// False, and nothing called, for a negative index, no object or a call the
// adapter refuses.
bool invoke(KelObject* object, long index, KelParameterList& parameters);
// The call's result read as bool; a returned reference to an object is read
// through that object's own value. A call that was not made answers false.
bool invokeForAnswer(KelObject* object, long index, KelParameterList& parameters);
// A new object of the named class, else one from the core's pseudo-object
// factory; `holder` keeps it. Null when neither can make one.
KelObject* makeArgumentObject(const KelAtom& className, KelRef<KelObject>& holder);
// The object a field of `parent` holds, through a reference to the object
// it refers to; null for a field that holds no object.
KelObject* objectInField(KelObject& parent, long index);
// The type name of the first parameter of the function at `index`; nil
// without a meta-object or such a function.
KelAtom firstParameterType(KelMetaObject* meta, long index);

} // namespace kelfunctions

class KelView;

namespace kelfunctions {

// The point of the view's bounds that a zone position names (0 the top left
// corner to 8 the bottom right, 4 the centre; another number the centre), in
// screen coordinates.
KelPoint zonePointOnScreen(KelView& view, int zonePosition);

} // namespace kelfunctions
