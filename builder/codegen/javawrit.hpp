// KelJavaViewWriter: writes one Java source file of the thin client for a
// class of the project. The class extends the Java runtime's
// KelEmbeddedView and builds each of the class's Java views on request,
// component by component, with their properties, styles, data connections
// and tab order. The writer only emits text that names the Java runtime
// package; what those classes do is theirs.
#pragma once

#include <atom.hpp>
#include <hookslot.hpp>
#include <kelref.hpp>
#include <string.hpp>

#include <iosfwd>
#include <string>
#include <vector>

class KelCodeGenAdp;
class KelData;
class KelFontInfo;
class KelProjectElement;
class KelStyle;
class KelTable;
class KelTypedSeq;

// n blanks, at most 62.
const char* kelJavaIndent(int n);
// The first line of every generated Java file.
void kelWriteJavaBanner(std::ostream& out);

class KelJavaViewWriter {
public:
    KelJavaViewWriter(std::ostream& out, KelCodeGenAdp* adapter, bool simulation,
                      const std::vector<KelAtom>* embeddedClasses = nullptr);
    ~KelJavaViewWriter();
    KelJavaViewWriter(const KelJavaViewWriter&) = delete;
    KelJavaViewWriter& operator=(const KelJavaViewWriter&) = delete;

    void writeClassHead(const char* className, const char* packageName);
    // Nothing for a view whose "Local Descriptor" has no "View Children".
    void writeView(KelTable& descriptor, const KelAtom& viewName);
    void writeClassTail();
    void writeClass(const char* className, const KelAtom& viewName, KelTable& descriptor, const char* packageName);
    // Simulation only: the Java views of the project class, in a file of
    // their own under the web root's "KelSimulate".
    void writeEmbeddedClassFile(const KelAtom& className, std::vector<KelAtom>& embeddedClasses);

    int nextComponentNumber() { return ++fComponentCount; }
    int componentCount() const { return fComponentCount; }
    int indentation() const { return fIndent; }
    const std::vector<KelAtom>& embeddedClasses() const { return fEmbeddedClasses; }

    // The KelAtomTable constant of a stored property name; the name itself,
    // with `found` false, when neither table has it.
    static const char* javaPropertyName(const KelAtom& name, bool& found);

    // --- property statements and styles
    bool writeChildProperties(KelTable& child, const KelString& var, const KelAtom& javaClass,
                              const KelAtom& dataType, KelStyle* parentStyle, KelStyle*& childStyle,
                              KelRef<KelStyle>& madeStyle, const KelString& prefix);
    bool writeViewProperties(KelTable& parentDescriptor, KelStyle* viewStyle, KelStyle*& childStyle,
                             KelRef<KelStyle>& madeStyle);
    void writeChildProperty(const KelString& var, const KelAtom& name, const KelData& value);
    void writeViewProperty(const KelAtom& name, const KelData& value);
    void writeShellProperty(const KelAtom& name, const KelData& value);
    // Writes the value's assignment first; false, with nothing written, for
    // a value that has no holder.
    bool holderName(const KelData& value, KelString& name);
    void writeHolderValue(int tag, const KelData& value);
    // The text as it may stand inside a Java string literal or a line
    // comment: quotes, backslashes, line breaks and other control
    // characters escaped.
    static KelString escapeJavaString(const char* text);
    // A name of dot-separated Java identifiers.
    static bool isJavaQualifiedName(const char* text);

    static bool isChildProperty(const KelAtom& name);
    static bool isBarLayoutProperty(const KelAtom& name, const KelAtom& javaClass);
    static bool isViewProperty(const KelAtom& name);
    static bool isShellProperty(const KelAtom& name);
    static bool isPopupProperty(const KelAtom& name);

    // True when the style was made here; `made` then holds it.
    bool resolveStyle(KelTable& descriptor, KelStyle*& style, KelStyle* parentStyle, KelRef<KelStyle>& made);
    bool writeViewStyle(const KelData& value, const KelString& var, KelStyle* parentStyle, KelStyle*& style,
                        KelRef<KelStyle>& made);
    void writeStyleSetup(KelStyle& style, const KelString& var, const char* suffix);
    void writeFontArguments(const KelFontInfo& info);
    short styleHeight(KelStyle& style, const KelAtom& attribute);
    void styleColor(KelStyle& style, const KelAtom& attribute, unsigned char (&rgb)[3]);
    void writeSetupStyleMethod();
    void writeCoordinates(KelTable& child, const KelAtom& javaClass, const KelString& prefix);

    // --- the steps of a view's text
    void writeChildren(KelTypedSeq& children, const KelString& parentVar, KelStyle* parentStyle, bool bulletin,
                       long limit, const KelString& prefix);
    void writeChild(KelTable& child, const KelString& parentVar, KelStyle* parentStyle, const KelString& prefix);
    // False when the child has no Java class: nothing is declared then.
    bool declareChild(KelTable& child, const KelAtom& interactor, KelAtom javaClass, KelAtom package,
                      const KelAtom& embeddedClass, const KelString& var, const KelString& parentVar,
                      bool withLayout);
    void writeChildDeclaration(const KelString& qualifiedClass, const KelString& var, const KelString& parentVar,
                               KelTable* layoutOf);
    void writeDataConnection(KelTable& child, const KelString& var, const KelAtom& dataType,
                             const KelAtom& interactor);
    void writeContainerChildren(KelTable& child, const KelString& var, const KelAtom& interactor,
                                KelStyle* parentStyle);
    void writePopupProperties(KelTable& dialogProperties, const KelString& var);
    void writeShellProperties(KelTable& shellDescriptor);
    void writeTabOrder();

    // The style of an element of the project's style list; the style
    // elements fill it. Until they do, an element stands for the registered
    // style of its name.
    static KelHookSlot<KelStyle* (*)(KelProjectElement& element)> fElementStyleFunc;

private:
    void writePropertyStatement(const std::string& receiver, bool commentUnknown, const KelAtom& name,
                                const KelData& value);
    void warnUnknownDataType(const KelAtom& dataType);
    void warnEmbeddedViewNotFound(const KelAtom& interactor, const KelAtom& className);
    void warnNoJavaClass(const KelAtom& interactor);
    void warnUnknownType(const KelAtom& dataType);
    void warnNotJavaName(const char* what, const char* name);
    KelString styleBaseName(const KelAtom& styleName);
    KelString strippedViewName() const;

    // Writes the indentation, the text and a line end.
    void line(const std::string& text);
    // A line end after text that carries no indentation of its own.
    void plain(const std::string& text);
    void indentBy(int delta);

    std::ostream& fOut;
    KelCodeGenAdp* fAdapter;
    bool fSimulation;
    int fComponentCount { 0 };
    // Each writer's own, so that a file left unbalanced does not shift the
    // next; never below 0.
    int fIndent { 4 };
    std::vector<short> fTabOrder;
    std::string fClassName;
    KelAtom fViewName;
    std::vector<std::pair<KelAtom, std::string>> fStyleVariables;
    std::vector<KelAtom> fEmbeddedClasses;
    // The view name a virtual view child named in "Dialog Name" or "View".
    KelAtom fVirtualViewName;
    // Whether the children being written stand on a board, which alone
    // takes their coordinates; a child's properties written on their own
    // keep theirs.
    bool fParentIsBoard { true };
};
