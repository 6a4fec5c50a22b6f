// The builder's row painters for owner-drawn list boxes: KelGalleryDrawRow
// draws a gallery template as a 3-D picture button with a raised frame
// under the mouse; KelControlPal draws a palette control the same way;
// KelTemplateEditRowDraw draws the gallery editor's templates as a button
// and a caption with the template's kind; KelNewDrawRow draws a template
// as a large picture above its wrapped caption.
#pragma once

#include "design/tabItem.hpp"
#include "design/viewpict.hpp"

#include <hookslot.hpp>
#include <imglist.hpp>
#include <kelnum.hpp>
#include <owdrlsvw.hpp>
#include <owrdrow.hpp>

#include <platform/afx_ctrl.hpp>
#include <platform/afx_dc.hpp>

class KelControlDescriptor;
class KelStyle;

class KelGalleryDrawRow : public KelOwnerDrawRow {
public:
    KelGalleryDrawRow();
    // The picture size and the manager; the hover state starts afresh.
    KelGalleryDrawRow(const KelGalleryDrawRow& other);
    ~KelGalleryDrawRow() override;
    KelGalleryDrawRow& operator=(const KelGalleryDrawRow& other);

    KEL_GET_SDO(KelGalleryDrawRow)
    KEL_SET_EQUALTO(KelGalleryDrawRow)

    // --- the painter's operations
    using KelOwnerDrawRow::drawRow;
    void drawRow(CDC* dc, KelRef<KelObject>& object, CRect& rect) override;
    void drawSelect(CDC* dc, KelRef<KelObject>& object, CRect& rect, bool selected) override;
    void drawFocus(CDC* dc, KelRef<KelObject>& object, CRect& rect, bool focused) override;
    void drawDropHint(CDC* dc, KelRef<KelObject>& object, CRect& rect, bool hint, bool selected) override;
    void getSize(KelRef<KelObject>& object, KelPoint& size) override;
    void setSize(KelRef<KelObject>& object, KelPoint& size) override;
    void mouseMove(UINT flags, CPoint point) override;
    KelAtom getHelpContextString() override;
    bool hasToolTipText(KelRef<KelObject>& object) override;
    KelString getToolTipText(KelRef<KelObject>& object) override;
    void mouseEnter(CPoint point) override;
    void mouseExit(CPoint point) override;

    // --- added, in this order
    virtual long getPictureIndex(KelRef<KelObject>& object);
    virtual KelViewPicture* getPicture(KelTabItem* item);
    virtual void drawButton(CRect& rect, CDC* dc, KelRef<KelObject>& object, int pressed);
    virtual void drawImageListPicture(CDC* dc, CRect& rect, long image, CBrush* brush);
    virtual void drawPicture(CDC* dc, CRect& rect, KelTabItem* item, CBrush* brush);
    virtual KelColor getControlColorForButton();

    // Erases the hover frame; nothing when there is no hot rectangle.
    void clearRow(CDC* dc);
    // Where a metafile of its natural size shows in the area: its aspect
    // kept, a pixel of margin on each side where there is room, centred.
    static CRect fitMetaFile(const CRect& area, long width, long height);

    const CRect& getHotRect() const { return fHotRect; }
    long getHotIndex() const { return fHotIndex; }
    bool hotErased() const { return fHotErased; }
    KelClassViewPictureMgr* getPictureMgr() const { return fPictureMgr; }
    void setPictureMgr(KelClassViewPictureMgr* manager) { fPictureMgr = manager; }

    // The gallery editor's store of the imported templates' pictures; set
    // by the builder's frame.
    static KelHookSlot<KelClassViewPictureMgr* (*)()> fEditorPicturesFunc;

    static constexpr long kMissingImage = 50;

    // The one field of the class table.
    KelNum<long> fPictureSize { 23 };

protected:
    KelStyle* listStyle() const;
    COLORREF filledColour() const;
    HWND listWindow() const;
    // The row's rectangle in the list; empty for no row.
    CRect rowRect(long index) const;
    // The template item of a row object; null for any other object.
    static KelTabItem* itemOf(KelRef<KelObject>& object);
    // The selected row's object; false without a selection, with the
    // list's own help context in `listContext`.
    bool selectedRow(KelRef<KelObject>& object, KelAtom& listContext);
    // The row object of the hot row: the list's item data there.
    KelRef<KelObject> hotObject() const;
    void pressedFrame(CDC* dc, const CRect& rect);
    void framePicture(CDC* dc, const CRect& rect);

    CPen fBlackPen;
    CPen fWhitePen;
    CPen fShadowPen;
    CPen fHighlightPen;
    CBrush fPressedBrush;
    bool fHotErased { true };
    CRect fHotRect { 0, 0, 0, 0 };
    long fHotIndex { -1 };
    KelImageList fControlImages;
    // Not owned.
    KelClassViewPictureMgr* fPictureMgr { nullptr };
};

class KelControlPal : public KelGalleryDrawRow {
public:
    KelControlPal() = default;
    KelControlPal(const KelControlPal& other) = default;
    ~KelControlPal() override;
    KelControlPal& operator=(const KelControlPal& other) = default;

    KEL_GET_SDO(KelControlPal)
    KEL_SET_EQUALTO(KelControlPal)

    void drawButton(CRect& rect, CDC* dc, KelRef<KelObject>& object, int pressed) override;
    long getPictureIndex(KelRef<KelObject>& object) override;
    bool hasToolTipText(KelRef<KelObject>& object) override;
    KelString getToolTipText(KelRef<KelObject>& object) override;
    // The selected control's name: the row objects are descriptors.
    KelAtom getHelpContextString() override;

protected:
    static KelControlDescriptor* descriptorOf(KelRef<KelObject>& object);
};

class KelTemplateEditRowDraw : public KelGalleryDrawRow {
public:
    KelTemplateEditRowDraw() = default;
    KelTemplateEditRowDraw(const KelTemplateEditRowDraw& other) = default;
    ~KelTemplateEditRowDraw() override;
    KelTemplateEditRowDraw& operator=(const KelTemplateEditRowDraw& other) = default;

    KEL_GET_SDO(KelTemplateEditRowDraw)
    KEL_SET_EQUALTO(KelTemplateEditRowDraw)

    using KelGalleryDrawRow::drawRow;
    void drawRow(CDC* dc, KelRef<KelObject>& object, CRect& rect) override;
    void drawSelect(CDC* dc, KelRef<KelObject>& object, CRect& rect, bool selected) override;
    void drawFocus(CDC* dc, KelRef<KelObject>& object, CRect& rect, bool focused) override;
    void drawDropHint(CDC* dc, KelRef<KelObject>& object, CRect& rect, bool hint, bool selected) override;
    void getSize(KelRef<KelObject>& object, KelPoint& size) override;
    int fixedSize() override { return 0; }
    void mouseMove(UINT flags, CPoint point) override;
    bool hasToolTipText(KelRef<KelObject>&) override { return false; }
    KelString getToolTipText(KelRef<KelObject>&) override { return KelString(); }
    KelViewPicture* getPicture(KelTabItem* item) override;
    void drawButton(CRect& rect, CDC* dc, KelRef<KelObject>& object, int pressed) override;
    KelColor getControlColorForButton() override { return fButtonColor; }

    // --- added
    virtual void drawMouseMoveContext(CDC* dc, bool erase, bool selected, KelColor& selectedLine,
                                      KelColor& plainLine);
    // The caption: the name, a blank and the template's kind.
    virtual KelString getName(KelRef<KelObject>& object);

    KelColor fButtonColor { 192, 192, 192 };

private:
    long imageHeight();
    long captionTop(const CRect& rect);
};

class KelNewDrawRow : public KelOwnerDrawRow {
public:
    KelNewDrawRow();
    KelNewDrawRow(const KelNewDrawRow& other);
    ~KelNewDrawRow() override;
    KelNewDrawRow& operator=(const KelNewDrawRow& other);

    KEL_GET_SDO(KelNewDrawRow)
    KEL_SET_EQUALTO(KelNewDrawRow)

    using KelOwnerDrawRow::drawRow;
    void drawRow(CDC* dc, KelRef<KelObject>& object, CRect& rect) override;
    void drawSelect(CDC* dc, KelRef<KelObject>& object, CRect& rect, bool selected) override;
    void drawFocus(CDC* dc, KelRef<KelObject>& object, CRect& rect, bool focused) override;
    void drawDropHint(CDC*, KelRef<KelObject>&, CRect&, bool, bool) override { }
    void getSize(KelRef<KelObject>& object, KelPoint& size) override;
    bool hasToolTipText(KelRef<KelObject>&) override { return true; }
    KelString getToolTipText(KelRef<KelObject>& object) override;

    // --- added
    virtual long getPictureIndex(KelRef<KelObject>& object);
    virtual CRect calculateImageSpace(CRect rect);
    virtual CRect calculateImageRect(CRect space);
    virtual void drawImageListPicture(CDC* dc, CRect& rect, long image, bool selected);
    virtual void drawPicture(CDC* dc, CRect& rect, KelTabItem* item, bool selected);

    KelClassViewPictureMgr* getPictureMgr() const { return fPictureMgr; }
    void setPictureMgr(KelClassViewPictureMgr* manager) { fPictureMgr = manager; }

private:
    void drawItem(CRect& rect, CDC* dc, KelRef<KelObject>& object, bool selected);
    CRect captionRect(CDC* dc, const CRect& rect, const KelString& caption);

    CBrush fWhiteBrush;
    KelImageList fControlImages;
    KelClassViewPictureMgr* fPictureMgr { nullptr };
};

// The kind shown after a template's name: "(Project Type)", "(Class Type)",
// "(Member Type)", or nothing for other kinds.
KelString kelTemplateTypeLabel(int type);
