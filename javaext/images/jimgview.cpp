// The Java image views' drawing and their entries in property tables.
#include <jimgview.hpp>

#include "glue/javaatoms.hpp"
#include "images/imageurl.hpp"

#include <bmpview.hpp>
#include <drawcontext.hpp>
#include <shadeddc.hpp>

#include <keldata.hpp>
#include <table.hpp>

#include <platform/gdi.hpp>

void kelJavaDrawImage(KelBitmapView& view, KelRect area)
{
    if (!view.fPicture)
        return;
    KelShadedDC dc(view, area, true);
    dc.drawStretchedBitmap(KelRect(0, 0, view.drawableWidth(), view.drawableHeight()), view.fPicture, SRCCOPY);
}

void kelJavaReadImage(KelTable& local, bool full, int& width, int& height, KelString& address)
{
    kelReadImageURLProperties(local, local, full, width, height, address);
}

void kelJavaWriteImageSize(KelTable& table, bool full, int width, int height)
{
    table.setOrDefault(kelJavaImageWidth, KelData(static_cast<long>(width)), KelData(25L), full);
    table.setOrDefault(kelJavaImageHeight, KelData(static_cast<long>(height)), KelData(21L), full);
}

void kelJavaWriteNames(KelTable& table, const KelAtom& prettyName, const KelAtom& javaClassName,
                       const KelString* valueButtonType)
{
    table.set(kelJavaInteractorName, KelData(prettyName));
    table.set(kelJavaJavaClassName, KelData(javaClassName));
    if (valueButtonType)
        table.set(kelJavaKelValueBtnType, KelData(*valueButtonType));
}
