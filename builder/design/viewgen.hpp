// KelGenerateDefaultView: builds a default dialog for a class of the
// project: one labelled control per field, one function button per
// function and per field that holds an object, and OK and Cancel, laid out
// in a vertical box, a grid or a bulletin board, starting from the
// builder's dialog templates ("Stretchable Dialog", "Dialog Box"). The
// object is also the model of the "Dialog Wizard", whose two pages edit its
// v-fields.
//
// The result is a new dialog element of the class (KelDialogEl or
// KelJavaDialogEl) holding the dialog's tables.
#pragma once

#include "glue/builderglue.hpp"

#include <atom.hpp>
#include <atomstring.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <metaobj.hpp>
#include <string.hpp>
#include <typedarray.hpp>

#include <vector>

class KelClassEl;
class KelFieldEl;
class KelFunctionEl;
class KelContainer;
class KelEmbeddedView;
class KelFunctionButton;
class KelGlueView;
class KelGrid;
class KelInteractor;
class KelShell;
class KelTable;
class KelView;
class KelViewConnection;

// The rows, columns, justifications and placement base of a grid of
// fields.
struct KelViewGenGridShape {
    short rows { 0 };
    short columns { 0 };
    KelString rowJustification;
    KelString columnJustification;
    int base { 0 };
};

class KelGenerateDefaultView : public KelObject {
public:
    KelGenerateDefaultView();
    KelGenerateDefaultView(KelClassEl* classElement, KelNum<unsigned short> geometryFormat,
                           KelNum<unsigned short> labelOrientation, KelDialogType dialogType,
                           KelNum<unsigned short> pixelMaxWidth, bool includeOKCancel, KelNum<unsigned short> rows,
                           bool rowFirst, bool embedObjectFields, bool showLabels, int okCancelOrientation);
    KelGenerateDefaultView(const KelGenerateDefaultView& other);
    ~KelGenerateDefaultView() override;
    KelGenerateDefaultView& operator=(const KelGenerateDefaultView& other);

    KEL_GET_SDO(KelGenerateDefaultView)
    KEL_SET_EQUALTO(KelGenerateDefaultView)

    void setAttributes(KelClassEl* classElement, KelNum<unsigned short> geometryFormat,
                       KelNum<unsigned short> labelOrientation, KelDialogType dialogType,
                       KelNum<unsigned short> pixelMaxWidth, bool includeOKCancel, KelNum<unsigned short> rows,
                       bool rowFirst, bool embedObjectFields, bool showLabels, int okCancelOrientation);

    // The new dialog element of the class, its connection descriptor
    // holding the generated "Shell Descriptor", "Parent Descriptor" and
    // "Local Descriptor"; the caller takes it over. Null when there is no
    // class element, or the template or the dialog's top view cannot be
    // had. Called once per generator.
    KelViewConnection* getGeneratedView();

    // The wizard's pages.
    void next();
    void back();

    // --- the parts of a generated dialog
    KelRef<KelContainer> getContainer(const KelAtom& type, bool showInternalMargin, int justification,
                                      int orientation);
    KelRef<KelGrid> getGrid(KelNum<short> rows, KelNum<short> columns, const KelString& rowJustification,
                            const KelString& columnJustification, short marginWidth, short marginHeight, bool flag,
                            int orientation);
    KelRef<KelView> getFunctionButton(const KelAtom& name, const KelAtom& caption, bool isDefault, long environmentId,
                                      short minChars, short maxChars);
    KelRef<KelView> getDecorationView(const KelString& text, const KelAtom& decorationClass, bool plain);
    KelRef<KelView> getGlueView(const KelAtom& name, short minimum, short maximum, short current, bool separator);
    void insertObjectButton(const KelAtom& fieldName, const KelAtom& fieldType, KelContainer* container);
    void computePosition(KelView* label, KelView* control);

    // --- rules, as the steps use them
    static bool isObjectButtonType(const KelAtom& type);
    static bool isValidFunction(KelFunctionEl& function);
    // The grid for `fields` fields (Grid sizing).
    KelViewGenGridShape gridShape(int fields) const;
    // The character counts a button's caption of `length` characters gets.
    static void buttonChars(long length, short& minChars, short& maxChars);
    // "Min Chars", "Desired Chars" and "Max Chars" of a field's control.
    static long fieldChars(long length);

    // --- the wizard's fields
    KelNum<int> vGeometryFormat;
    KelNum<int> vLabelOr;
    KelNum<int> vNumRows;
    KelNum<int> vPixelMaxWidth;
    KelNum<bool> vRowFirst;
    KelNum<bool> vIncludeOKCancel;
    KelNum<int> vOKCancelOrientation;
    KelNum<bool> vShowLabels;
    KelNum<short> fDeck { 0 };
    KelNum<short> fButtonDeck { 0 };
    KelPrimitiveArray<KelAtomString> fMemberList;

protected:
    void getChildDefaultViews();
    void getFunctionViews();
    void getFieldViews();
    int computeTotalFieldLen();
    void getAllFieldMemberViews();
    void generateFieldView(KelFieldEl* field);
    void generateFunctionView(KelFunctionEl* function);
    void insertFieldView(const KelAtom& fieldName, const KelAtom& fieldType, const KelAtom& controlName,
                         bool embedded, const KelAtom& elementType);
    void insertIntoBox(KelView* label, KelView* control);
    void insertIntoBBoard(KelView* label, KelView* control);
    void layoutButtons(KelRect& area, int buttons);

private:
    // The members the dialog is made of, in order.
    std::vector<KelFieldEl*> consideredFields();
    std::vector<KelFunctionEl*> consideredFunctions();
    bool isBoard() const;
    bool isJava() const { return fDialogType == kelJavaDialogType; }
    KelAtom javaName(const char* mfc, const char* java) const;
    void insertIntoGrid(KelView* label, KelView* control);
    void copyState(const KelGenerateDefaultView& other);

    KelClassEl* fClass { nullptr };
    KelAtom fContainerType;
    KelNum<unsigned short> fLabelOrientation { 0 };
    KelNum<unsigned short> fPixelMaxWidth { 0 };
    KelNum<unsigned short> fRowCount { 0 };
    KelDialogType fDialogType { kelMFCDialogType };
    bool fIncludeOKCancel { true };
    bool fEmbedObjectFields { false };
    bool fShowLabels { true };
    bool fRowFirst { true };
    int fOKCancelOrientation { 0 };
    KelRef<KelShell> fShell;
    KelRef<KelEmbeddedView> fEmbeddedView;
    KelRef<KelContainer> fButtonContainer;
    KelRef<KelContainer> fFieldContainer;
    int fX { 8 };
    int fY { 8 };
    int fRowBottom { 8 };
    int fRightExtent { 0 };
    int fGridCursor { 0 };
    int fGridBase { 0 };
    int fGridColumns { 2 };
    long fFieldLength { -1 };
    short fNextTabOrder { 0 };
    int fButtonCount { 0 };
};
