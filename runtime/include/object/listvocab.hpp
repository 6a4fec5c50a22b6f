// The vocabulary of multi-column lists, shared by the arrays (which hand row
// ranges to their view description), the column descriptions, the view
// descriptions and the list mappers: how a column aligns its text, how it is
// sorted, how rows are represented for a view, and how a list view presents
// its items.
#pragma once

#include <enumt.hpp>

enum KelColJustification : int {
    kelLeftColJustification = 0,
    kelCenterColJustification = 1,
    kelRightColJustification = 2,
};
KEL_DECLARE_ENUM_T(KelColJustification)

enum KelColSortStates : int {
    kelUnsortedColState = 0,
    kelAscendingColState = 1,
    kelDescendingColState = 2,
};
KEL_DECLARE_ENUM_T(KelColSortStates)

// How a row range is made: the members' raw texts, their display texts,
// both, or the member values without the view description.
enum KelArrayViewDataRep : int {
    kelRawDataRepresentation = 0,
    kelFormatedDataRepresentation = 1,
    kelBothDataRepresentation = 2,
    kelIgnoreArrayViewInfo = 3,
};
KEL_DECLARE_ENUM_T(KelArrayViewDataRep)

enum KelListViewStyle : int {
    kelLVSLargeIcon = 0,
    kelLVSReport = 1,
    kelLVSSmallIcon = 2,
    kelLVSList = 3,
};
KEL_DECLARE_ENUM_T(KelListViewStyle)
