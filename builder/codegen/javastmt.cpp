// The Java writer's property statements: a stored value becomes an
// assignment to one of the runtime's static value holders and a
// setProperty call; the filters that choose the properties written at the
// child, view, shell and popup level; the special properties; and styles
// as KelStyle variables set up through the generated setupStyle method.
#include "codegen/javawrit.hpp"

#include "codegen/codegenadp.hpp"
#include "codegen/javaprops.hpp"

#include <color.hpp>
#include <font.hpp>
#include <kelclass.hpp>
#include <kelenum.hpp>
#include <kelvaluenames.hpp>
#include <metaobj.hpp>
#include <resseq.hpp>
#include <seq.hpp>
#include <style.hpp>
#include <table.hpp>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The null test matters: building a std::string from a null pointer is undefined, so a KelString
// without characters becomes an empty string here.
std::string str(const KelString& text)
{
    const char* chars = text;
    return chars ? chars : "";
}

// Whatever lands between quotes in the generated Java goes through here. Only the inside of the
// literal comes back; the caller adds the quotes.
std::string esc(const char* text)
{
    return str(KelJavaViewWriter::escapeJavaString(text));
}

// The match is exact, so case and blanks count: "Tab Order" matches "Tab Order" but not "tab
// order".
bool among(const KelAtom& name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names) {
        if (std::strcmp(name.str(), candidate) == 0)
            return true;
    }
    return false;
}

// A string is read as a KelString and any other type through KelAtom's conversion, so callers can
// pass a name stored either as string or as atom.
std::string textOf(const KelData& value)
{
    if (value.getType() == kelStringType)
        return str(KelString(value));
    return KelAtom(value).str();
}

// Java reads an integer literal past the int range only with the suffix.
std::string unsignedLiteral(unsigned long value)
{
    // 2147483647 is written as it stands, 2147483648 becomes 2147483648L.
    return std::to_string(value) + (value > 2147483647UL ? "L" : "");
}

// Default stream formatting, so 2.5 stays 2.5 and 3.0 is written as 3. The (float) or (double)
// cast that writeHolderValue puts in front gives such a literal its Java type.
template <class T>
std::string streamed(T value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// Text fields and text areas get two special treatments in writeChildProperties: the read-only
// case of the tab order, and the kelTextDataType property.
bool isTextClass(const KelAtom& javaClass)
{
    return javaClass == KelAtom("KelTextField") || javaClass == KelAtom("KelTextArea");
}

} // namespace

// --- escaping

KelString KelJavaViewWriter::escapeJavaString(const char* text)
{
    std::string out;
    // A null text is treated as an empty one, so callers need no test of their own.
    for (const char* c = text ? text : ""; *c; ++c) {
        // Through unsigned char the bytes from 0x80 up compare as 128 to 255. As a signed char
        // they would be negative and fall into the control character branch below.
        const auto ch = static_cast<unsigned char>(*c);
        switch (ch) {
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        case '\b': out += "\\b"; continue;
        case '\f': out += "\\f"; continue;
        default: break;
        }
        char escaped[8];
        // The control characters with a short Java escape have already left through the switch.
        // The rest become octal: 0x1B gives \033, and 0x01 followed by the digit 7 gives \0017,
        // which Java reads as \001 and then 7.
        if (ch < 0x20) {
            // Three octal digits, so that a digit after it stays a digit.
            std::snprintf(escaped, sizeof escaped, "\\%03o", ch);
            out += escaped;
        } else if (ch >= 0x7F) {
            // Outside ASCII the file's encoding is the compiler's guess; an
            // escape names the Latin-1 character whatever it guesses.
            std::snprintf(escaped, sizeof escaped, "\\u%04x", ch);
            out += escaped;
        } else {
            out += static_cast<char>(ch);
        }
    }
    return KelString(out.c_str());
}

// Accepts identifiers joined by single dots, for text that goes into the Java source unquoted,
// where escaping can't help. atStart is true while a segment has no character yet: "app.Row2"
// passes, while "2Row", ".Row", "app..Row" and "app." are refused, as are null and empty text.
bool KelJavaViewWriter::isJavaQualifiedName(const char* text)
{
    if (!text || !*text)
        return false;
    bool atStart = true;
    for (const char* c = text; *c; ++c) {
        // isalpha and isdigit are defined for unsigned char values and EOF; a negative char passed
        // straight in would be undefined behaviour.
        const auto ch = static_cast<unsigned char>(*c);
        if (ch == '.') {
            if (atStart)
                return false;
            atStart = true;
            continue;
        }
        const bool letter = std::isalpha(ch) || ch == '_' || ch == '$';
        // A digit is fine inside a segment but can't open one.
        if (!letter && !(std::isdigit(ch) && !atStart))
            return false;
        atStart = false;
    }
    // Still being at the start of a segment here means that the text ended in a dot.
    return !atStart;
}

// --- property names

const char* KelJavaViewWriter::javaPropertyName(const KelAtom& name, bool& found)
{
    // The result is borrowed, either from the table entry or from the atom passed in, so it must
    // not be freed or kept past the atom. found tells the caller which it got: a KelAtomTable
    // constant, or the stored name that has to be quoted.
    const KelString* constant = kelFindJavaProperty(name);
    found = constant != nullptr;
    return found ? static_cast<const char*>(*constant) : name.str();
}

// --- holders

void KelJavaViewWriter::writeHolderValue(int tag, const KelData& value)
{
    // The holders are static fields shared by all generated statements, so the assignment has to
    // stand directly before the setProperty call that reads it; the next value of the same type
    // overwrites the field.
    const std::string head = "KelStaticDefines.";
    switch (tag) {
    case kelCharType:
        line(head + "kelCharHolder.fValue = (short) " + std::to_string(static_cast<int>(static_cast<char>(value)))
             + ";");
        return;
    case kelUCharType:
        line(head + "kelUCharHolder.fValue = (short) "
             + std::to_string(static_cast<unsigned>(static_cast<unsigned char>(value))) + ";");
        return;
    case kelShortType:
        line(head + "kelShortHolder.fValue = (short) " + std::to_string(static_cast<short>(value)) + ";");
        return;
    // There is no (short) cast as in the neighbouring cases: Java's short is signed, and (short)
    // 40000 would turn into -25536.
    case kelUShortType:
        line(head + "kelUShortHolder.fValue = " + std::to_string(static_cast<unsigned short>(value)) + ";");
        return;
    case kelIntType:
        line(head + "kelIntHolder.fValue = " + std::to_string(static_cast<int>(value)) + ";");
        return;
    // 3000000000 doesn't fit Java's int, so unsignedLiteral writes it as 3000000000L; without the
    // suffix the generated source would not compile.
    case kelUIntType:
        line(head + "kelUIntHolder.fValue = (long) " + unsignedLiteral(static_cast<unsigned int>(value)) + ";");
        return;
    case kelLongType:
        line(head + "kelLongHolder.fValue = (long) " + std::to_string(static_cast<long>(value)) + ";");
        return;
    case kelULongType:
        line(head + "kelULongHolder.fValue = (long) " + unsignedLiteral(static_cast<unsigned long>(value)) + ";");
        return;
    case kelFloatType:
        line(head + "kelFloatHolder.fValue = (float) " + streamed(static_cast<float>(value)) + ";");
        return;
    case kelDoubleType:
        line(head + "kelDoubleHolder.fValue = (double) " + streamed(static_cast<double>(value)) + ";");
        return;
    case kelAtomType:
    case kelStringType:
        line(head + "kelStringHolder.fValue = \"" + esc(textOf(value).c_str()) + "\";");
        return;
    // An enumeration the runtime data knows is written as type name plus number, two assignments
    // to kelEnumHolder. For an unregistered type the bare number goes to kelShortHolder.
    // holderName chooses between the same two holders, so a change to this test needs its
    // counterpart there.
    case kelEnumType: {
        const KelEnum enumeration = static_cast<KelEnum>(value);
        const KelAtom type(enumeration.type(), 0);
        const std::string number = std::to_string(enumeration.value());
        if (type == KelAtom("KelJavaWrapperCondition") || KelEnumeration::getEnumerationMO(type)) {
            line(head + "kelEnumHolder.fName = \"" + esc(type.str()) + "\";");
            line(head + "kelEnumHolder.fValue = " + number + ";");
        } else {
            line(head + "kelShortHolder.fValue = (short) " + number + ";");
        }
        return;
    }
    // The stored number is split into its channels by KelColor, and the Java constructor gets them
    // in the order red, green, blue.
    case kelColorType: {
        const KelColor colour(static_cast<unsigned long>(value));
        line(head + "kelColorHolder.fValue = new Color(" + std::to_string(colour.red()) + ", "
             + std::to_string(colour.green()) + ", " + std::to_string(colour.blue()) + ");");
        return;
    }
    // Nothing is written for a tag without a holder; holderName answers false for it, so no
    // setProperty call follows either.
    default:
        return;
    }
}

// More than a lookup: it first writes the assignment that loads the holder, then returns the
// holder's name. Call it once per statement and write the setProperty line right after it. False
// means that the type has no holder and nothing was written.
bool KelJavaViewWriter::holderName(const KelData& value, KelString& name)
{
    const int tag = value.getType();
    // Booleans need no assignment, because the true and the false value have a holder of their
    // own, chosen by name below.
    if (tag != kelVoidType && tag != kelBooleanType)
        writeHolderValue(tag, value);
    // One range test covers the numeric types as long as their tags run from kelCharType to
    // kelDoubleType without a gap. A new numeric tag needs a case in writeHolderValue and a name
    // in kelJavaHolderNames as well.
    if (tag >= kelCharType && tag <= kelDoubleType) {
        name = kelJavaHolderNames[tag];
        return true;
    }
    switch (tag) {
    case kelBooleanType:
        name = static_cast<bool>(value) ? "kelBooleanTrueHolder" : "kelBooleanFalseHolder";
        return true;
    case kelAtomType:
    case kelStringType:
        name = "kelStringHolder";
        return true;
    case kelEnumType: {
        KelAtom type(static_cast<KelEnum>(value).type(), 0);
        if (type == KelAtom("KelJavaWrapperCondition"))
            type = KelAtom("KelWrapperCondition");
        name = KelEnumeration::getEnumerationMO(type) ? "kelEnumHolder" : "kelShortHolder";
        return true;
    }
    case kelColorType:
        name = "kelColorHolder";
        return true;
    default:
        return false;
    }
}

void KelJavaViewWriter::writePropertyStatement(const std::string& receiver, bool commentUnknown, const KelAtom& name,
                                               const KelData& value)
{
    // A value without a holder drops the whole property, with no assignment and no setProperty
    // line.
    KelString holder;
    if (!holderName(value, holder))
        return;
    bool found = false;
    const char* constant = javaPropertyName(name, found);
    const std::string tail = ", KelStaticDefines." + str(holder) + ");";
    // A known name becomes a KelAtomTable constant, any other a quoted string, such as
    // setProperty("My Key", KelStaticDefines.kelIntHolder). With commentUnknown the second form is
    // put behind "/// ", while the holder assignment written just before it stays an ordinary
    // statement.
    if (found)
        line(receiver + "setProperty(KelAtomTable." + constant + tail);
    else
        line((commentUnknown ? "/// " : "") + receiver + "setProperty(\"" + esc(constant) + "\"" + tail);
}

// A child passes false for commentUnknown, so a name that neither table has is still set, by its
// string.
void KelJavaViewWriter::writeChildProperty(const KelString& var, const KelAtom& name, const KelData& value)
{
    writePropertyStatement(str(var) + ".", false, name, value);
}

// The view and its shell take a name the runtime lacks only as a comment.
void KelJavaViewWriter::writeViewProperty(const KelAtom& name, const KelData& value)
{
    writePropertyStatement("", true, name, value);
}

// Same rules as for the view's own properties, but the call is addressed to the generated variable
// containerShell.
void KelJavaViewWriter::writeShellProperty(const KelAtom& name, const KelData& value)
{
    writePropertyStatement("containerShell.", true, name, value);
}

// --- filters

bool KelJavaViewWriter::isChildProperty(const KelAtom& name)
{
    // A list of exclusions, so a property unknown here is written. Some of these names are dealt
    // with elsewhere: X, Y, Width and Height in writeCoordinates, Data Type and Element Type in
    // branches of writeChildProperties that come before this filter.
    return !among(name, { "View Children", "Data Type", "Editor Name", "Interactor Name", "KelViewType",
                          "Java Class Name", "Java Package Name", "Environment Index", "KelInteractorType",
                          "KelStructType", "Field Name", "Environment Object Id", "X", "Y", "Width", "Height",
                          "Background Bitmap Layout", "Accelerator", "JAVA Layout Style", "Layout Style",
                          "Element Type", "Is Virtual", "Popup Editor Name" });
}

// The exception to isChildProperty's exclusion of Layout Style: for these three classes it is
// written like an ordinary property.
bool KelJavaViewWriter::isBarLayoutProperty(const KelAtom& name, const KelAtom& javaClass)
{
    return name == KelAtom("Layout Style") && among(javaClass, { "KelTempbar", "KelScrollbar", "KelSpinButton" });
}

bool KelJavaViewWriter::isViewProperty(const KelAtom& name)
{
    // X and Y are missing from this list, unlike the child's, so a view's position is written as
    // plain properties. Width and Height are missing too, but writeViewProperties catches them
    // before it asks this filter.
    return !among(name, { "View Children", "Interactor Name", "KelViewType", "Environment Index", "KelInteractorType",
                          "Environment Object Id", "Min Container Width", "Min Container Height", "View Style",
                          "Data Type", "Field Name", "Editor Name", "Java Class Name", "Tab Order", "Accelerator",
                          "Show Grid", "kelEffectiveTypeName", "Background Bitmap Layout", "JAVA Layout Style",
                          "Layout Style", "Is Virtual", "KelStructType" });
}

bool KelJavaViewWriter::isShellProperty(const KelAtom& name)
{
    // Compared with the view's list this one also holds back X, Y and Minimized Icon, and lets
    // through Data Type, Tab Order and Show Grid among others. Width and Height pass as well.
    return !among(name, { "View Children", "Interactor Name", "KelViewType", "Environment Index", "KelInteractorType",
                          "Environment Object Id", "Min Container Width", "Min Container Height", "View Style", "X",
                          "Y", "JAVA Layout Style", "Layout Style", "Minimized Icon" });
}

bool KelJavaViewWriter::isPopupProperty(const KelAtom& name)
{
    // The reverse of the three filters above: a list of what is admitted. A new popup property
    // stays unwritten until it is added here.
    return among(name, { "Use Default Modality", "Caption", "X", "Y", "kelPositionType", "kelZonePosition",
                         "kelZonePositionType", "JAVA Layout Style", "Layout Style", "Zone Type" });
}

// --- the properties of a child and of a view

namespace {

// Gives one text per element, in order. With a captionKey the elements are expected to be tables
// and the text is that entry; without one the element itself is the text. A null sequence gives an
// empty list.
std::vector<std::string> textsOf(KelTypedSeq* seq, const char* captionKey)
{
    std::vector<std::string> texts;
    if (!seq)
        return texts;
    for (long i = 0; i < seq->getLength(); ++i) {
        KelData element = seq->get(i);
        if (captionKey) {
            // The tag is tested before the cast to a table. An element that is no table, or has no
            // caption, still adds an empty text, so the texts after it keep their positions.
            auto* table = element.getType() == kelTableType ? static_cast<KelTable*>(element) : nullptr;
            const KelAtom key(captionKey);
            texts.push_back(table && table->entryExists(key) ? textOf(table->get(key)) : std::string());
        } else {
            texts.push_back(textOf(element));
        }
    }
    return texts;
}

// Lists are stored under two tags, as a resource sequence or as a plain one. Any other value gives
// null, which textsOf turns into an empty list.
KelTypedSeq* sequenceOf(const KelData& value)
{
    if (value.getType() == kelResourceSeqType)
        return static_cast<KelResourceSeq>(value).getSeq();
    if (value.getType() == kelSeqType)
        return static_cast<KelTypedSeq*>(value);
    return nullptr;
}

} // namespace

// One pass over the child's table handles the special keys in their own branches and the rest
// through the filters; whatever depends on the table as a whole follows the loop. The result tells
// whether the child had a Tab Order entry. childStyle receives the style for the next level down
// and may point to the instance held by madeStyle, so the caller must keep madeStyle as long as it
// uses childStyle.
bool KelJavaViewWriter::writeChildProperties(KelTable& child, const KelString& var, const KelAtom& javaClass,
                                             const KelAtom& dataType, KelStyle* parentStyle, KelStyle*& childStyle,
                                             KelRef<KelStyle>& madeStyle, const KelString& prefix)
{
    const std::string v = str(var);
    // Loads the shared kelArrayHolder and sets it as one property. The size is written before the
    // elements so that the slots exist when setElementAt fills them: two texts give setSize(2),
    // then indexes 0 and 1. An empty list still writes setSize(0) and the property.
    auto writeList = [&](const std::vector<std::string>& texts, const char* constant) {
        line("KelStaticDefines.kelArrayHolder.fValue.setSize(" + std::to_string(texts.size()) + ");");
        for (std::size_t j = 0; j < texts.size(); ++j)
            line("KelStaticDefines.kelArrayHolder.fValue.setElementAt(new KelString(\"" + esc(texts[j].c_str())
                 + "\"), " + std::to_string(j) + ");");
        line(v + ".setProperty(KelAtomTable." + constant + ", KelStaticDefines.kelArrayHolder);");
    };

    line("// properties");
    bool inTabOrder = false;
    bool wroteStyle = false;
    childStyle = parentStyle;
    // This is a member, not a local, so without the reset a virtual view lacking a name of its own
    // would take over the one of the child before it.
    fVirtualViewName = KEL_NIL_ATOM;
    for (long i = 0; i < child.getLength(); ++i) {
        const KelAtom key = child.getAtomFromIndex(i);
        const KelData& value = child.get(i);
        if (key == KelAtom("Tab Order")) {
            const short order = static_cast<short>(value);
            const KelAtom readOnlyKey("Read Only");
            // A read-only text control is recorded in fTabOrder as -1: with Tab Order 3 and Read
            // Only true, -1 is pushed while the generated comment still says 3. It counts as
            // having a tab order all the same.
            const bool readOnly = isTextClass(javaClass) && child.entryExists(readOnlyKey)
                                  && static_cast<bool>(child.get(readOnlyKey));
            fTabOrder.push_back(readOnly ? -1 : order);
            line("// " + v + " tab order is " + std::to_string(order));
            inTabOrder = true;
        } else if (key == KelAtom("View Style")) {
            // The variable has to be declared before writeViewStyle runs, because for a style
            // stored as a table that method writes a setupStyle call on exactly this name.
            line("KelStyle " + v + "KelStyle = new KelStyle();");
            // The call stands to the left of the ||, so it is made even when wroteStyle is already
            // true.
            wroteStyle = writeViewStyle(value, var, parentStyle, childStyle, madeStyle) || wroteStyle;
        } else if (key == KelAtom("String List")) {
            writeList(textsOf(sequenceOf(value), nullptr), "kelStringList");
        } else if (key == KelAtom("Tabs")) {
            // Each tab is a table of its own, of which just the caption is used here.
            writeList(textsOf(sequenceOf(value), "Caption"), "kelTabNameList");
        } else if (key == KelAtom("Element Type")) {
            const KelAtom type(value);
            KelMetaObject* meta = KelMetaObject::getMetaObject(type, false);
            // Types the meta object reports as primitive are all presented to the runtime as
            // KelString. A type without a meta object keeps its own name.
            const std::string shown = meta && meta->isPrimitive() ? "KelString" : type.str();
            line("KelStaticDefines.kelStringHolder.fValue = \"" + esc(shown.c_str()) + "\";");
            line(v + ".setProperty(KelAtomTable.kelElementType, KelStaticDefines.kelStringHolder);");
        } else if (key == KelAtom("Data Type")) {
            // The data type matters here just for controls that show a list, and then only if it
            // is an enumeration: its display tags become the list entries, or the tab names of a
            // tab control.
            if (!among(javaClass, { "KelListBox", "KelComboBox", "KelTabControl" }))
                continue;
            const KelAtom type(value);
            if (!KelEnumeration::getEnumerationMO(type))
                continue;
            writeList(textsOf(KelEnumeration::getEnumerationPrettyTags(type), nullptr),
                      javaClass == KelAtom("KelTabControl") ? "kelTabNameList" : "kelStringList");
        } else if (key == KelAtom("Owner Draw Class Name") || key == KelAtom("Owner Draw Classs Name")) {
            // With a package entry the two are joined, so class Row and package app.ui give
            // app.ui.Row. The package is looked up in the table directly, so it doesn't matter
            // which of the two entries comes first.
            std::string drawClass = textOf(value);
            const KelAtom packageKey("Owner Draw Package Name");
            if (child.entryExists(packageKey))
                drawClass = textOf(child.get(packageKey)) + "." + drawClass;
            // The name is used as a type in the Java source, not inside a literal, so one that is
            // no valid qualified name is reported and the property left out.
            if (!isJavaQualifiedName(drawClass.c_str())) {
                warnNotJavaName("owner draw class", drawClass.c_str());
                continue;
            }
            line(drawClass + " " + v + "OwnerDraw = new " + drawClass + "();");
            line(v + ".setDrawRowObject(" + v + "OwnerDraw);");
        } else if (key == KelAtom("Owner Draw Package Name")) {
            // Already used by the owner draw class branch. Without this branch the key would pass
            // isChildProperty and be written as a property.
            continue;
        } else if (key == KelAtom("Dialog Name") || key == KelAtom("View")) {
            // Java views are looked up under a prefixed name: the dialog Customer becomes "Java
            // Customer". The name is written after the loop, and there only for a KelVirtualView.
            fVirtualViewName = KelAtom(("Java " + textOf(value)).c_str());
        } else if (isChildProperty(key) || isBarLayoutProperty(key, javaClass)) {
            writeChildProperty(var, key, value);
        }
    }

    if (isTextClass(javaClass)) {
        // Zero means that the data type has no numeric code, and the property is then left out.
        const int code = kelNumericKelTypeFromName(dataType);
        if (code != 0) {
            line("KelStaticDefines.kelShortHolder.fValue = (short) " + std::to_string(code) + ";");
            line(v + ".setProperty(KelAtomTable.kelTextDataType, KelStaticDefines.kelShortHolder);");
        }
    }
    // The presence of X decides whether coordinates are written at all; writeCoordinates fills in
    // defaults for the other three.
    if (fParentIsBoard && child.entryExists(KelAtom("X")))
        writeCoordinates(child, javaClass, prefix);
    // Without a style of its own the child gets its parent's. A named style already has a shared
    // variable, which is just referred to. A nameless one is an instance made from a table, so its
    // whole setup is written again into a variable of this child.
    if (!wroteStyle && parentStyle) {
        if (parentStyle->getName() == KEL_NIL_ATOM) {
            line("KelStyle " + v + "KelStyle = new KelStyle();");
            writeStyleSetup(*parentStyle, var, "KelStyle");
            line("KelStaticDefines.kelStyleDataHolder.fValue = " + v + "KelStyle;");
        } else {
            line("KelStaticDefines.kelStyleDataHolder.fValue = " + str(styleBaseName(parentStyle->getName()))
                 + "KelStyle;");
        }
        line(v + ".setProperty(KelAtomTable.kelViewStyle, KelStaticDefines.kelStyleDataHolder);");
        childStyle = parentStyle;
    }
    if (javaClass == KelAtom("KelVirtualView")) {
        // The name found in the loop comes first, then the default view of the child's data type.
        // If neither exists, the text of the nil atom is written.
        KelAtom view = fVirtualViewName;
        if (view == KEL_NIL_ATOM) {
            if (KelMetaObject* meta = KelMetaObject::getMetaObject(dataType, false))
                view = meta->getDefaultView(kelViewInteractorType, true, kelJavaDialogType, false);
        }
        line("KelStaticDefines.kelStringHolder.fValue = \"" + esc(view.str()) + "\";");
        line(v + ".setProperty(KelAtomTable.kelView, KelStaticDefines.kelStringHolder);");
    }
    // Closes the child's property list whichever branches ran, so new property statements belong
    // above this line.
    line(v + ".setProperty(KelAtomTable.kelEndOfProperties, KelStaticDefines.kelNoTypeHolder);");
    return inTabOrder;
}

// Works like writeChildProperties, for the view itself. Nearly all of its output sits inside the
// generated if (fIsInPopup) block, so those statements take effect just for a view shown in a
// popup. The result tells the caller whether a Layout Style of 4 was found; childStyle and
// madeStyle follow the same ownership rule as for a child.
bool KelJavaViewWriter::writeViewProperties(KelTable& parentDescriptor, KelStyle* viewStyle, KelStyle*& childStyle,
                                            KelRef<KelStyle>& madeStyle)
{
    line("// view properties");
    line("if (fIsInPopup)");
    line("{");
    // Paired with the indentBy(-2) before the closing brace; an early return between the two would
    // leave all later output shifted.
    indentBy(2);
    bool bulletin = false;
    bool wroteStyle = false;
    childStyle = viewStyle;
    for (long i = 0; i < parentDescriptor.getLength(); ++i) {
        const KelAtom key = parentDescriptor.getAtomFromIndex(i);
        const KelData& value = parentDescriptor.get(i);
        if (key == KelAtom("Layout Style")) {
            // Layout Style may be stored as an enumeration or as a plain number; any other type
            // counts as 0. The value is used for the result and not written out.
            const long layout = value.getType() == kelEnumType ? static_cast<KelEnum>(value).value()
                                : value.isPrimitiveType()     ? static_cast<long>(value)
                                                              : 0;
            bulletin = bulletin || layout == 4;
        } else if (key == KelAtom("BB Width") || key == KelAtom("Width")) {
            // Both spellings of the key set kelDesiredWidth. If a table has both, both assignments
            // are written, and the later entry is the one set last.
            line("KelStaticDefines.kelIntHolder.fValue = " + std::to_string(static_cast<long>(value)) + ";");
            line("setProperty(KelAtomTable.kelDesiredWidth, KelStaticDefines.kelIntHolder);");
        } else if (key == KelAtom("BB Height") || key == KelAtom("Height")) {
            line("KelStaticDefines.kelIntHolder.fValue = " + std::to_string(static_cast<long>(value)) + ";");
            line("setProperty(KelAtomTable.kelDesiredHeight, KelStaticDefines.kelIntHolder);");
        } else if (key == KelAtom("View Style")) {
            line("KelStyle thisKelStyle = new KelStyle();");
            // The word "this" serves twice: as the receiver in this.setProperty, and as the prefix
            // of the variable thisKelStyle declared one line earlier.
            wroteStyle = writeViewStyle(value, KelString("this"), viewStyle, childStyle, madeStyle) || wroteStyle;
        } else if (isViewProperty(key)) {
            writeViewProperty(key, value);
        }
    }
    if (!wroteStyle && viewStyle) {
        if (viewStyle->getName() == KEL_NIL_ATOM) {
            line("KelStyle viewStyle = new KelStyle();");
            // The suffix is empty because the variable is called plainly viewStyle; name and
            // suffix together must give the name declared above.
            writeStyleSetup(*viewStyle, KelString("viewStyle"), "");
            line("KelStaticDefines.kelStyleDataHolder.fValue = viewStyle;");
        } else {
            line("KelStaticDefines.kelStyleDataHolder.fValue = " + str(styleBaseName(viewStyle->getName()))
                 + "KelStyle;");
        }
        line("setProperty(KelAtomTable.kelViewStyle, KelStaticDefines.kelStyleDataHolder);");
        childStyle = viewStyle;
    }
    indentBy(-2);
    line("}");
    // Outside the if block, so the end marker is set whether or not the view is in a popup.
    line("setProperty(KelAtomTable.kelEndOfProperties, KelStaticDefines.kelNoTypeHolder);");
    return bulletin;
}

void KelJavaViewWriter::writeCoordinates(KelTable& child, const KelAtom& javaClass, const KelString& prefix)
{
    // Appends four numbers in the fixed order X, Y, width, height. The list carries no keys, so
    // position alone tells them apart. Missing entries become 10 for X and Y and 40 for the sizes.
    const std::string p = str(prefix);
    auto entry = [&](const char* key) {
        const KelAtom name(key);
        return child.entryExists(name) ? static_cast<long>(child.get(name)) : 10L;
    };
    long width = child.entryExists(KelAtom("Width")) ? static_cast<long>(child.get(KelAtom("Width"))) : 40L;
    // A label with a Size To Text entry gets 4 more: a stored width of 60 is written as 64, a
    // missing one as 44.
    if (javaClass == KelAtom("KelLabel") && child.entryExists(KelAtom("Size To Text")))
        width += 4;
    const long height = child.entryExists(KelAtom("Height")) ? static_cast<long>(child.get(KelAtom("Height"))) : 40L;
    line(p + "coordinates.append(new KelInt(" + std::to_string(entry("X")) + "));   // X");
    line(p + "coordinates.append(new KelInt(" + std::to_string(entry("Y")) + "));   // Y");
    line(p + "coordinates.append(new KelInt(" + std::to_string(width) + "));   // Width");
    line(p + "coordinates.append(new KelInt(" + std::to_string(height) + "));   // Height");
}

// --- styles

KelString KelJavaViewWriter::styleBaseName(const KelAtom& styleName)
{
    // Returns the variable's base name, to which the callers add "KelStyle", so kelGlobal0 becomes
    // kelGlobal0KelStyle. A name without a variable falls back to the one of System, so the
    // generated code refers to a style in either case.
    for (const auto& [name, base] : fStyleVariables) {
        if (name == styleName)
            return KelString(base.c_str());
    }
    for (const auto& [name, base] : fStyleVariables) {
        if (name == KelAtom("System"))
            return KelString(base.c_str());
    }
    // "System" is the project's first style.
    return KelString("kelGlobal0");
}

bool KelJavaViewWriter::resolveStyle(KelTable& descriptor, KelStyle*& style, KelStyle* parentStyle,
                                     KelRef<KelStyle>& made)
{
    // Finds the style that applies to a descriptor without writing any Java. True means that a new
    // instance was built from a table and is held by made; false means that style points to an
    // existing style, which made has nothing to do with.
    const KelAtom key("View Style");
    if (!descriptor.entryExists(key)) {
        style = parentStyle ? parentStyle : KelStyle::getStyleByName(KelAtom("System"));
        return false;
    }
    const KelData& value = descriptor.get(key);
    if (value.getType() == kelTableType) {
        auto* table = static_cast<KelTable*>(value);
        // The instance is given a copy of the table, not the one that belongs to the descriptor.
        auto* instance = new KelStyleInstance(table ? new KelTable(*table) : nullptr);
        // The reference is taken before updateStyle runs. style is a bare pointer to the same
        // object and stays valid while the caller holds made.
        made = instance;
        instance->updateStyle();
        style = instance;
        return true;
    }
    // A value that is neither name nor table ends up as System, as does a nil name. A proper name
    // that no style has prefers the parent's style and takes System only if there is no parent.
    KelAtom name = value.getType() == kelAtomType || value.getType() == kelStringType ? KelAtom(value) : KEL_NIL_ATOM;
    if (name == KEL_NIL_ATOM)
        name = KelAtom("System");
    style = KelStyle::getStyleByName(name);
    if (!style)
        style = parentStyle ? parentStyle : KelStyle::getStyleByName(KelAtom("System"));
    return false;
}

// Writes the style property for a View Style entry and reports the style in effect through style.
// A name refers to a shared variable; a table becomes an instance set up in the variable var plus
// "KelStyle", which the caller must have declared. For any other type it writes nothing and
// returns false, and the callers then write the inherited style.
bool KelJavaViewWriter::writeViewStyle(const KelData& value, const KelString& var, KelStyle* parentStyle,
                                       KelStyle*& style, KelRef<KelStyle>& made)
{
    const std::string v = str(var);
    const std::string assign = "KelStaticDefines.kelStyleDataHolder.fValue = ";
    if (value.getType() == kelAtomType || value.getType() == kelStringType) {
        const KelAtom name(value);
        KelStyle* named = KelStyle::getStyleByName(name);
        if (named && named->getName() == KelAtom("Same As Parent")) {
            line(assign + (parentStyle ? parentStyle->getName().str() : "") + "KelStyle;");
            style = parentStyle;
        } else {
            line(assign + str(styleBaseName(name)) + "KelStyle;");
            // A name unknown both here and to styleBaseName leads to System on both sides, so the
            // generated code and the style handed to the children agree.
            style = named ? named : KelStyle::getStyleByName(KelAtom("System"));
        }
        line(v + ".setProperty(KelAtomTable.kelViewStyle, KelStaticDefines.kelStyleDataHolder);");
        return true;
    }
    if (value.getType() != kelTableType)
        return false;
    auto* table = static_cast<KelTable*>(value);
    auto* instance = new KelStyleInstance(table ? new KelTable(*table) : nullptr);
    // Taken before updateStyle, as in resolveStyle; after the return this reference is what the
    // caller has to keep the instance alive.
    made = instance;
    instance->updateStyle();
    style = instance;
    writeStyleSetup(*instance, var, "KelStyle");
    line(assign + v + "KelStyle;");
    line(v + ".setProperty(KelAtomTable.kelViewStyle, KelStaticDefines.kelStyleDataHolder);");
    return true;
}

void KelJavaViewWriter::writeFontArguments(const KelFontInfo& info)
{
    const int style = static_cast<int>(info.style);
    // Java's Font counts bold as 1 and italic as 2. The stored numbers have the two the other way
    // round, so 1 and 2 are swapped, 3 stays both, and anything else is plain.
    const int bits = style == 1 ? 2 : style == 2 ? 1 : style == 3 ? 3 : 0;
    fOut << "\"Dialog\", " << bits << ", " << static_cast<int>(info.pointSize);
}

short KelJavaViewWriter::styleHeight(KelStyle& style, const KelAtom& attribute)
{
    // The style that really defines the attribute is asked, not the one passed in. If that is
    // System, or no style at all, a fixed value is returned: -1 for the line height, 0 for the
    // background height.
    KelStyle* from = style.attributeInheritedFrom(attribute);
    const bool lineHeight = attribute == KelAtom("Line Height");
    if (!from || from->getName() == KelAtom("System"))
        return lineHeight ? -1 : 0;
    return static_cast<short>(lineHeight ? from->getLineHeight() : from->getFilledHeight());
}

void KelJavaViewWriter::styleColor(KelStyle& style, const KelAtom& attribute, unsigned char (&rgb)[3])
{
    struct Grey {
        const char* attribute;
        unsigned char level;
    };
    // Fixed values for attributes that come from System or from nowhere, so the generated code
    // doesn't depend on the colours of the machine it was generated on. The ten names are those
    // writeStyleSetup asks for; any other name gives black.
    static constexpr Grey kSystemGreys[] = {
        { "Line Color", 0 },
        { "Text Color", 0 },
        { "Text Shadow Color", 0 },
        { "Line Shadow Color", 128 },
        { "Background Shadow Color", 128 },
        { "Line Highlight Color", 255 },
        { "Text Highlight Color", 255 },
        { "Control Background Color", 255 },
        { "Background Highlight Color", 255 },
        { "Background Color", 192 },
    };
    KelStyle* from = style.attributeInheritedFrom(attribute);
    if (!from || from->getName() == KelAtom("System")) {
        for (const Grey& grey : kSystemGreys) {
            if (std::strcmp(attribute.str(), grey.attribute) == 0) {
                rgb[0] = rgb[1] = rgb[2] = grey.level;
                return;
            }
        }
        rgb[0] = rgb[1] = rgb[2] = 0;
        return;
    }
    KelColor colour;
    // These four are stored in the style and read directly; the six shadow and highlight shades
    // come from the style's own getters. If a stored value is neither colour nor primitive, colour
    // stays as default constructed.
    if (among(attribute, { "Line Color", "Text Color", "Background Color", "Control Background Color" })) {
        const KelData& stored = from->get(attribute);
        if (stored.getType() == kelColorType || stored.isPrimitiveType())
            colour = KelColor(static_cast<unsigned long>(stored));
    } else if (attribute == KelAtom("Line Shadow Color")) {
        colour = from->getLineShadowColor();
    } else if (attribute == KelAtom("Line Highlight Color")) {
        colour = from->getLineHighlightColor();
    } else if (attribute == KelAtom("Text Shadow Color")) {
        colour = from->getTextShadowColor();
    } else if (attribute == KelAtom("Text Highlight Color")) {
        colour = from->getTextHighlightColor();
    } else if (attribute == KelAtom("Background Shadow Color")) {
        colour = from->getFilledShadowColor();
    } else if (attribute == KelAtom("Background Highlight Color")) {
        colour = from->getFilledHighlightColor();
    }
    rgb[0] = static_cast<unsigned char>(colour.red());
    rgb[1] = static_cast<unsigned char>(colour.green());
    rgb[2] = static_cast<unsigned char>(colour.blue());
}

// Writes one setupStyle call, and before it a Font variable if the style has a font other than the
// System Font. The arguments must keep the order of the parameters in writeSetupStyleMethod. The
// variable named var plus suffix must already be declared in the generated code.
void KelJavaViewWriter::writeStyleSetup(KelStyle& style, const KelString& var, const char* suffix)
{
    const std::string name = str(var) + suffix;
    KelRef<KelFont> font = style.getFont();
    KelFont* shown = font;
    // No font and the System Font are treated alike: null is passed, and the generated method
    // stores it in the style's fFont.
    const bool ownFont = shown && shown->getName() != KelAtom("System Font");
    if (ownFont) {
        KelFontInfo info;
        shown->getFontInfo(&info);
        // This statement goes to the stream directly, because writeFontArguments writes into the
        // middle of it; indentation and line end therefore have to be added by hand.
        fOut << kelJavaIndent(fIndent) << "Font " << name << "Font = new Font(";
        writeFontArguments(info);
        fOut << ");\r\n";
    }
    line("setupStyle(" + name + ", " + (ownFont ? name + "Font, " : std::string("null, ")) + "(short) "
         + std::to_string(static_cast<int>(style.getTitleJustification())) + ", ");
    line("        (short) " + std::to_string(style.getLineThickness()) + ", (short) "
         + std::to_string(styleHeight(style, KelAtom("Line Height"))) + ", ");
    line("        (short) " + std::to_string(style.getTextHeight()) + ", (short) "
         + std::to_string(styleHeight(style, KelAtom("Background Height"))) + ", ");
    line("        (short) " + std::to_string(style.getMarginWidth()) + ", (short) "
         + std::to_string(style.getMarginHeight()) + ", ");
    // The order is that of setupStyle's ten Color parameters. Since they all have the same type,
    // the Java compiler would not notice two swapped entries.
    static const char* const kColours[] = {
        "Line Color",       "Line Shadow Color", "Line Highlight Color",     "Text Color",
        "Text Shadow Color", "Text Highlight Color", "Background Color", "Control Background Color",
        "Background Shadow Color", "Background Highlight Color",
    };
    const std::size_t count = sizeof kColours / sizeof kColours[0];
    for (std::size_t i = 0; i < count; ++i) {
        unsigned char rgb[3] = {};
        styleColor(style, KelAtom(kColours[i]), rgb);
        // The last colour also closes the call, the others end in a comma.
        line("        new Color(" + std::to_string(rgb[0]) + ", " + std::to_string(rgb[1]) + ", "
             + std::to_string(rgb[2]) + (i + 1 == count ? "));" : "), "));
    }
}

void KelJavaViewWriter::writeSetupStyleMethod()
{
    // The generated method that the calls from writeStyleSetup rely on. It copies its arguments
    // into the fields of KelStyle; a change to its parameters must be matched there, as most of
    // them are shorts or colours that could be swapped without a compile error.
    static const char* const kLines[] = {
        "  private void setupStyle(KelStyle style, Font font, int titleJustify,",
        "                          short lineThickness, short lineHeight,",
        "                          short textHeight, short fillHeight,",
        "                          short marginWidth, short marginHeight,",
        "                          Color lineColor, Color lineShadow, Color lineHilight,",
        "                          Color textColor, Color textShadow, Color textHilight,",
        "                          Color fillColor, Color fillControl, Color fillShadow, Color fillHilight)",
        "  { style.fTitleJustify = titleJustify;",
        "    style.fLineThickness = lineThickness;",
        "    style.fLineHeight = lineHeight;",
        "    style.fLineColor = lineColor;",
        "    style.fLineShadowColor = lineShadow;",
        "    style.fLineHilightColor = lineHilight;",
        "    style.fTextHeight = textHeight;",
        "    style.fTextColor = textColor;",
        "    style.fTextShadowColor = textShadow;",
        "    style.fTextHilightColor = textHilight;",
        "    style.fMarginWidth = marginWidth;",
        "    style.fMarginHeight = marginHeight;",
        "    style.fFillHeight = fillHeight;",
        "    style.fFillColor = fillColor;",
        "    style.fControlFillColor = fillControl;",
        "    style.fFillShadowColor = fillShadow;",
        "    style.fFillHilightColor = fillHilight;",
        "    style.fFont = font;",
        "  }",
    };
    for (const char* text : kLines)
        plain(text);
}
