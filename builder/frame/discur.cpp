// The cursor preview and its class glue.
#include "frame/discur.hpp"

#include "glue/builderregister.hpp"

#include <cursor.hpp>
#include <inputinfo.hpp>

namespace {

// The reference's own change, not its element's.
constexpr unsigned short kReferenceChanged = 1024;

} // namespace

KelDisplayCursor::KelDisplayCursor() : fCursorEl(new KelCursorEl)
{
    listen();
}

KelDisplayCursor::KelDisplayCursor(const KelDisplayCursor& other) : KelUserView(other), fCursorEl(other.fCursorEl)
{
    listen();
}

KelDisplayCursor& KelDisplayCursor::operator=(const KelDisplayCursor& other)
{
    if (this != &other) {
        KelProbeCompressor compressor(*this, kelScopeDeep, true);
        KelUserView::operator=(other);
        fCursorEl = other.fCursorEl;
    }
    return *this;
}

KelDisplayCursor::~KelDisplayCursor() = default;

void KelDisplayCursor::listen()
{
    fCursorEl.addProbe(static_cast<KelProbeCallback>(&KelDisplayCursor::cursorChanged), this, kReferenceChanged);
}

bool KelDisplayCursor::showCursor()
{
    KelCursorEl* element = fCursorEl;
    auto* cursor = element ? dynamic_cast<KelCursor*>(element->getSystemResource()) : nullptr;
    if (!cursor)
        return false;
    KelView::setCursor(KelRef<KelCursor>(cursor));
    return true;
}

bool KelDisplayCursor::notify(KelNotifyInfo& info)
{
    bool result = KelUserView::notify(info);
    if (info.fKind == kelMouseEntered) {
        if (viewIsEnabled() && showCursor()) {
            fShowing = true;
            result = true;
        }
    } else if (info.fKind == kelMouseLeft) {
        fShowing = false;
        result = true;
    }
    return result;
}

void KelDisplayCursor::cursorChanged(KelProbeObject*)
{
    if (fShowing)
        showCursor();
}

KEL_FNOFT_H(KelDisplayCursor)
KEL_FNOFT_T(KelDisplayCursor)
KEL_FNOFT_ET(KelDisplayCursor)
KEL_FNOPT_H(KelDisplayCursor, KelUserView, 0)
KEL_FNOPT_T(KelDisplayCursor)
KEL_FIOFT_H(KelDisplayCursor)
KEL_FIOFT_V(KelDisplayCursor, KelRef<KelCursorEl>, 0)
KEL_FIOFT_T(KelDisplayCursor)
KEL_FIOFT_E(KelDisplayCursor, fCursorEl)
KEL_FIOFT_ET(KelDisplayCursor)
KEL_FIOPT_H(KelDisplayCursor, KelUserView, 1)
KEL_FIOPT_E(KelDisplayCursor, 0, 0)
KEL_FIOPT_T(KelDisplayCursor)
KEL_CTC(KelDisplayCursor, 0, KEL_BUILDER)
KEL_CREATE(KelDisplayCursor)
KEL_GET_MO(KelDisplayCursor)
KEL_BUILDER_FORCE_INSTANTIATE(KelDisplayCursor)
