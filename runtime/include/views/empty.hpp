// KelEmptyView, the placeholder: a small fixed-size view that draws nothing
// of its own. A container puts one where a described child cannot be
// built, so that the other children keep their indexes.
#pragma once

#include <view.hpp>
#include <viewsglue.hpp>

// Its base becomes KelDecoration when the decoration joins the library.
class KelEmptyView : public KelView {
public:
    KelEmptyView();
    KelEmptyView(const KelEmptyView& other);
    KelEmptyView& operator=(const KelEmptyView& other);
    ~KelEmptyView() override;

    KEL_GET_SDO(KelEmptyView)
    KEL_SET_EQUALTO(KelEmptyView)

    // The view's table; the stored form says "KelViewType" 1, a
    // decoration.
    KelTable& getProperties(bool forSheet) override;
    using KelView::setProperties;
    // The view's, then no border height, no resizing and the empty view's
    // name, whatever the table said.
    void setProperties(KelTable& descriptor, KelTable& local, bool forSheet) override;
    KelString getPrettyName() override;
    long maxDrawableWidth() override { return 100; }
    long maxDrawableHeight() override { return 100; }
    long desiredDrawableWidth() override { return 15; }
    long desiredDrawableHeight() override { return 15; }
    void draw(KelRect) override { }

private:
    void settle();
};
