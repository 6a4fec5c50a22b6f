// The registrations of the views library's enumerations, in the order the
// library makes them.
#include <viewsenums.hpp>
#include <viewsregister.hpp>

KEL_IMPLEMENT_ENUM_T(KelHTMLFileExtensionType, "KelHTMLFileExtensionType", KEL_VIEWS)
KEL_IMPLEMENT_ENUM_T(KelHTMLHelpCurNavType, "KelHTMLHelpCurNavType", KEL_VIEWS)
KEL_IMPLEMENT_ENUM_T(KelHTMLHelpTabPos, "KelHTMLHelpTabPos", KEL_VIEWS)
KEL_IMPLEMENT_ENUM_T(KelWrapperCondition, "KelWrapperCondition", KEL_VIEWS)
