// KelDecoration, the base of the views made by name alone (labels, buttons,
// glue, icons, the empty view, menu views): the framework finds their
// descriptions in the decoration lists, and a decoration's stored
// description says it is one, so that it is built again as one.
#pragma once

#include <view.hpp>
#include <viewsglue.hpp>

class KelDecoration : public KelView {
public:
    KelDecoration();
    KelDecoration(const KelDecoration& other) = default;
    // As the view's: under a compressor, nothing done for itself.
    KelDecoration& operator=(const KelDecoration& other);
    ~KelDecoration() override;

    KEL_GET_SDO(KelDecoration)
    KEL_SET_EQUALTO(KelDecoration)

    // The view's table; the stored form (not `sheet`) also says
    // "KelViewType" 1, a decoration.
    KelTable& getProperties(bool sheet) override;
    using KelView::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
};
