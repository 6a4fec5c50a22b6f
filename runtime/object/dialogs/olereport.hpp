// How the automation calls show a failure, for the library's other callers
// of automation objects (which get the class library's exceptions).
#pragma once

class CException;

// An object's exception (COleDispatchException) is titled with its error
// number, or its status when the number is 0, and its source's readable
// name; any other failure shows the class library's text for its status.
void kelReportOleException(const CException* exception);
