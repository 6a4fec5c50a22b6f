// The entry views of a menu built as views: KelButtonMenuView stands for a
// command entry, KelObjectButtonMenuView for one bound through a function
// binding. Both draw as their base, one native menu entry.
#pragma once

#include <fncbuttn.hpp>
#include <menuview.hpp>
#include <viewsglue.hpp>

class KelButtonMenuView : public KelMenuView {
public:
    KelButtonMenuView();
    KelButtonMenuView(const KelButtonMenuView& other) = default;
    KelButtonMenuView& operator=(const KelButtonMenuView& other);
    ~KelButtonMenuView() override;

    KEL_GET_SDO(KelButtonMenuView)
    KEL_SET_EQUALTO(KelButtonMenuView)
};

class KelObjectButtonMenuView : public KelButtonMenuView {
public:
    KelObjectButtonMenuView();
    KelObjectButtonMenuView(const KelObjectButtonMenuView& other);
    KelObjectButtonMenuView& operator=(const KelObjectButtonMenuView& other);
    ~KelObjectButtonMenuView() override;

    KEL_GET_SDO(KelObjectButtonMenuView)
    KEL_SET_EQUALTO(KelObjectButtonMenuView)

    // The menu view's keys and the function binding's.
    KelTable& getProperties(bool sheet) override;
    using KelButtonMenuView::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    // "Menu Button".
    KelString getPrettyName() override;

    KelFunctionObjectEdit& functionEdit() { return fFunctionEdit; }

    KelFunctionObjectEdit fFunctionEdit;
};
