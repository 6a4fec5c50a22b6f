// What the Java image views share with their views-library bases, written
// once: KelJavaSizedImageView, a bitmap view exactly as large as the image
// its address names, which draws its bitmap stretched over itself (the Java
// bitmap and the image viewer); and KelJavaStateImageView, a bitmap button
// with one address per state whose picture part takes the image's size (the
// Java bitmap toggle and bitmap value button). A Java class derives from
// the form over its base and adds its glue and its names.
#pragma once

#include <jbtnimgs.hpp>

#include <atom.hpp>
#include <color.hpp>
#include <string.hpp>

class KelBitmapView;
class KelTable;

// The bitmap stretched over the view's drawable width and height.
void kelJavaDrawImage(KelBitmapView& view, KelRect area);
// The address and the size from a table that holds both, measuring a new
// address in a sheet.
void kelJavaReadImage(KelTable& local, bool full, int& width, int& height, KelString& address);
// "Image Width" and "Image Height" unless they are 25 and 21.
void kelJavaWriteImageSize(KelTable& table, bool full, int width, int height);
// "Interactor Name" and "Java Class Name" of a stored table, and
// "KelValueBtnType" when one is given.
void kelJavaWriteNames(KelTable& table, const KelAtom& prettyName, const KelAtom& javaClassName,
                       const KelString* valueButtonType = nullptr);

template <class Base>
class KelJavaSizedImageView : public Base {
public:
    long minDrawableWidth() override { return fImageWidth; }
    long maxDrawableWidth() override { return fImageWidth; }
    long minDrawableHeight() override { return fImageHeight; }
    long maxDrawableHeight() override { return fImageHeight; }
    long desiredDrawableWidth() override { return fImageWidth; }
    long desiredDrawableHeight() override { return fImageHeight; }
    void draw(KelRect area) override { kelJavaDrawImage(*this, area); }

    KelAtom fJavaClassName;
    KelString fImageURL;
    int fImageWidth { 25 };
    int fImageHeight { 21 };

protected:
    // After the base's: the names of a stored description, the address and
    // the size; then the parent lays the view out at its size.
    void readImageView(KelTable& local, bool full, const KelAtom& prettyName)
    {
        if (!full) {
            this->setInteractorName(prettyName);
            this->fConfiguredName = this->getInteractorName();
        }
        kelJavaReadImage(local, full, fImageWidth, fImageHeight, fImageURL);
        this->requestNewBounds(this, false);
    }
};

template <class Base>
class KelJavaStateImageView : public Base, public KelJavaButtonImages {
public:
    // The image's size, while "Show Draw Part" is on.
    long drawPartWidth() override { return imagePartWidth(this->fShowDrawPart); }
    long drawPartHeight() override { return imagePartHeight(this->fShowDrawPart); }

    KelAtom fJavaClassName;

protected:
    // After the base's: the names of a stored table, then the images.
    KelTable& writeStateView(KelTable& table, bool full, const KelAtom& prettyName, const KelString& valueButtonType)
    {
        if (!full)
            kelJavaWriteNames(table, prettyName, fJavaClassName, &valueButtonType);
        writeImages(table, full);
        return table;
    }
    // After the base's: the name of a stored description, then the images.
    void readStateView(KelTable& local, bool full, const KelAtom& prettyName)
    {
        if (!full) {
            this->setInteractorName(prettyName);
            this->fConfiguredName = this->getInteractorName();
        }
        readImages(local, full);
    }
};
