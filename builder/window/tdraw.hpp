// The rows of the project window's factory lists: KelTypesDrawRow draws one
// type of an owner-drawn list (its name; the row under the mouse raised and
// its text highlighted; the selected row with a small "add" button at its
// right end) and turns a click on that button, a double click on a row, or
// Return or Space on the list into adding the selected type to the selected
// element or, without one, to the current project view. KelTypesRowButton
// is the add button, a native bitmap button.
#pragma once

#include "project/projel.hpp"

#include <owdrlsvw.hpp>
#include <owrdrow.hpp>

#include <platform/afx_ctrl.hpp>
#include <platform/afx_dc.hpp>

class KelTypesDrawRow;

class KelTypesRowButton : public CBitmapButton {
public:
    // The left mouse button went down on it.
    bool fPressed { false };
    KelTypesDrawRow* fRow { nullptr };
    KelOwnerDrawListbox* fListView { nullptr };

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class KelTypesDrawRow : public KelOwnerDrawRow {
public:
    KelTypesDrawRow();
    // The base, the selected row's rectangle and the key and hot flags; a
    // copy makes its own button when it first draws a selected row.
    KelTypesDrawRow(const KelTypesDrawRow& other);
    ~KelTypesDrawRow() override;
    KelTypesDrawRow& operator=(const KelTypesDrawRow& other);

    KEL_GET_SDO(KelTypesDrawRow)
    KEL_SET_EQUALTO(KelTypesDrawRow)

    // --- the painter's operations
    using KelOwnerDrawRow::drawRow;
    void drawRow(CDC* dc, KelRef<KelObject>& object, CRect& rect) override;
    void drawSelect(CDC* dc, KelRef<KelObject>& object, CRect& rect, bool selected) override;
    void drawFocus(CDC* dc, KelRef<KelObject>& object, CRect& rect, bool focused) override;
    void getSize(KelRef<KelObject>& object, KelPoint& size) override;
    int fixedSize() override { return 1; }
    int mouseDoubleClick(UINT flags, CPoint point) override;
    int mouseDown(UINT flags, CPoint point) override;
    int mouseUp(UINT flags, CPoint point) override;
    void mouseMove(UINT flags, CPoint point) override;
    int keyDown(UINT key, UINT repeat, UINT flags) override;
    int keyUp(UINT key, UINT repeat, UINT flags) override;
    int keyChar(UINT, UINT, UINT) override { return 0; }
    // Hides the add button.
    void invalidate() override;
    // The selected type's name; nil without one.
    KelAtom getHelpContextString() override;
    void mouseEnter(CPoint point) override { mouseMove(0, point); }
    void mouseExit(CPoint point) override;

    // Adds the selected type: to itself for a resource, string, colour or
    // mapper that may be edited, else to the selected element, else to the
    // current project view; beeps where none takes it. Nothing for a type
    // the list no longer shows.
    void buttonClicked();

    // --- what the row holds, for the button and tests
    // The type of the row drawn selected last, while the list still shows
    // it; null otherwise and while the builder simulates.
    KelProjectElement* getSelected();
    KelTypesRowButton& getButton() { return fButton; }
    const CRect& getHotRect() const { return fHotRect; }
    long getHotIndex() const { return fHotIndex; }
    long getButtonWidth() const { return fButtonWidth; }

    bool fMouseDown { false };
    // Return or Space is held down on the button; the list box holds the
    // mouse meanwhile.
    bool fKeyDown { false };

private:
    void placeButton(const CRect& rect);
    void showButton(bool pressed);
    void releaseKey();
    // Redraws the hot row plain; nothing when there is none.
    void clearDraw(CDC* dc);
    bool listed(KelProjectElement* element);
    HWND listWindow() const;

    KelTypesRowButton fButton;
    CRect fSelectRect;
    // Held, so that a list rebuilt meanwhile (a filter change) cannot leave
    // the add button acting on a type that has gone.
    KelRef<KelProjectElement> fSelected;
    long fButtonWidth { 0 };
    CPen fShadowPen;
    CPen fLightPen;
    bool fHotCleared { false };
    CRect fHotRect;
    long fHotIndex { -1 };
};
