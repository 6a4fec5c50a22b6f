// KelJavaButtonImages, the images of a Java bitmap button: one web address
// per button state and the size of the image, kept by the picture button,
// bitmap toggle and bitmap value views of the Java extension. A property
// sheet edits the six addresses as one table ("Button Images"); a stored
// description holds only the addresses that are set, at its top level.
#pragma once

#include <string.hpp>

class KelTable;

class KelJavaButtonImages {
public:
    // Drops the keys of the views-library button that a Java bitmap button
    // lacks, then writes the addresses ("Button Images" with all six in a
    // sheet, the non-empty ones at top level when stored), then "Image
    // Width" and "Image Height" unless 0.
    void writeImages(KelTable& table, bool full) const;
    // The size from the table, the addresses from "Button Images" (sheet)
    // or the table itself (stored); a newly entered "Image URL" in a sheet
    // is measured under the web root. A sheet without "Button Images"
    // changes nothing.
    void readImages(KelTable& local, bool full);
    // The room of the picture part: the image width and 4, and the image
    // height, while the picture part is shown; none otherwise.
    long imagePartWidth(bool shown) const { return shown ? fImageWidth + 4 : 0; }
    long imagePartHeight(bool shown) const { return shown ? fImageHeight : 0; }

    KelString fImageURL;
    KelString fImageURLDown;
    KelString fImageURLDisabled;
    KelString fImageURLFocus;
    KelString fImageURLDownFocus;
    KelString fImageURLFlyby;
    int fImageWidth { 0 };
    int fImageHeight { 0 };
};
