// KelSignalMenuButtonView, the view that stands for a signal menu entry when
// a menu is built as views; it draws and binds as a command entry's view.
#pragma once

#include <menbuttn.hpp>
#include <viewsglue.hpp>

class KelSignalMenuButtonView : public KelButtonMenuView {
public:
    KelSignalMenuButtonView() = default;
    KelSignalMenuButtonView(const KelSignalMenuButtonView& other) = default;
    KelSignalMenuButtonView& operator=(const KelSignalMenuButtonView& other);
    ~KelSignalMenuButtonView() override;

    KEL_GET_SDO(KelSignalMenuButtonView)
    KEL_SET_EQUALTO(KelSignalMenuButtonView)
};
