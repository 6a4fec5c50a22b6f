// Default view generation: the dialog of a class from its members, its
// layouts (box, grid, bulletin board), its buttons, and the class glue of
// the wizard's model.
#include "design/viewgen.hpp"

#include "classes/classel.hpp"
#include "connections/dialogel.hpp"
#include "glue/bldarrays.hpp"
#include "glue/builderregister.hpp"

#include <box.hpp>
#include <embedvw.hpp>
#include <grid.hpp>
#include <shell.hpp>
#include <view.hpp>

#include <enumvalue.hpp>
#include <kelapp.hpp>
#include <kelclass.hpp>
#include <kelvaluenames.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <algorithm>
#include <memory>

namespace {

// The one spacing of the placements, in pixels.
constexpr int kSpacing = 8;
// Longest field, in characters, a control is sized for.
constexpr long kMaxFieldChars = 64;
// Message number that insertFieldView formats together with the field's name when no control could
// be made for the field.
constexpr unsigned kNoDefaultView = 10189;

// Wraps a number as a value of the named enumeration, so that a property table stores a typed enum
// and not a bare integer.
KelData enumValue(const char* enumeration, long value)
{
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom(enumeration)), value));
}

// Takes over a freshly created object and returns it as a view. When the object is not a view it
// is disposed of here, so a caller that gets null has nothing left to release. Null in gives null
// out.
KelView* asView(KelProbeObject* made)
{
    auto* view = dynamic_cast<KelView*>(made);
    if (made && !view) {
        // A KelObject is let go through a KelRef that ends with this block; an object of another
        // kind has no such handle and is deleted directly.
        if (auto* object = dynamic_cast<KelObject*>(made)) {
            KelRef<KelObject> last(object);
        } else {
            delete made;
        }
    }
    return view;
}

// Fetches the view's property table, lets `fill` set keys, and applies it
// with the shared empty table or, with `ownLocal`, the view's own local
// properties; the fetched tables are deleted.
template <class Fill>
void configure(KelView* view, Fill fill, bool ownLocal = false, bool forSheet = false)
{
    // A null view is accepted, so callers can pass on the result of a failed creation without
    // testing it first.
    if (!view)
        return;
    KelTable& properties = view->getProperties(false);
    fill(properties);
    // The view may have no local properties even when they are asked for; the empty table below
    // then stands in for them.
    std::unique_ptr<KelTable> local(ownLocal ? view->localProperties() : nullptr);
    KelTable empty(4, false, false);
    view->setProperties(properties, local ? *local : empty, forSheet);
    view->clearMapTable();
    // The table from getProperties belongs to this function once fetched, so it is deleted only
    // after setProperties has read it.
    delete &properties;
}

KelData text(const KelString& value)
{
    return KelData(value);
}

// Builds a justification string by repetition: unit "RL" with count 2 gives "RLRL". A count of
// zero or less gives an empty string.
KelString repeated(const char* unit, long count)
{
    KelString out;
    for (long i = 0; i < count; ++i)
        out = out + unit;
    return out;
}

// The "View Children" of a descriptor, moved into another when that has
// none: the builder's templates keep their views in
// the local descriptor, and the embedded view reads them from its
// descriptor.
void moveChildren(KelTable& from, KelTable& to)
{
    // Nothing moves when the target already has the key, when the source lacks it, or when the
    // value is not a sequence. The type test must come before the cast further down, which is
    // unchecked.
    const KelAtom key("View Children");
    if (to.entryExists(key) || !from.entryExists(key) || from.getType(key) != kelSeqType)
        return;
    // The sequence is stolen and not just read, so that it leaves the source table and has a
    // single owner afterwards.
    to.set(key, KelData(static_cast<KelTypedSeq*>(from.steal(key))));
}

// Finds a nested table by key. Null means that the key is missing or that its value is of another
// type, so callers have one test for both.
KelTable* tableAt(KelTable& table, const char* key)
{
    KelData value;
    if (!table.get(KelAtom(key), value) || value.getType() != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(value);
}

} // namespace

// ==== construction

KelGenerateDefaultView::KelGenerateDefaultView()
{
    // The v members hold the wizard model's starting values and are listed in the class glue at
    // the end. The generation itself reads the f members, which setAttributes fills, so changing a
    // value here does not change a generated dialog.
    vGeometryFormat = 0;
    vLabelOr = 0;
    vNumRows = 4;
    vPixelMaxWidth = 200;
    vRowFirst = true;
    vIncludeOKCancel = true;
    vOKCancelOrientation = 0;
    vShowLabels = true;
}

// Runs the default constructor first and then setAttributes, so the v members keep their defaults
// whatever arguments are passed.
KelGenerateDefaultView::KelGenerateDefaultView(KelClassEl* classElement, KelNum<unsigned short> geometryFormat,
                                               KelNum<unsigned short> labelOrientation, KelDialogType dialogType,
                                               KelNum<unsigned short> pixelMaxWidth, bool includeOKCancel,
                                               KelNum<unsigned short> rows, bool rowFirst, bool embedObjectFields,
                                               bool showLabels, int okCancelOrientation)
    : KelGenerateDefaultView()
{
    setAttributes(classElement, geometryFormat, labelOrientation, dialogType, pixelMaxWidth, includeOKCancel, rows,
                  rowFirst, embedObjectFields, showLabels, okCancelOrientation);
}

KelGenerateDefaultView::KelGenerateDefaultView(const KelGenerateDefaultView& other) : KelObject(other)
{
    copyState(other);
}

KelGenerateDefaultView::~KelGenerateDefaultView() = default;

// The compressor lives until the return, so it spans both the base class assignment and copyState.
// Assigning an object to itself changes nothing.
KelGenerateDefaultView& KelGenerateDefaultView::operator=(const KelGenerateDefaultView& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelObject::operator=(other);
        copyState(other);
    }
    return *this;
}

// Shared by the copy constructor and the assignment operator. A new member has to be added here as
// well, or both will leave it out. The layout cursors and counters are copied too, so a copy made
// in mid-generation carries the same position.
void KelGenerateDefaultView::copyState(const KelGenerateDefaultView& other)
{
    vGeometryFormat = static_cast<int>(other.vGeometryFormat);
    vLabelOr = static_cast<int>(other.vLabelOr);
    vNumRows = static_cast<int>(other.vNumRows);
    vPixelMaxWidth = static_cast<int>(other.vPixelMaxWidth);
    vRowFirst = static_cast<bool>(other.vRowFirst);
    vIncludeOKCancel = static_cast<bool>(other.vIncludeOKCancel);
    vOKCancelOrientation = static_cast<int>(other.vOKCancelOrientation);
    vShowLabels = static_cast<bool>(other.vShowLabels);
    fDeck = static_cast<short>(other.fDeck);
    fButtonDeck = static_cast<short>(other.fButtonDeck);
    fMemberList = other.fMemberList;
    fClass = other.fClass;
    fContainerType = other.fContainerType;
    fLabelOrientation = static_cast<unsigned short>(other.fLabelOrientation);
    fPixelMaxWidth = static_cast<unsigned short>(other.fPixelMaxWidth);
    fRowCount = static_cast<unsigned short>(other.fRowCount);
    fDialogType = other.fDialogType;
    fIncludeOKCancel = other.fIncludeOKCancel;
    fEmbedObjectFields = other.fEmbedObjectFields;
    fShowLabels = other.fShowLabels;
    fRowFirst = other.fRowFirst;
    fOKCancelOrientation = other.fOKCancelOrientation;
    fShell = other.fShell;
    fEmbeddedView = other.fEmbeddedView;
    fButtonContainer = other.fButtonContainer;
    fFieldContainer = other.fFieldContainer;
    fX = other.fX;
    fY = other.fY;
    fRowBottom = other.fRowBottom;
    fRightExtent = other.fRightExtent;
    fGridCursor = other.fGridCursor;
    fGridBase = other.fGridBase;
    fGridColumns = other.fGridColumns;
    fFieldLength = other.fFieldLength;
    fNextTabOrder = other.fNextTabOrder;
    fButtonCount = other.fButtonCount;
}

void KelGenerateDefaultView::setAttributes(KelClassEl* classElement, KelNum<unsigned short> geometryFormat,
                                           KelNum<unsigned short> labelOrientation, KelDialogType dialogType,
                                           KelNum<unsigned short> pixelMaxWidth, bool includeOKCancel,
                                           KelNum<unsigned short> rows, bool rowFirst, bool embedObjectFields,
                                           bool showLabels, int okCancelOrientation)
{
    // The order of this table is the meaning of geometryFormat: 0 is a box, 1 a bulletin board, 2
    // a grid.
    static const char* const kContainerTypes[] = { "Box", "Bulletin Board", "Grid" };
    fClass = classElement;
    // A format of 3 or more is outside the table and leaves the container type as it was.
    const unsigned short format = static_cast<unsigned short>(geometryFormat);
    if (format < 3)
        fContainerType = KelAtom(kContainerTypes[format]);
    // The rest of the code asks only whether this is zero: zero puts the label to the left of its
    // control, and any other value puts it above.
    fLabelOrientation = static_cast<unsigned short>(labelOrientation);
    fDialogType = dialogType;
    fPixelMaxWidth = static_cast<unsigned short>(pixelMaxWidth);
    fIncludeOKCancel = includeOKCancel;
    fRowCount = static_cast<unsigned short>(rows);
    fRowFirst = rowFirst;
    fEmbedObjectFields = embedObjectFields;
    fShowLabels = showLabels;
    // Zero places the buttons to the right of the fields, and any other value places them below.
    fOKCancelOrientation = okCancelOrientation;
}

void KelGenerateDefaultView::next()
{
    // The wizard model steps from deck 0 to deck 1 and no further; a second call in a row does
    // nothing. Both deck numbers move together, here and in back, so they keep their distance.
    if (static_cast<short>(fDeck) != 0)
        return;
    fDeck = static_cast<short>(static_cast<short>(fDeck) + 1);
    fButtonDeck = static_cast<short>(static_cast<short>(fButtonDeck) + 1);
}

void KelGenerateDefaultView::back()
{
    // Stops at deck 0, so repeated calls cannot take the number below zero.
    if (static_cast<short>(fDeck) == 0)
        return;
    fDeck = static_cast<short>(static_cast<short>(fDeck) - 1);
    fButtonDeck = static_cast<short>(static_cast<short>(fButtonDeck) - 1);
}

bool KelGenerateDefaultView::isBoard() const
{
    return fContainerType == KelAtom("Bulletin Board");
}

KelAtom KelGenerateDefaultView::javaName(const char* mfc, const char* java) const
{
    return KelAtom(isJava() ? java : mfc);
}

// ==== rules

bool KelGenerateDefaultView::isObjectButtonType(const KelAtom& type)
{
    // Decides whether a type is shown as a button that stands for an object, and not as a control
    // of its own. Primitives are ruled out before the meta-object is looked up; a type without a
    // meta-object is ruled out next.
    if (kelIsPrimitiveType(type))
        return false;
    KelMetaObject* meta = KelMetaObject::getMetaObject(type, true);
    if (!meta || !meta->isA(KelAtom("KelObject")))
        return false;
    // These classes pass the KelObject test but are treated as plain values, so their fields get a
    // control and never an object button.
    for (const char* excluded : { "KelBaseArray", "KelCurrency", "KelDateTime", "KelResource" })
        if (meta->isA(KelAtom(excluded)))
            return false;
    return true;
}

// A function can be put behind a button when it takes nothing or exactly one object. Two or more
// parameters rule it out.
bool KelGenerateDefaultView::isValidFunction(KelFunctionEl& function)
{
    const long count = function.getParameterCount();
    if (count == 0)
        return true;
    if (count != 1)
        return false;
    const KelParameterDescriptor* only = function.getParameter(0L);
    if (!only)
        return false;
    // A parameter list written as (void) counts as one parameter but means none. The indirection
    // test keeps a void pointer out of this case.
    if (only->getType() == KelAtom("void") && only->getIndirection() == 0)
        return true;
    return isObjectButtonType(only->getType());
}

// Works out the grid from the number of field places, the requested row count and the label
// settings. With 5 labelled fields, 4 rows and labels on the left there are 10 cells; 10 / 4 gives
// 2 columns, the remainder of 5 / 4 adds one, and rounding up to an even number gives 4 columns.
KelViewGenGridShape KelGenerateDefaultView::gridShape(int fields) const
{
    KelViewGenGridShape shape;
    long rows = static_cast<unsigned short>(fRowCount);
    long columns = 2;
    // Without fields the grid keeps the requested rows and two columns, and the justification
    // strings are left as the shape was created with them.
    if (fields == 0) {
        shape.rows = static_cast<short>(rows);
        shape.columns = static_cast<short>(columns);
        return shape;
    }
    // Each labelled field takes two cells, one for the label and one for the control.
    const long cells = fShowLabels ? long(fields) * 2 : fields;
    // Zero rows would divide by zero below, so it is taken as one.
    if (rows == 0)
        rows = 1;
    columns = cells / rows;
    // The second test avoids an extra column when one column already has room: 3 unlabelled fields
    // in 8 rows need no more than the single column that the minimum below provides.
    if (fields % rows != 0 && rows < cells)
        ++columns;
    // More rows than controls would leave no column at all.
    if (columns < 1)
        columns = 1;
    // Labels and controls come in pairs, so an odd count is rounded up; otherwise the last pair
    // would be split. One column becomes 2, three become 4.
    if (columns % 2 == 1 && fShowLabels)
        ++columns;
    const bool labelsLeft = static_cast<unsigned short>(fLabelOrientation) == 0;
    if (labelsLeft) {
        if (columns < 2 && fShowLabels)
            columns = 2;
        shape.rows = static_cast<short>(rows);
        shape.columns = static_cast<short>(columns);
        shape.base = 0;
    } else {
        // With labels above, the pairs run downwards, so rows and columns change places. Six
        // labelled fields with a row count of 3 have 12 cells and 4 computed columns; the result
        // is a grid of 4 rows by 3 columns, where label rows and control rows alternate.
        long gridRows = columns;
        if (fShowLabels && gridRows < 2)
            gridRows = 2;
        shape.rows = static_cast<short>(gridRows);
        shape.columns = static_cast<short>(rows);
        // For the row-first order the base is the index just past the first row of labels, which
        // is how insertIntoGrid detects the end of that row. For the column-first order it is the
        // current column and starts at 0.
        shape.base = fRowFirst ? int(rows) : 0;
    }
    // Labels on the left get one "RL" per pair of columns, so 4 columns give "RLRL". Labels above
    // give every column "L". Without labels no column string is set.
    if (fShowLabels)
        shape.columnJustification = labelsLeft ? repeated("RL", shape.columns / 2) : repeated("L", shape.columns);
    shape.rowJustification = repeated("C", shape.rows);
    return shape;
}

// Widens the limits in place so that a caption fits. With limits 10 and 30, a caption of 15
// characters gives 17 and 30, and one of 35 gives 37 and 45. A limit equal to the length is left
// alone.
void KelGenerateDefaultView::buttonChars(long length, short& minChars, short& maxChars)
{
    if (minChars < length)
        minChars = static_cast<short>(length + 2);
    if (maxChars < length)
        maxChars = static_cast<short>(length + 10);
}

// Limits the length and adds two characters of room: 20 gives 22, and 255 gives 66. The caller
// tests for a negative length beforehand.
long KelGenerateDefaultView::fieldChars(long length)
{
    return std::min(length, kMaxFieldChars) + 2;
}

// ==== views

KelRef<KelContainer> KelGenerateDefaultView::getContainer(const KelAtom& type, bool showInternalMargin,
                                                           int justification, int orientation)
{
    // Creates a container by its registered name and sets the common layout properties. Box and
    // Grid have Java counterparts, while other names are used unchanged. A failure at any step
    // gives an empty reference, which callers must test for.
    KelAtom name = type;
    if (isJava() && type == KelAtom("Box"))
        name = KelAtom("Java Box");
    else if (isJava() && type == KelAtom("Grid"))
        name = KelAtom("Java Grid");
    KelProbeObject* made = nullptr;
    if (!KelMetaObject::createContainerView(made, name, kelViewInteractorType))
        return KelRef<KelContainer>();
    KelView* view = asView(made);
    auto* container = dynamic_cast<KelContainer*>(view);
    if (!container) {
        // The view exists but cannot hold children; the temporary reference lets it go before the
        // empty result is returned.
        KelRef<KelView> last(view);
        return KelRef<KelContainer>();
    }
    // The reference is taken before the properties are touched, so the container is held from here
    // on.
    KelRef<KelContainer> held(container);
    configure(container, [&](KelTable& table) {
        table.set(KelAtom("Justification"), enumValue("Justification", justification));
        table.set(KelAtom("Show Internal Margin"), KelData(showInternalMargin));
        table.set(KelAtom("Orientation"), enumValue("KelOrientation", orientation));
        table.set(KelAtom("Margin"), KelData(false));
        table.set(KelAtom("Border Height"), KelData(false));
    });
    return held;
}

KelRef<KelGrid> KelGenerateDefaultView::getGrid(KelNum<short> rows, KelNum<short> columns,
                                                 const KelString& rowJustification,
                                                 const KelString& columnJustification, short marginWidth,
                                                 short marginHeight, bool, int)
{
    // The grid is configured twice: getContainer sets what all containers share, and the second
    // pass adds the row, column, justification and margin keys. The last two parameters are
    // unnamed and have no effect.
    KelRef<KelContainer> made = getContainer(KelAtom("Grid"), true, 1, 1);
    auto* grid = dynamic_cast<KelGrid*>(static_cast<KelContainer*>(made));
    // If the created container is no grid, it is let go with the local reference and the caller
    // gets an empty one.
    if (!grid)
        return KelRef<KelGrid>();
    KelRef<KelGrid> held(grid);
    configure(
        grid,
        [&](KelTable& table) {
            table.set(KelAtom("Number Of Rows"), KelData(static_cast<short>(rows)));
            table.set(KelAtom("Number Of Columns"), KelData(static_cast<short>(columns)));
            table.set(KelAtom("Justification (Row)"), text(rowJustification));
            table.set(KelAtom("Justification (Column)"), text(columnJustification));
            table.set(KelAtom("Grid Margin Width"), KelData(marginWidth));
            table.set(KelAtom("Grid Margin Height"), KelData(marginHeight));
        },
        false, true);
    return held;
}

KelRef<KelView> KelGenerateDefaultView::getDecorationView(const KelString& caption, const KelAtom& decorationClass,
                                                          bool plain)
{
    KelProbeObject* made = nullptr;
    if (!KelMetaObject::createDecorationView(made, decorationClass, kelViewInteractorType))
        return KelRef<KelView>();
    KelRef<KelView> view(asView(made));
    // Spacers are made through this same method but have no text to measure, so the two text
    // sizing keys are left out for them.
    const bool spacing = decorationClass == KelAtom("Spacing") || decorationClass == KelAtom("Java Spacing");
    configure(view, [&](KelTable& table) {
        // A field label gets a colon and a blank after the name; a plain caption, such as the
        // message for a field without a view, is shown as it is.
        table.set(KelAtom("Caption"), text(plain ? caption : caption + ": "));
        if (!spacing) {
            table.set(KelAtom("Size To Text"), KelData(true));
            table.set(KelAtom("Min Chars"), KelData(0L));
        }
    });
    return view;
}

KelRef<KelView> KelGenerateDefaultView::getGlueView(const KelAtom& name, short minimum, short maximum, short current,
                                                    bool separator)
{
    // Builds the spacer as a decoration and then adds its size keys in a second pass. If the
    // decoration could not be created, configure skips the null view and the empty reference is
    // returned.
    KelRef<KelView> glue = getDecorationView(KelString(name.str()), javaName("Spacing", "Java Spacing"), false);
    configure(glue, [&](KelTable& table) {
        table.set(KelAtom("Current Size"), KelData(long(current)));
        table.set(KelAtom("Show Separator"), KelData(separator));
        table.set(KelAtom("Min Spacer Size"), KelData(long(minimum)));
        table.set(KelAtom("Max Spacer Size"), KelData(long(maximum)));
    });
    return glue;
}

KelRef<KelView> KelGenerateDefaultView::getFunctionButton(const KelAtom& name, const KelAtom& caption,
                                                          bool isDefault, long environmentId, short minChars,
                                                          short maxChars)
{
    // A nil caption falls back on the name, so the button is never sized for a missing caption.
    const KelAtom shown = caption == KEL_NIL_ATOM ? name : caption;
    // The limits are passed by value to this method, so widening them here affects this button and
    // not the caller.
    buttonChars(static_cast<long>(std::string(shown.str()).size()), minChars, maxChars);
    // The button is created through the meta-object of KelFunction, for object fields as well;
    // insertObjectButton corrects the data type afterwards.
    KelMetaObject* function = KelMetaObject::getMetaObject(KelAtom("KelFunction"), false);
    KelProbeObject* made = nullptr;
    if (!function
        || !function->createControlViewFromName(made, javaName("Function Button", "Java Button"), nullptr,
                                                kelViewInteractorType))
        return KelRef<KelView>();
    KelRef<KelView> button(asView(made));
    if (!button)
        return button;
    // The number is taken only once the button exists, so a failed creation leaves no gap in the
    // tab order.
    const short order = fNextTabOrder++;
    configure(button, [&](KelTable& table) {
        table.set(KelAtom("Caption"), text(KelString(shown.str())));
        table.set(KelAtom("Is Default Button"), KelData(isDefault));
        table.set(KelAtom("Min Chars"), KelData(long(minChars)));
        table.set(KelAtom("Max Chars"), KelData(long(maxChars)));
        table.set(KelAtom("Tab Order"), KelData(order));
    });
    // The bridge ties the button to the member by name. Without a bridge the button is still
    // returned, just not tied to anything.
    if (KelBridge* bridge = button->getBridge()) {
        bridge->setFieldName(name);
        bridge->setDataType(KelAtom("KelFunction"));
        bridge->setEnvObjectId(environmentId);
    }
    // Gives the button its desired size at the origin. It comes after the caption and the
    // character limits are set, and layoutButtons later reads this width and height to place the
    // button on a bulletin board.
    button->setBounds(KelRect(0, 0, button->desiredWidth(), button->desiredHeight()), true, true, true);
    return button;
}

void KelGenerateDefaultView::insertObjectButton(const KelAtom& fieldName, const KelAtom& fieldType,
                                                KelContainer* container)
{
    KelRef<KelView> button = getFunctionButton(fieldName, fieldName, false, -1, 10, 30);
    if (!button || !container)
        return;
    // getFunctionButton has marked the button as a KelFunction; the type of the object field
    // replaces that here.
    if (KelBridge* bridge = button->getBridge())
        bridge->setDataType(fieldType);
    button->setInteractorName(KelAtom("Function Button"));
    container->insertChild(button);
}

// ==== members

std::vector<KelFieldEl*> KelGenerateDefaultView::consideredFields()
{
    // Chooses the fields to generate. An empty member list means all the fields the class itself
    // declares. The result holds plain pointers to the class's elements, which callers use but do
    // not delete.
    std::vector<KelFieldEl*> fields;
    if (!fClass)
        return fields;
    if (fMemberList.length() == 0) {
        for (long i = 0; i < fClass->fFields.length(); ++i)
            if (KelFieldEl* field = fClass->fFields[i])
                fields.push_back(field);
        return fields;
    }
    // With a member list, only selected names count, in the order of the list. A list with nothing
    // selected therefore gives no fields, not all of them. Names are looked up through the
    // inheritance, and a name that is not a field, such as a function's, is skipped.
    for (long i = 0; i < fMemberList.length(); ++i) {
        if (!fMemberList.isSelected(i))
            continue;
        if (KelFieldEl* field
            = fClass->getInheritedField(KelAtom(*static_cast<KelAtomString*>(fMemberList.getElementPtr(i)))))
            fields.push_back(field);
    }
    return fields;
}

std::vector<KelFunctionEl*> KelGenerateDefaultView::consideredFunctions()
{
    // Follows the same rule as consideredFields and reads the same member list, so one list can
    // name fields and functions side by side and each method picks out its own.
    std::vector<KelFunctionEl*> functions;
    if (!fClass)
        return functions;
    if (fMemberList.length() == 0) {
        for (long i = 0; i < fClass->fFunctions.length(); ++i)
            if (KelFunctionEl* function = fClass->fFunctions[i])
                functions.push_back(function);
        return functions;
    }
    for (long i = 0; i < fMemberList.length(); ++i) {
        if (!fMemberList.isSelected(i))
            continue;
        if (KelFunctionEl* function
            = fClass->getInheritedFunction(KelAtom(*static_cast<KelAtomString*>(fMemberList.getElementPtr(i)))))
            functions.push_back(function);
    }
    return functions;
}

void KelGenerateDefaultView::getChildDefaultViews()
{
    // Functions come first, so their buttons stand before those of object fields and have lower
    // tab numbers than the fields. Both steps put buttons into fButtonContainer, which
    // getGeneratedView sets beforehand.
    getFunctionViews();
    getFieldViews();
}

void KelGenerateDefaultView::getFunctionViews()
{
    for (KelFunctionEl* function : consideredFunctions())
        if (isValidFunction(*function))
            generateFunctionView(function);
}

void KelGenerateDefaultView::generateFunctionView(KelFunctionEl* function)
{
    const KelAtom name = function->elementName();
    // Ten and thirty are the starting character limits; getFunctionButton raises them for a long
    // name.
    KelRef<KelView> button = getFunctionButton(name, name, false, -1, 10, 30);
    if (!button || !fButtonContainer)
        return;
    fButtonContainer->insertChild(button);
    // Counted only after the insertion. getGeneratedView uses the count to decide whether to add a
    // separator and whether the button box is kept.
    ++fButtonCount;
}

// Counts the fields that will take a place in the field container; it does not add up lengths.
// Object fields shown as buttons are left out. The test has to agree with the one in
// generateFieldView, because gridShape sizes the grid from this number.
int KelGenerateDefaultView::computeTotalFieldLen()
{
    int count = 0;
    const bool ownList = fMemberList.length() == 0;
    for (KelFieldEl* field : consideredFields()) {
        if (ownList && field->getKind() != KelProjectElement::kelFieldKind)
            continue;
        if (!isObjectButtonType(field->fieldTypeName()) || field->fieldIsArray() || fEmbedObjectFields)
            ++count;
    }
    return count;
}

void KelGenerateDefaultView::getFieldViews()
{
    // Counted before any view is made, since the grid needs its final shape at creation.
    const int count = computeTotalFieldLen();
    fGridCursor = 0;
    fGridBase = 0;
    if (fContainerType == KelAtom("Grid")) {
        const KelViewGenGridShape shape = gridShape(count);
        fFieldContainer = getGrid(shape.rows, shape.columns, shape.rowJustification, shape.columnJustification, 2,
                                  2, true, 1);
        // Replaces the requested row count by the real number of grid rows, which differs when
        // labels stand above. insertIntoGrid depends on this value, on the column count and on the
        // base, so all three are set before the first field is generated.
        fRowCount = static_cast<unsigned short>(shape.rows);
        fGridColumns = shape.columns;
        fGridBase = shape.base;
    } else if (fContainerType == KelAtom("Box")) {
        fFieldContainer = getContainer(KelAtom("Box"), false, 0, 1);
    } else {
        // On a bulletin board there is no container in between: the fields become children of the
        // embedded view itself.
        fFieldContainer = static_cast<KelContainer*>(static_cast<KelEmbeddedView*>(fEmbeddedView));
    }
    for (KelFieldEl* field : consideredFields())
        generateFieldView(field);
    // An empty box or grid is dropped so that getGeneratedView inserts nothing. On a board the
    // member refers to the embedded view and is kept.
    if (count == 0 && !isBoard())
        fFieldContainer = nullptr;
}

void KelGenerateDefaultView::getAllFieldMemberViews()
{
    // Generates the views into whatever container is already set. Unlike getFieldViews it creates
    // no container and does not restart the grid cursor.
    for (KelFieldEl* field : consideredFields())
        generateFieldView(field);
}

void KelGenerateDefaultView::generateFieldView(KelFieldEl* field)
{
    const KelAtom name = field->elementName();
    const KelAtom type = field->fieldTypeName();
    const bool array = field->fieldIsArray();
    // The length reaches insertFieldView through this member and not as an argument, so it has to
    // be set before each call.
    fFieldLength = field->fieldLength();
    KelMetaObject* meta = KelMetaObject::getMetaObject(type, true);
    // A type without a meta-object has no view to offer: the field gets
    // the text that says so.
    if (!meta) {
        insertFieldView(name, type, KEL_NIL_ATOM, false, KEL_NIL_ATOM);
        return;
    }
    const bool object = isObjectButtonType(type);
    // A single object field becomes a button beside the functions, unless objects are to be
    // embedded. Arrays of objects go on to get a control.
    if (object && !array && !fEmbedObjectFields) {
        // Counted only when a button was made.
        const long before = fButtonContainer ? fButtonContainer->numChildren() : 0;
        insertObjectButton(name, type, fButtonContainer);
        if (fButtonContainer && fButtonContainer->numChildren() > before)
            ++fButtonCount;
        return;
    }
    KelAtom control;
    bool embedded = false;
    if (object && !array) {
        embedded = true;
        // An embedded object uses the default view of its class for this dialog type. If there is
        // none, the direct superclass is asked, but no class further up.
        control = meta->getDefaultView(kelViewInteractorType, true, fDialogType, true);
        if (control == KEL_NIL_ATOM)
            if (KelMetaObject* super = meta->getSuperClassMO())
                control = super->getDefaultView(kelViewInteractorType, true, fDialogType, true);
    } else if (type == KelAtom("KelNum<bool>")) {
        // Tested before the general primitive case, which would otherwise choose the default
        // control of KelPrimitive for it.
        control = javaName("Check Box", "Java Check Box");
    } else if (meta->isEnumeration()) {
        control = javaName("ComboBox", "Java ComboBox");
    } else if (kelIsPrimitiveType(type) && type != KelAtom("KelSignal")) {
        // Primitives share the default control name of KelPrimitive. KelSignal is kept out and
        // asks its own meta-object in the last branch.
        KelMetaObject* primitive = KelMetaObject::getMetaObject(KelAtom("KelPrimitive"), false);
        control = primitive ? primitive->getDefaultView(kelViewInteractorType, false, fDialogType, false)
                            : KEL_NIL_ATOM;
        // The name is every primitive's, but the field's own class builds
        // the control: one without it (an atom string, a data object) gets
        // the text of a field without a view, not a box announcing a
        // default it does not have.
        if (control != KEL_NIL_ATOM && !meta->getControlTableFromName(control))
            control = KEL_NIL_ATOM;
    } else {
        // Reached by arrays of objects, by KelSignal and by value-like classes such as
        // KelDateTime, each asked for its own default control. The answer may be nil, in which
        // case insertFieldView shows the message text.
        control = meta->getDefaultView(kelViewInteractorType, false, fDialogType, false);
    }
    insertFieldView(name, type, control, embedded, KEL_NIL_ATOM);
}

// Makes the control and the label and passes them to the placement for the current container type.
// A nil control name, a type without a meta-object or a failed creation all end in a message text
// in place of the control, so the field still fills its place in the layout.
void KelGenerateDefaultView::insertFieldView(const KelAtom& fieldName, const KelAtom& fieldType,
                                             const KelAtom& controlName, bool embedded, const KelAtom& elementType)
{
    const KelAtom labelClass = javaName("Text", "Java Text");
    KelRef<KelView> control;
    KelMetaObject* meta = KelMetaObject::getMetaObject(fieldType, true);
    if (controlName != KEL_NIL_ATOM && meta) {
        KelProbeObject* made = nullptr;
        if (embedded) {
            // An embedded view is described by a table: its "Constructor" entry names the class to
            // create, and the parent and local descriptors supply the properties. They are applied
            // only when both are present.
            if (KelTable* composed = meta->getComposedViewTableFromName(controlName, fDialogType, true)) {
                KelData constructor = composed->getOrDefault(KelAtom("Constructor"), KelData(KEL_NIL_ATOM));
                made = KelProbeObject::createFromName(KelAtom(constructor), nullptr);
                control = asView(made);
                KelTable* parent = tableAt(*composed, "Parent Descriptor");
                KelTable* local = tableAt(*composed, "Local Descriptor");
                if (control && parent && local)
                    control->setProperties(*parent, *local, false);
            }
        } else if (meta->createControlViewFromName(made, controlName, nullptr, kelViewInteractorType)) {
            control = asView(made);
        }
    }
    if (control) {
        // Only a real control takes a tab number; message texts and labels do not.
        const short order = fNextTabOrder++;
        configure(
            control,
            [&](KelTable& table) {
                table.set(KelAtom("Caption"), text(KelString(fieldName.str())));
                table.setOrDefault(KelAtom("Element Type"), KelData(elementType), KelData(KEL_NIL_ATOM), false);
                table.set(KelAtom("Data Type"), KelData(fieldType));
                table.set(KelAtom("Field Name"), KelData(fieldName));
                table.set(KelAtom("Tab Order"), KelData(order));
                // A negative length means that no size is imposed. Otherwise all three keys get
                // the same number, so a field of 20 characters has 22 as minimum, desired and
                // maximum.
                if (fFieldLength >= 0) {
                    const long chars = fieldChars(fFieldLength);
                    for (const char* key : { "Min Chars", "Desired Chars", "Max Chars" })
                        table.set(KelAtom(key), KelData(chars));
                }
            },
            true);
    } else {
        // The message is shown plain, without the colon that labels get.
        KelString message;
        message.formatKpjMessage(kNoDefaultView, fieldName.str());
        control = getDecorationView(message, KelAtom("Text"), true);
        if (isJava())
            control = getDecorationView(message, labelClass, true);
    }
    // Stays empty when labels are switched off; the three placement methods accept a null label.
    KelRef<KelView> label;
    if (fShowLabels)
        label = getDecorationView(KelString(fieldName.str()), labelClass, false);
    if (fContainerType == KelAtom("Box"))
        insertIntoBox(label, control);
    else if (isBoard())
        insertIntoBBoard(label, control);
    else
        insertIntoGrid(label, control);
}

// ==== placing

void KelGenerateDefaultView::insertIntoBox(KelView* label, KelView* control)
{
    // Adds one field to the field box. Without a label the control goes in alone.
    if (!fFieldContainer)
        return;
    if (!fShowLabels || !label) {
        if (control)
            fFieldContainer->insertChild(KelRef<KelView>(control));
        return;
    }
    // With labels above, label and control are simply two successive children of the box.
    if (static_cast<unsigned short>(fLabelOrientation) != 0) {
        fFieldContainer->insertChild(KelRef<KelView>(label));
        if (control)
            fFieldContainer->insertChild(KelRef<KelView>(control));
        return;
    }
    // With labels on the left, each field gets a row box of its own, with orientation 0 where the
    // field box has 1, so that the two stand side by side inside the stack of fields.
    KelRef<KelContainer> row = getContainer(KelAtom("Box"), true, 1, 0);
    if (!row)
        return;
    row->insertChild(KelRef<KelView>(label));
    if (control)
        row->insertChild(KelRef<KelView>(control));
    fFieldContainer->insertChild(KelRef<KelView>(static_cast<KelContainer*>(row)));
}

void KelGenerateDefaultView::insertIntoBBoard(KelView* label, KelView* control)
{
    // Adds label and control as children in field order and then positions them. The order matters
    // later: layoutButtons takes the last child of the view as the lower edge of the fields.
    if (!fEmbeddedView)
        return;
    if (fShowLabels && label)
        fEmbeddedView->insertChild(KelRef<KelView>(label));
    if (control)
        fEmbeddedView->insertChild(KelRef<KelView>(control));
    computePosition(fShowLabels ? label : nullptr, control);
}

// Places the pairs from left to right and starts a new row when the next one would pass the
// maximum width. fX and fY are the next free corner, and fRowBottom is the lowest edge so far. A
// missing label or control counts as size zero.
void KelGenerateDefaultView::computePosition(KelView* label, KelView* control)
{
    const int lw = label ? int(label->desiredWidth()) : 0;
    const int lh = label ? int(label->desiredHeight()) : 0;
    const int cw = control ? int(control->desiredWidth()) : 0;
    const int ch = control ? int(control->desiredHeight()) : 0;
    const bool above = static_cast<unsigned short>(fLabelOrientation) != 0;
    // With the label on the left, a 40 by 16 label and a 100 by 20 control give h = 20 and w = 40
    // + 100 + 16 = 156. With the label above, the same pair gives h = 16 + 20 + 16 = 52 and w =
    // 100.
    const int h = above ? lh + ch + 2 * kSpacing : std::max(lh, ch);
    const int w = above ? std::max(lw, cw) : lw + cw + 2 * kSpacing;
    // With a maximum of 200, a pair 156 wide fits at x = 8, ending at 164. The next starts at 172
    // and would end at 328, so it moves to x = 8 below the tallest pair of the row. A pair wider
    // than the maximum is still placed and sticks out.
    if (fX + w > static_cast<unsigned short>(fPixelMaxWidth)) {
        fX = kSpacing;
        fY = fRowBottom + kSpacing;
        fRowBottom = fY + h;
    }
    if (label)
        label->setBounds(KelRect(fX, fY, fX + lw, fY + lh), true, true, true);
    if (control) {
        // At corner (8, 8), a 40 by 16 label puts the control at (56, 8) when it is on the left,
        // and at (8, 32) when it is above.
        const int left = above ? fX : fX + lw + kSpacing;
        const int top = above ? fY + lh + kSpacing : fY;
        control->setBounds(KelRect(left, top, left + cw, top + ch), true, true, true);
    }
    // The maximum is kept because pairs in a row differ in height; the next row must clear the
    // tallest, and getGeneratedView uses the final value as the height of the board.
    fRowBottom = std::max(fRowBottom, fY + h);
    fX += w + kSpacing;
    fRightExtent = std::max(fRightExtent, fX);
}

// Gives each view a cell index counted row by row, so index = row * columns + column. Label
// position and fill order make four cases, and fGridCursor and fGridBase mean different things in
// them: sometimes row and column, sometimes cell indexes.
void KelGenerateDefaultView::insertIntoGrid(KelView* label, KelView* control)
{
    if (!fFieldContainer)
        return;
    const long columns = fGridColumns;
    const long rows = static_cast<unsigned short>(fRowCount);
    // A null view leaves its cell unfilled while the cursor still moves on, so the following
    // fields keep their cells.
    auto place = [this](KelView* view, long index) {
        if (view)
            fFieldContainer->insertChild(KelRef<KelView>(view), index);
    };
    const bool above = static_cast<unsigned short>(fLabelOrientation) != 0;
    const bool withLabel = fShowLabels && label;
    if (above && !fRowFirst) {
        // Labels above, column by column: the cursor is the label's row and the base is the
        // column. In 4 rows by 3 columns the first pair gets cells 0 and 3 and the second 6 and 9.
        const long i = long(fGridCursor) * columns + fGridBase;
        if (withLabel)
            place(label, i);
        place(control, i + columns);
        // rows - 2 is the last row that can hold a label with a control beneath it. After cells 6
        // and 9 the next pair starts a new column at 1 and 4.
        if (fGridCursor == rows - 2) {
            fGridCursor = 0;
            ++fGridBase;
        } else {
            fGridCursor += fShowLabels ? 2 : 1;
        }
    } else if (above) {
        // Labels above, row by row: the cursor is the label's cell, and the control goes one row
        // lower. With 3 columns the labels take 0, 1, 2 and the controls 3, 4, 5.
        if (withLabel)
            place(label, fGridCursor);
        place(control, fGridCursor + columns);
        if (fGridCursor == fGridBase - 1) {
            // After label 2 the cursor skips the row of controls: 2 + 3 + 1 = 6. The base then
            // becomes 6 + 3 = 9, the end of the new label row. The base is worked out from the new
            // cursor, so these two lines cannot be swapped.
            fGridCursor = int(fGridCursor + columns + 1);
            fGridBase = int(fGridCursor + columns);
        } else {
            ++fGridCursor;
        }
    } else if (!fRowFirst) {
        // Labels on the left, column by column: the cursor is the row and the base the column of
        // the label. In a 4 by 4 grid the pairs take 0 and 1, 4 and 5, 8 and 9, 12 and 13, and
        // then go on at 2 and 3.
        long i = long(fGridCursor) * columns + fGridBase;
        if (withLabel) {
            place(label, i);
            ++i;
        }
        place(control, i);
        if (++fGridCursor == rows) {
            fGridCursor = 0;
            // A labelled field is two columns wide, so the next group starts two columns further
            // on.
            fGridBase += fShowLabels ? 2 : 1;
        }
    } else {
        // Labels on the left, row by row: the cells are simply filled in sequence, so the cursor
        // is the cell index itself and the base is not used.
        if (withLabel)
            place(label, fGridCursor++);
        place(control, fGridCursor++);
    }
}

// Moves the collected buttons of a bulletin board dialog into the embedded view, in one row below
// the fields or one column to their right, and reports the space they cover in area. With nothing
// to place it returns early and leaves area unchanged.
void KelGenerateDefaultView::layoutButtons(KelRect& area, int buttons)
{
    if (!fIncludeOKCancel && buttons == 0)
        return;
    if (!fButtonContainer || !fEmbeddedView)
        return;
    const bool below = fOKCancelOrientation != 0;
    long x = kSpacing;
    long y = kSpacing;
    if (below) {
        // Read before the loop adds any button, while the last child is still a field's view. An
        // empty view starts the row at y = 8.
        const long last = fEmbeddedView->numChildren() - 1;
        KelView* lastChild = last >= 0 ? fEmbeddedView->childView(last) : nullptr;
        y = (lastChild ? lastChild->getBounds().bottom : 0) + kSpacing;
    } else {
        // The column starts just past the field area: a maximum width of 200 gives x = 208.
        x = kSpacing + static_cast<unsigned short>(fPixelMaxWidth);
    }
    area = KelRect();
    // Taking the first child each time empties the container in order. The local reference holds
    // the button while it belongs to neither container.
    while (fButtonContainer->numChildren() > 0) {
        KelRef<KelView> button = fButtonContainer->deleteChild(0L);
        if (!button)
            continue;
        const KelRect at(x, y, x + button->getWidth(), y + button->getHeight());
        button->setBounds(at, true, true, true);
        if (below)
            x += at.width() + kSpacing;
        else
            y += at.height() + kSpacing;
        fEmbeddedView->insertChild(button);
        area.unionRect(area, at);
    }
    // Adds the margin to the right and bottom edges, which getGeneratedView then includes in the
    // size of the board.
    area.right += kSpacing;
    area.bottom += kSpacing;
}

// ==== the dialog

KelViewConnection* KelGenerateDefaultView::getGeneratedView()
{
    // Builds the whole dialog: copies the templates, creates the shell and the embedded view,
    // finds or makes the button container, generates the members, arranges fields and buttons, and
    // writes the resulting properties back into the element. Null is returned when there is no
    // class, a template is missing or the embedded view cannot be created.
    KelClassEl* cls = fClass;
    if (!cls)
        return nullptr;
    const bool board = isBoard();
    const KelAtom base(isJava() ? "Java Dialog" : "MFC Dialog");
    const KelAtom name = fClass->getDefaultName(KelString(base.str()), true);
    // The element starts from the builder's dialog templates ("Stretchable
    // Dialog" unless the fields go on a bulletin board), the Java ones for
    // a Java dialog.
    std::unique_ptr<KelViewConnection> element(
        isJava() ? static_cast<KelViewConnection*>(new KelJavaDialogEl(name, cls, !board))
                 : new KelDialogEl(name, cls, !board));
    KelTable* descriptor = element->getConnectionDescriptor();
    KelTable* shellTemplate = element->getShellDescriptor();
    KelTable* parentTemplate = element->getParentDescriptor();
    KelTable* localTemplate = element->getLocalDescriptor();
    // The element is still held by the unique_ptr, so leaving here deletes it along with its
    // templates.
    if (!descriptor || !shellTemplate || !parentTemplate || !localTemplate)
        return nullptr;
    // The changes below are made on local tables built from the templates. The element's own
    // descriptor gets its new tables at the very end.
    KelTable shellDescriptor(*shellTemplate);
    KelTable parentDescriptor(*parentTemplate);
    KelTable localDescriptor(*localTemplate);
    // Has to happen before the embedded view receives its properties, since the child views looked
    // up later come from there.
    moveChildren(localDescriptor, parentDescriptor);
    const KelString className(fClass->elementName().str());
    shellDescriptor.set(KelAtom("Caption"), text(className));
    shellDescriptor.set(KelAtom("Interactor Name"), KelData(name));
    parentDescriptor.set(KelAtom("Caption"), text(KelString(name.str())));
    parentDescriptor.set(KelAtom("Interactor Name"), KelData(name));

    fShell = new KelShell;
    {
        KelTable empty(4, false, false);
        fShell->setProperties(shellDescriptor, empty, false);
    }
    auto* embedded = dynamic_cast<KelEmbeddedView*>(asView(KelProbeObject::createFromName(
        javaName("KelEmbeddedView", "KelJavaEmbeddedView"), nullptr)));
    if (!embedded) {
        // The shell member is cleared so that no half-built dialog stays behind in the generator.
        fShell = nullptr;
        return nullptr;
    }
    fEmbeddedView = embedded;
    embedded->setProperties(parentDescriptor, localDescriptor, false);
    fShell->insertChild(KelRef<KelView>(embedded));

    // holder and okIndex say where OK and Cancel are: two neighbouring children, starting at
    // okIndex. On a board they are the first two children of the embedded view; otherwise they are
    // in the button box.
    KelContainer* holder = embedded;
    long okIndex = 0;
    KelRef<KelContainer> outer;
    const bool below = fOKCancelOrientation != 0;
    if (!board) {
        outer = dynamic_cast<KelContainer*>(embedded->childView(0));
        KelBox* buttonBox = nullptr;
        if (outer) {
            // The template's first child is removed, which brings the button box to index 0. The
            // generated field container is inserted in the vacated place further down.
            outer->deleteChild(0L);
            buttonBox = dynamic_cast<KelBox*>(outer->childView(0));
        }
        fButtonContainer = buttonBox;
        if (buttonBox && below) {
            // Keeps the button box alive between its removal from the outer box and its insertion
            // into the embedded view.
            KelRef<KelView> held(buttonBox);
            buttonBox->changeOrientation(kelHorizontal);
            embedded->changeOrientation(kelVertical);
            outer->deleteChild(held);
            embedded->insertChild(held, 1);
            // The last child of the box moves to the front when the buttons lie below. This shifts
            // OK and Cancel from 0 and 1 to 1 and 2, which is why okIndex becomes 1.
            KelRef<KelView> last = buttonBox->deleteChild(buttonBox->numChildren() - 1);
            if (last)
                buttonBox->insertChild(last, 0);
            okIndex = 1;
        }
        holder = buttonBox;
    } else {
        // A board has no button box, so a free-standing container collects the buttons until
        // layoutButtons moves them.
        fButtonContainer = new KelContainer;
    }
    if (!fIncludeOKCancel && holder) {
        // The same index is deleted twice because Cancel moves up into the place of OK after the
        // first deletion.
        holder->deleteChild(okIndex);
        holder->deleteChild(okIndex);
    }
    getChildDefaultViews();
    if (fIncludeOKCancel && holder) {
        // OK and Cancel get their tab numbers after the members, so they come last. This is done
        // while they are still at okIndex in holder; on a board they are moved just afterwards.
        for (long i = okIndex; i < okIndex + 2; ++i)
            if (KelView* button = holder->childView(i))
                if (KelBridge* bridge = button->getBridge())
                    bridge->setTabOrder(fNextTabOrder++);
    }
    KelRect buttonArea;
    if (board) {
        if (fIncludeOKCancel) {
            // Both are taken from index 0, one after the other. They are then inserted at the
            // front in reverse, Cancel first, which leaves OK, Cancel and then the member buttons.
            KelRef<KelView> ok = embedded->deleteChild(0L);
            KelRef<KelView> cancel = embedded->deleteChild(0L);
            if (cancel)
                fButtonContainer->insertChild(cancel, 0);
            if (ok)
                fButtonContainer->insertChild(ok, 0);
        }
        // Runs after all fields are placed, because a button row below starts at the last field's
        // lower edge.
        layoutButtons(buttonArea, fButtonCount);
    }
    if (fButtonCount > 0) {
        if (fIncludeOKCancel && fButtonContainer && !board) {
            // Separates OK and Cancel from the member buttons. The two occupy 0 and 1, so the
            // spacer goes to 2; with the buttons below they occupy 1 and 2, so it goes to 3.
            KelRef<KelView> glue = getGlueView(KelAtom("glue"), 2, 2, 2, true);
            if (glue)
                fButtonContainer->insertChild(glue, below ? 3 : 2);
        }
    } else if (!fIncludeOKCancel && !board && fButtonContainer) {
        // With neither OK and Cancel nor member buttons, the box would be empty, so it is taken
        // out of its parent.
        if (KelContainer* parent = fButtonContainer->getParentContainer())
            parent->deleteChild(parent->childIndex(KelRef<KelView>(static_cast<KelContainer*>(fButtonContainer))));
    }
    if (!board) {
        KelContainer* fieldsInto = outer;
        // The outer box is needed only to hold fields and buttons side by side. When there are no
        // buttons, or they lie below, it is removed and the fields go straight into the embedded
        // view. Index 0 puts them ahead of the button box in both arrangements.
        if ((!fIncludeOKCancel && fButtonCount == 0) || below || !outer) {
            if (outer)
                embedded->deleteChild(KelRef<KelView>(static_cast<KelContainer*>(outer)));
            fieldsInto = embedded;
        }
        if (fFieldContainer)
            fieldsInto->insertChild(KelRef<KelView>(static_cast<KelContainer*>(fFieldContainer)), 0);
    } else {
        // The board is as wide as the maximum width and as high as the lowest field edge, then
        // extended to take in the button area if there are buttons.
        KelRect bounds = embedded->getBounds();
        bounds.width(static_cast<unsigned short>(fPixelMaxWidth));
        bounds.height(fRowBottom);
        if (fIncludeOKCancel || fButtonCount > 0)
            bounds.unionRect(bounds, buttonArea);
        embedded->setBounds(bounds, true, true, true);
    }

    // Unlike in configure, these tables are not deleted here, since the descriptor takes them. The
    // shell's list of children is replaced by an empty sequence; the embedded view is described
    // under its own "Parent Descriptor" key.
    KelTable& shellProperties = fShell->getProperties(false);
    shellProperties.set(KelAtom("View Children"), KelData(new KelTypedSeq(kelTableType, 1, true)));
    KelTable& parentProperties = embedded->getProperties(false);
    parentProperties.set(KelAtom("Data Type"), KelData(fClass->elementName()));
    KelTable* localProperties = embedded->localProperties();
    descriptor->set(KelAtom("Interactor Name"), KelData(name));
    // The values take the tables over; the template's go with them.
    descriptor->set(KelAtom("Shell Descriptor"), KelData(&shellProperties));
    descriptor->set(KelAtom("Parent Descriptor"), KelData(&parentProperties));
    // A view without local properties gets an empty table, so the entry always holds a table. From
    // here on the template pointers fetched at the start must not be used.
    descriptor->set(KelAtom("Local Descriptor"),
                    KelData(localProperties ? localProperties : new KelTable(4, false, false)));
    // Called after all three descriptors have been replaced, so that the element works from the
    // new tables.
    element->refreshConnectionTables();
    fShell->unmapParent();
    // Ownership passes to the caller, who has to delete the element.
    return element.release();
}

// ==== class glue

KEL_FNOFT_H(KelGenerateDefaultView)
KEL_FNOFT_V(KelGenerateDefaultView, void, (), 0)
KEL_FNOFT_V(KelGenerateDefaultView, void, (), 1)
KEL_FNOFT_T(KelGenerateDefaultView)
KEL_FNOFT_E(KelGenerateDefaultView, next, kelAdapter)
KEL_FNOFT_E(KelGenerateDefaultView, back, kelAdapter)
KEL_FNOFT_ET(KelGenerateDefaultView)
KEL_FNOPT_H(KelGenerateDefaultView, KelObject, 2)
KEL_FNOPT_E(KelGenerateDefaultView, 0)
KEL_FNOPT_E(KelGenerateDefaultView, 1)
KEL_FNOPT_T(KelGenerateDefaultView)
KEL_FIOFT_H(KelGenerateDefaultView)
KEL_FIOFT_V(KelGenerateDefaultView, KelNum<int>, 0)
KEL_FIOFT_V(KelGenerateDefaultView, KelNum<int>, 1)
KEL_FIOFT_V(KelGenerateDefaultView, KelNum<int>, 2)
KEL_FIOFT_V(KelGenerateDefaultView, KelNum<int>, 3)
KEL_FIOFT_V(KelGenerateDefaultView, KelNum<bool>, 4)
KEL_FIOFT_V(KelGenerateDefaultView, KelNum<bool>, 5)
KEL_FIOFT_V(KelGenerateDefaultView, KelNum<int>, 6)
KEL_FIOFT_V(KelGenerateDefaultView, KelNum<bool>, 7)
KEL_FIOFT_V(KelGenerateDefaultView, KelNum<short>, 8)
KEL_FIOFT_V(KelGenerateDefaultView, KelNum<short>, 9)
KEL_FIOFT_V(KelGenerateDefaultView, KelPrimitiveArray<KelAtomString>, 10)
KEL_FIOFT_T(KelGenerateDefaultView)
KEL_FIOFT_E(KelGenerateDefaultView, vGeometryFormat)
KEL_FIOFT_E(KelGenerateDefaultView, vLabelOr)
KEL_FIOFT_E(KelGenerateDefaultView, vNumRows)
KEL_FIOFT_E(KelGenerateDefaultView, vPixelMaxWidth)
KEL_FIOFT_E(KelGenerateDefaultView, vRowFirst)
KEL_FIOFT_E(KelGenerateDefaultView, vIncludeOKCancel)
KEL_FIOFT_E(KelGenerateDefaultView, vOKCancelOrientation)
KEL_FIOFT_E(KelGenerateDefaultView, vShowLabels)
KEL_FIOFT_E(KelGenerateDefaultView, fDeck)
KEL_FIOFT_E(KelGenerateDefaultView, fButtonDeck)
KEL_FIOFT_E(KelGenerateDefaultView, fMemberList)
KEL_FIOFT_ET(KelGenerateDefaultView)
KEL_FIOPT_H(KelGenerateDefaultView, KelObject, 11)
KEL_FIOPT_E(KelGenerateDefaultView, 0, 0)
KEL_FIOPT_E(KelGenerateDefaultView, 1, 0)
KEL_FIOPT_E(KelGenerateDefaultView, 2, 0)
KEL_FIOPT_E(KelGenerateDefaultView, 3, 0)
KEL_FIOPT_E(KelGenerateDefaultView, 4, 0)
KEL_FIOPT_E(KelGenerateDefaultView, 5, 0)
KEL_FIOPT_E(KelGenerateDefaultView, 6, 0)
KEL_FIOPT_E(KelGenerateDefaultView, 7, 0)
KEL_FIOPT_E(KelGenerateDefaultView, 8, 0)
KEL_FIOPT_E(KelGenerateDefaultView, 9, 0)
KEL_FIOPT_E(KelGenerateDefaultView, 10, 0)
KEL_FIOPT_T(KelGenerateDefaultView)

KEL_CTC(KelGenerateDefaultView, 0, KEL_BUILDER)
KEL_CREATE(KelGenerateDefaultView)
KEL_GET_MO(KelGenerateDefaultView)
KEL_BUILDER_FORCE_INSTANTIATE(KelGenerateDefaultView)
