// The views library's own enumerations, each an observable value KelEnumT<E>
// registered under the enumeration's name: the HTML help viewer's file
// extension, first navigation pane and tab position, and the condition by
// which a wrapper view passes its state on. Their value tags and pretty
// tags come from their descriptions in the library's resource fork.
#pragma once

#include <enumt.hpp>

enum KelHTMLFileExtensionType : int {
    kelHTMLType = 0,
    kelHTMType = 1,
};
KEL_DECLARE_ENUM_T(KelHTMLFileExtensionType)

enum KelHTMLHelpCurNavType : int {
    kelTocType = 0,
    kelIndexType = 1,
    kelSearchType = 2,
    kelBookmarkType = 3,
    kelHistoryType = 4,
};
KEL_DECLARE_ENUM_T(KelHTMLHelpCurNavType)

enum KelHTMLHelpTabPos : int {
    kelTabTop = 0,
    kelTabLeft = 1,
    kelTabBottom = 2,
};
KEL_DECLARE_ENUM_T(KelHTMLHelpTabPos)

enum KelWrapperCondition : int {
    kelEnableWrapper = 0,
    kelShowWrapper = 1,
    kelFocusWrapper = 2,
};
KEL_DECLARE_ENUM_T(KelWrapperCondition)
