// KelOwnerDrawRow, the row painter of the owner-drawn list box: the list box
// hands it each row's object to measure and draw, and offers it the rows'
// mouse and key input, their tool-tip text and the help context. This class
// draws nothing, keeps every proposed size and consumes no input;
// applications derive their own painters from it and name them in the list
// box's "Owner Draw Class".
#pragma once

#include <atom.hpp>
#include <color.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <string.hpp>
#include <viewsglue.hpp>

#include <platform/afx_ctrl.hpp>

class KelOwnerDrawListbox;

class KelOwnerDrawRow : public KelObject {
public:
    KelOwnerDrawRow() = default;
    // The owning list box is copied with the painter.
    KelOwnerDrawRow(const KelOwnerDrawRow& other);
    // The same, under a compressor on the target, so that probes fire once.
    KelOwnerDrawRow& operator=(const KelOwnerDrawRow& other);
    ~KelOwnerDrawRow() override;

    KEL_GET_SDO(KelOwnerDrawRow)
    KEL_SET_EQUALTO(KelOwnerDrawRow)

    // --- the painter's operations, in this order after the object's.
    // An empty object reference stands for no object.
    virtual void drawRow(CDC* dc, KelRef<KelObject>& object, CRect& rect);
    // The list box's entry: what the item's action asks for, through the
    // three drawing operations.
    virtual void drawRow(CDC* dc, LPDRAWITEMSTRUCT item, KelRef<KelObject>& object, CRect& rect);
    virtual void drawSelect(CDC* dc, KelRef<KelObject>& object, CRect& rect, bool selected);
    virtual void drawFocus(CDC* dc, KelRef<KelObject>& object, CRect& rect, bool focused);
    virtual void drawDropHint(CDC* dc, KelRef<KelObject>& object, CRect& rect, bool show, bool selected);
    // The row's size (width, height): in, what is proposed; out, the size.
    virtual void getSize(KelRef<KelObject>& object, KelPoint& size);
    // A size set for the row from outside; the painter may change it.
    virtual void setSize(KelRef<KelObject>& object, KelPoint& size);
    // Non-zero: every row has the one size getSize answers for no object.
    virtual int fixedSize();
    // Non-zero: the input is consumed and the list box does not see it.
    virtual int mouseDoubleClick(UINT flags, CPoint point);
    virtual int mouseDown(UINT flags, CPoint point);
    virtual int mouseUp(UINT flags, CPoint point);
    virtual void mouseMove(UINT flags, CPoint point);
    virtual int keyDown(UINT key, UINT repeat, UINT flags);
    virtual int keyUp(UINT key, UINT repeat, UINT flags);
    virtual int keyChar(UINT key, UINT repeat, UINT flags);
    // The list box is filled again.
    virtual void invalidate();
    virtual KelAtom getHelpContextString();
    virtual void setListView(KelOwnerDrawListbox* view);
    virtual KelOwnerDrawListbox* getListView();
    virtual bool hasToolTipText(KelRef<KelObject>& object);
    virtual KelString getToolTipText(KelRef<KelObject>& object);
    virtual void mouseEnter(CPoint point);
    virtual void mouseExit(CPoint point);

protected:
    // Not counted: the list box owns its painter.
    KelOwnerDrawListbox* fListView { nullptr };
};
