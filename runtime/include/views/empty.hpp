// KelEmptyView, the placeholder: a small fixed-size view that draws nothing
// of its own. A container puts one where a described child cannot be
// built, so that the other children keep their indexes.
#pragma once

#include <decorati.hpp>
#include <viewsglue.hpp>

class KelEmptyView : public KelDecoration {
public:
    KelEmptyView();
    KelEmptyView(const KelEmptyView& other);
    KelEmptyView& operator=(const KelEmptyView& other);
    ~KelEmptyView() override;

    KEL_GET_SDO(KelEmptyView)
    KEL_SET_EQUALTO(KelEmptyView)

    using KelDecoration::setProperties;
    // The decoration's, then no border height, no resizing and the empty view's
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
