// What a class contributes to code generation: the headers its generated
// header includes, the framework modules its types link against, and what
// it records once it was generated.
#include "classes/classel.hpp"

#include "classes/memberel.hpp"

#include <filepath.hpp>
#include <metaobj.hpp>

#include <cstring>

namespace {

// Modules the generated project never lists: the builder's own, its
// plug-ins' and the framework's libraries.
constexpr const char* kUnlistedModules[] = {
    "KEL_BUILDER", "KEL_CORBA", "KEL_VIRARAV", "KEL_EXPERSOFT", "JAVABLD",
    "KEL_VISIGENIC", "KEL_CORE", "KEL_OBJECT", "KEL_ODBC", "KEL_VIEWS",
};

// The match is exact and case-sensitive, so "KEL_CORE" is left out while "Kel_Core" would still be
// listed. strcmp needs a real string, which is why addModuleOf tests for null first.
bool unlisted(const char* module)
{
    for (const char* name : kUnlistedModules)
        if (std::strcmp(module, name) == 0)
            return true;
    return false;
}

// The table serves as a set: the key carries the information and the 0 is only a placeholder. An
// existing entry is left as it is, so callers may enter the same header or module repeatedly.
void enter(KelTable& table, const KelAtom& key)
{
    if (!table.entryExists(key))
        table.set(key, KelData(0));
}

KelString baseNameOf(const KelString& file)
{
    return KelFilePath(file).getBaseName();
}

// A class whose table names no header (the framework's own classes) is
// reached through the precompiled header's stdincl.hpp: no include of its
// own, which would read `#include <.hpp>`.
void enterHeaderOf(KelTable& table, const KelString& file)
{
    const KelString base = baseNameOf(file);
    if (!base.isEmpty())
        enter(table, KelAtom(static_cast<const char*>(base)));
}

} // namespace

// The flag reaches only the members, which use it to choose between by-value types and pointers or
// arrays. The headers of the superclass and the template base are entered for either value of the
// flag.
void KelClassEl::getIncludeFiles(KelTable& includes, bool flag)
{
    for (long i = 0; i < fFields.length(); ++i)
        if (KelFieldEl* field = fFields[i])
            field->getIncludeFiles(includes, flag);
    for (long i = 0; i < fFunctions.length(); ++i)
        if (KelFunctionEl* function = fFunctions[i])
            function->getIncludeFiles(includes, flag);

    if (fSuperClass != KelAtom("KelObject") && fSuperClass != KelAtom("KelProbeObject") && !isEnumeration()) {
        KelRef<KelClassEl> super = getSuperClassEl();
        // Two classes can share one header; entering it here would make that header include
        // itself.
        if (super && super->headerFile() != headerFile())
            enterHeaderOf(includes, super->headerFile());
    }
    if (isTemplateClass()) {
        KelClassEl* base = getBaseTemplateClassEl();
        if (base && base->headerFile() != headerFile())
            enterHeaderOf(includes, base->headerFile());
    }
}

// Resolves a type name to the module that has to be linked. Unknown types, types of the project
// itself and unlisted modules add nothing.
void KelClassEl::addModuleOf(const KelAtom& typeName, KelTable& modules)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(typeName, true);
    // For a type with an element type, such as an array, the element's module counts. Only one
    // level is unwrapped, and this second lookup can also give null, so the test below covers
    // both.
    if (meta && meta->getElementType() != KelAtom())
        meta = KelMetaObject::getMetaObject(meta->getElementType(), true);
    if (!meta || meta->isProjectMO())
        return;
    const char* module = meta->moduleName();
    if (!module || unlisted(module))
        return;
    enter(modules, KelAtom(module));
}

void KelClassEl::getModuleDependencies(KelTable& modules)
{
    addModuleOf(fSuperClass, modules);
    for (long i = 0; i < fFields.length(); ++i)
        if (KelFieldEl* field = fFields[i])
            addModuleOf(field->fieldTypeName(), modules);
    for (long i = 0; i < fFunctions.length(); ++i) {
        KelFunctionEl* function = fFunctions[i];
        if (!function)
            continue;
        addModuleOf(function->returnType().getType(), modules);
        for (long p = 0; p < function->getParameterCount(); ++p)
            if (KelParameterDescriptor* parameter = function->getParameter(p))
                addModuleOf(parameter->getType(), modules);
    }
}

void KelClassEl::generatedSuccessfully()
{
    KelProjectElement::generatedSuccessfully();
    // The casts bring three differently typed arrays to their common base, so that one loop can
    // pass the notice on to fields, functions and connections.
    for (KelObjectDataArray* members : { static_cast<KelObjectDataArray*>(&fFields),
                                         static_cast<KelObjectDataArray*>(&fFunctions),
                                         static_cast<KelObjectDataArray*>(&fConnections) })
        for (long i = 0; i < members->length(); ++i)
            if (KelProjectElement* member = elementAt(*members, i))
                member->generatedSuccessfully();
    fLastHPPGenerated = fHeaderFile;
    fLastCPPGenerated = fImplementationFile;
    fLastClassGenerated = KelString(elementName().str());
}

// Each use of a type belongs to one of two passes. By-value uses are entered when header is true,
// since C++ needs the complete type there; pointers and arrays are entered when it is false. A
// pointer field, for example, gives byValue false and is skipped in the header pass.
void KelMemberEl::addTypeInclude(KelTable& files, bool header, KelMetaObject* type, bool pointer, bool array) const
{
    if (!type || type->className() == KelAtom("KelObject"))
        return;
    const bool byValue = !pointer && !array;
    if (header != byValue)
        return;
    const KelString file = baseNameOf(KelString(type->getHeaderFile()));
    if (file.isEmpty())
        return;
    // Base names are compared here, so a member whose type lives in its own class's header adds no
    // include. Without a parent the test is skipped.
    if (fParent && file == baseNameOf(fParent->headerFile()))
        return;
    enter(files, KelAtom(static_cast<const char*>(file)));
}

void KelFieldEl::getIncludeFiles(KelTable& files, bool header)
{
    // An enumeration tag is stored as a field but has no type whose header could be needed.
    if (fieldIsEnumTag())
        return;
    addTypeInclude(files, header, KelMetaObject::getMetaObject(arrayElementTypeName(), false), fieldIsPointer(),
                   fieldIsArray());
}

void KelFunctionEl::getIncludeFiles(KelTable& files, bool header)
{
    // Applies the field rule to a return type or parameter. The header entered is the element
    // type's, so an unknown type gives a null element, which addTypeInclude ignores.
    auto typeInclude = [&](const KelParameterDescriptor& type) {
        KelMetaObject* meta = KelMetaObject::getMetaObject(type.getType(), false);
        KelMetaObject* element = meta ? KelMetaObject::getMetaObject(meta->getElementType(), false) : nullptr;
        const KelAtom name = meta ? meta->className() : KelAtom();
        const bool array = meta && element != meta &&
                           (name == KelAtom("KelObjectDataArray") || name == KelAtom("KelBaseArray"));
        // An array passed by value still counts as an array, so its element's header is entered in
        // the pass where header is false.
        addTypeInclude(files, header, element, type.getIndirection() != kelByValue, array);
    };
    typeInclude(returnType());
    for (long i = 0; i < getParameterCount(); ++i)
        if (KelParameterDescriptor* parameter = getParameter(i))
            typeInclude(*parameter);
}
