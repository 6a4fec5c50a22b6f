// What the mappers that call functions of the other side's object share:
// the function they map, found from a descriptor with its init, validate
// and terminate functions and its argument field, and a function's answer
// read as a truth value.
#pragma once

#include <arglist.hpp>
#include <object.hpp>

class KelFunctionDescriptor;
class KelMetaObject;
class KelTypeElement;

struct KelMappedFunction {
    KelMetaObject* meta { nullptr };
    long function { -1 };
    long init { -1 };
    long validate { -1 };
    long terminate { -1 };
    long argumentField { -1 };
};

// The descriptor given, else that of the side that is a function element
// (the left first); the function and its companions from it. False when
// there is no descriptor (found is left as it is) or it names no class
// (found.meta becomes null).
bool kelResolveMappedFunction(KelFunctionDescriptor* descriptor, KelTypeElement* left, KelTypeElement* right,
                              KelMappedFunction& found);

// Calls the function by number; its return value read as a truth value,
// an object reference standing for its object's own value. A call the
// class glue refuses answers false.
bool kelFunctionAnswer(KelObject* owner, long index, KelParameterList& list);
