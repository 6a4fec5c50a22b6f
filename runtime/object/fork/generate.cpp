// Writes the object library's resource fork ("KEL_KEL_OBJECT_RESOURCE_FORK")
// as a resource script: its base table and one class table for each class
// the library registers, with its members in the order of the class's
// compiled tables. Run at build time; its argument is the script's path.
#include "forkwriter.hpp"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: object_fork_gen <script.rc>\n";
        return 2;
    }
    KelForkScript script { "KEL_KEL_OBJECT_RESOURCE_FORK", false, {} };
    script.classes = {
        { "KelObject", "KelProbeObject", {}, { "getFieldByName" } },
        { "KelClient", "KelObject", {}, {} },
        { "KelArrayViewDataRep",
          "KelEnumeration",
          {},
          {},
          {},
          { { "kelRawDataRepresentation", 0, "Raw" },
            { "kelFormatedDataRepresentation", 1, "Formatted" },
            { "kelBothDataRepresentation", 2, "Both" },
            { "kelIgnoreArrayViewInfo", 3, "Ignore View Information" } } },
        { "KelBaseArray",
          "KelObject",
          { { "fActiveElement", "KelDataObject" },
            { "fExpand", "KelNum<bool>", false, true },
            { "fCurrentSelectionID", "KelNum<long>" },
            { "fSelectionState", "KelNum<bool>" },
            { "fSelectedAt", "KelNum<long>", false, true },
            { "sSelect", "KelSignal", false, true },
            { "fLastSelectedAt", "KelNum<long>", false, true },
            { "fSuperSelectedAt", "KelNum<long>" },
            { "sSuperSelect", "KelSignal" },
            { "fInsertedAt", "KelNum<long>" },
            { "fRemovedAt", "KelNum<long>" },
            { "fSetAt", "KelNum<long>" },
            { "sAboutToRemoveAll", "KelSignal" },
            { "sRemoveAll", "KelSignal" },
            { "sComputeChildren", "KelSignal", false, true },
            { "fViewInfo", "KelArrayViewInfo", false, true },
            { "sInserted", "KelSignal" },
            { "sLengthChanged", "KelSignal" } },
          { "length",
            "insertDataAt",
            "addData",
            "removeAt",
            "removeAll",
            "setDataAt",
            "elementAt",
            "selectAll",
            "deselectAll",
            "selectAt",
            "deselectAt",
            "singleSelectAt",
            "superSelectAt",
            "multipleSelect",
            "isSelected",
            "selectionStateAt",
            "expand",
            "isExpanded",
            "getSubArray",
            "getSubObjectArray",
            "expandAll",
            "getSelectionSetArray",
            "swap",
            "lookupData" } },
        { "KelObjectDataArray", "KelBaseArray", { { "fCurrentSelectedObject", "KelObject", false, true } }, {} },
    };
    return kelWriteForkScript(argv[1], script) ? 0 : 1;
}
