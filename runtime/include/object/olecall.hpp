// Calls to members of automation objects with arguments held as values.
// Failures never throw to the caller: they are shown in a message box and
// the call answers false.
#pragma once

#include <keldata.hpp>

#include <platform/ole.hpp>

class CException;
class KelMetaObject;
class KelParameterList;

// Invokes the member; on success the result, when asked for, becomes the
// call's result value.
bool kelOleInvoke(IDispatch* object, long dispid, unsigned short flags, DISPPARAMS* params, KelData* result = nullptr);
// Calls a method with the list's arguments (passed last to first, as
// automation takes them); on success its result becomes the list's return
// value. The meta-object and index name the function; its argument types are
// not used for the conversion.
bool kelOleFunctionInvoke(IDispatch* object, long dispid, KelMetaObject* meta, long functionIndex,
                          KelParameterList& parameters);
// Shows a failure of the class library's automation calls as the calls above
// show theirs: an object's exception with its error number (its status when
// the number is 0) and its source's readable name, any other with the class
// library's text for its status.
void kelReportOleException(const CException* exception);
