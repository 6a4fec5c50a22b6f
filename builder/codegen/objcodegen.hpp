// KelObjectCodeGenAdp: the C++ generator. Its generate fixes the order in
// which a project's runtime table, message tables, sources, precompiled
// header and DLL entry file are written; the writers themselves are its
// virtual operations, so a derived generator can change any one of them.
// While it walks the project it keeps the class, field and function it is
// writing, for the writers and for vendor generators that ask.
#pragma once

#include "codegen/codegenadp.hpp"

#include <iosfwd>
#include <vector>

class KelClassEl;
class KelDepends;
class KelFileEl;
class KelFieldEl;
class KelFunctionEl;
class KelHPPEl;
class KelCPPEl;
class KelTable;
class KelSignatureDescriptor;

class KelObjectCodeGenAdp : public KelCodeGenAdp {
public:
    // Where a function's implementation goes.
    enum GenArea {
        kelGenInVendorBinding = 0,
        kelGenInClassSource = 1,
    };
    // The place a field's text is asked for.
    enum InitializerLocation {
        kelDefaultCtorInitializer = 0,
        kelCopyCtorInitializer = 1,
        kelOperatorEqBody = 2,
        kelStaticFieldDefinition = 3,
    };

    KelObjectCodeGenAdp();
    explicit KelObjectCodeGenAdp(const KelAtom& name);
    KelObjectCodeGenAdp(const KelObjectCodeGenAdp& other);
    ~KelObjectCodeGenAdp() override;
    KelObjectCodeGenAdp& operator=(const KelObjectCodeGenAdp& other);

    KEL_GET_SDO(KelObjectCodeGenAdp)
    KEL_SET_EQUALTO(KelObjectCodeGenAdp)

    KelClassEl* getClassEl() const { return fClassEl; }
    KelFieldEl* getFieldEl() const { return fFieldEl; }
    KelFunctionEl* getFunctionEl() const { return fFunctionEl; }
    // The lists of the current class; null without one.
    KelArray<KelFieldEl>* currentFields() const;
    KelArray<KelFunctionEl>* currentFunctions() const;
    KelArray<KelProjectElement>* currentConnections() const;

    // The runtime resources, then the files, the precompiled header and,
    // for a DLL project, its entry file.
    void generate(KelString& status) override;

    // --- the generator's own, in this order. Writers without a body here
    // are filled in where each file's writer is built; until then they
    // write nothing and answer the neutral value.

    // The runtime table and the message tables.
    virtual void genRuntimeTable();
    // Class headers and sources, then the project source.
    virtual void genSourceFiles();
    // The database, the sources and, when enabled, the Java files.
    virtual void genFiles();
    // The file and those of its classes that no other file of the run still
    // waits for are recorded as generated, which clears their dirty state.
    virtual void gendFileSuccessfully(KelFileEl& file);
    // The guarded include of a header base name, or of a name with its type;
    // a ".h" file is included as C.
    virtual bool genInclude(std::ostream& out, const KelString& name);
    // Deletes the file's temporaries.
    virtual void genFileNotSuccessful(KelFileEl& file);
    virtual void getForceLinkIncludesAndClassNames(KelTable& includes, KelTable& classNames);
    virtual void genForceLinkFunction(std::ostream& out);
    // Nothing: this generator writes no make file.
    virtual void genMakeFile();
    virtual void genDllMainFile();
    virtual void genModuleDependencyDefines(std::ostream& out, KelTable& modules);
    virtual void genModuleDependencyIncludes(std::ostream& out, KelTable& modules);
    virtual void genPrecompileFile();
    virtual void genProjectCPP();
    // Nothing: a hook at the end of the project source.
    virtual void genProjectCPPFooter(std::ostream& out);
    virtual void getProjectInvokerList(KelTable& invokers);
    virtual void genPrimitiveInvokers(std::ostream& out, KelTable& invokers);
    // The meta-objects of the project's enumerations.
    void genEnumMetaObjectStuff(std::ostream& out);
    // The Java sources of the classes with Java dialogs, the applet class
    // and the test pages below the web root, then the compiler's run.
    virtual void genJavaFiles();
    // Lists the test page in the web root's "index.html" (made when
    // missing) unless it is listed already.
    static void addProjectToMainHtml(const KelString& webRoot, const KelString& page, const KelString& label);
    virtual void genRCFile(KelTable& runtimeTable);
    virtual void genStringResource();
    virtual void genFontResource(std::ostream& out, KelTable& resources);
    virtual void genCursorResource(std::ostream& out, KelTable& resources);
    virtual void genBitmapResource(std::ostream& out, KelTable& resources);
    virtual void genIconResource(std::ostream& out, KelTable& resources);

    // --- the runtime table and the message tables
    // Takes out, at every depth, the keys only the builder reads.
    static void stripRuntimeTable(KelTable& table);
    // The program strings file, the message resource script and the
    // message-number source, in the project's directory.
    static KelString getProgramStringsFilePath();
    static KelString getStringsRCFilePath();
    static KelString getStringsCPPFilePath();
    static bool stringResourcesNeedGenerating();
    // Whether the runtime table and the resource script are written again.
    static bool runtimeResourcesNeedRegenerating();

    // The class header and source files. A file is written to its temporary
    // first; the real files are replaced only once every file is written,
    // and a file's dirty state is cleared only once it was replaced.
    // Orders the header's classes so that each follows the classes it holds
    // by value and its superclass; a cycle is refused with its classes.
    virtual void figureDependencyOrder(KelDepends& depends, KelHPPEl& header);
    virtual void genHppFile(KelHPPEl& header);
    virtual void genHppHeaderPart(std::ostream& out, KelHPPEl& header);
    virtual void genHppBodyPart(std::ostream& out, KelHPPEl& header);
    virtual void genHppFooterPart(std::ostream& out, KelHPPEl& header);
    virtual void gendHppSuccessfully(KelHPPEl& header);
    // The current class's include files.
    virtual void getIncludeFiles(KelTable& includes, bool header);
    virtual void genCppFile(KelCPPEl& source);
    virtual void genCppHeaderPart(std::ostream& out, KelCPPEl& source);
    virtual void genCppFooterPart(std::ostream& out, KelCPPEl& source);
    virtual void genCppBodyPart(std::ostream& out, KelCPPEl& source);
    virtual void gendCppSuccessfully(KelCPPEl& source);
    virtual bool genApplicationObject(std::ostream& out);

    // The declaration and the implementation of the current class.
    virtual void genClassEnumTags(std::ostream& out);
    virtual void genClassDecl(std::ostream& out);
    // One of the five developer regions of a declaration: the old header's
    // text between its markers (when `found`), then the hook's.
    using TagPartHook = void (KelObjectCodeGenAdp::*)(bool found, std::ostream& out);
    void genClassTagPart(bool found, std::ostream& out, std::istream& oldHeader, const char* beginMarker,
                         const char* endMarker, TagPartHook hook);
    virtual void genClassSuperClasses(std::ostream& out);
    virtual void genClassEnumMetaStuff(std::ostream& out);
    virtual void genClassStaticFieldImpls(std::ostream& out);
    virtual void genClassCtorAndDtorImpls(std::ostream& out);
    virtual void genClassOperatorEqImpls(std::ostream& out);
    virtual void genClassFunctionImpls(std::ostream& out);
    // Function bodies go into the class source.
    virtual GenArea doGenFunctionImpl();
    virtual void genClassEnumerationDecls(std::ostream& out);
    virtual void genClassStaticFieldDecls(std::ostream& out);
    virtual void genClassFieldDecls(std::ostream& out);
    virtual void genClassCtorAndDtorDecls(std::ostream& out);
    virtual void genClassOperatorEqDecl(std::ostream& out);
    virtual void genClassFunctionDecls(std::ostream& out);
    virtual void genClassVendorDecls(std::ostream& out);
    virtual void genClassPredeclTagPart(bool found, std::ostream& out);
    virtual void genClassMoreSuperClassesTagPart(bool found, std::ostream& out);
    virtual void genClassCodeAtBeginTagPart(bool found, std::ostream& out);
    virtual void genClassCodeAtEndTagPart(bool found, std::ostream& out);
    virtual void genClassPostdeclTagPart(bool found, std::ostream& out);
    virtual void genClassTemplateSignature(std::ostream& out, bool withDefaults);
    virtual void genTemplateClassSignature(std::ostream& out);
    virtual void genClassBodyPart(std::ostream& out);
    virtual void genClassReferenceDefinition(std::ostream& out);
    virtual bool scanForClass(std::istream& oldHeader);
    virtual void genClassConnectionMacro(std::ostream& out);
    virtual void genClassDisconnectionMacro(std::ostream& out);
    virtual void genClassEqualMacro(std::ostream& out);
    virtual void genClassCopyMacro(std::ostream& out);
    virtual void genClassDefaultCtorImpl(std::ostream& out);
    virtual void genClassCopyCtorImpl(std::ostream& out);
    virtual void genClassDtorImpl(std::ostream& out);
    virtual void genClassOperatorEqImplIfBlock(std::ostream& out);
    virtual void genClassCopyCtorImplBody(std::ostream& out);
    virtual void genClassCtorImplBody(std::ostream& out);
    virtual void genClassDtorImplBody(std::ostream& out);
    virtual void genFunctionImplBody(std::ostream& out);
    virtual void genClassBindingInfo(std::ostream& out, KelTable& invokers);
    virtual void genClassFunctionDispatchTable(std::ostream& out, KelTable& invokers);
    virtual void genClassFunctionOffsetStructure(std::ostream& out);
    virtual void genClassFunctionOffsetStructureInitializers(std::ostream& out, KelTable& invokers);
    // Nothing here: hooks for a generator that binds classes to a vendor's
    // runtime.
    virtual void genClassCppVendorBinding(std::ostream& out);
    virtual void genStartCppVendorBinding(std::ostream& out, KelCPPEl& source);
    virtual void genEndCppVendorBinding(std::ostream& out, KelCPPEl& source);
    virtual void genClassFieldOffsetTable(std::ostream& out);
    virtual void genClassFieldOffsetStructure(std::ostream& out);
    virtual void genClassFieldOffsetStructureInitializers(std::ostream& out);

    // One member of the current class.
    virtual bool getFieldTypeDeclarator(KelString& declarator);
    virtual void genRefDefine(std::ostream& out, const KelAtom& className, const KelAtom& secondName);
    virtual void genArrayDefine(std::ostream& out);
    virtual void genClassStandardKELMacros(std::ostream& out);
    virtual void genImplRefHeader(std::ostream& out);
    virtual void getStartOfClass(std::ostream& out, KelString& exportTag);
    virtual void genFunctionDecl(std::ostream& out);
    virtual void genFunctionImpl(std::ostream& out);
    virtual void genFunctionOffsetStructureMember(std::ostream& out, long position);
    virtual void genFunctionOffsetStructureInitializer(std::ostream& out, KelTable& invokers);
    virtual void genFunctionPrerequisites(std::ostream& out, KelTable& references, KelTable& forwards);
    virtual bool genFieldDecl(std::ostream& out);
    virtual void genFieldImpl(std::ostream& out, InitializerLocation where);
    virtual void genAdditionalFieldImpls(std::ostream& out, InitializerLocation where);
    virtual void genFieldPrerequisites(std::ostream& out, KelTable& references, KelTable& forwards);
    virtual void genFieldOffsetStructureMember(std::ostream& out, long position);
    virtual void genFieldOffsetStructureInitializer(std::ostream& out);

    // Cuts every default value out of a parameter text, the blank before
    // each "=" kept.
    static void removeDefaultParameters(KelString& text);
    // The invoker of a signature: a declaration of one defined elsewhere, or
    // the definition of a local one. A null name adds no suffix, an empty
    // one "_prim".
    static void genInvoker(KelSignatureDescriptor& signature, std::ostream& out, bool local, const KelString* name);

protected:
    // Set by the source writers as they walk; kept between runs.
    KelClassEl* fClassEl { nullptr };
    KelFieldEl* fFieldEl { nullptr };
    KelFunctionEl* fFunctionEl { nullptr };
    // The files of this run written but not yet put in place.
    std::vector<KelFileEl*> fUnreplacedFiles;
};
