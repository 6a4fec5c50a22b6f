// The image addresses of the Java picture controls: the reader that takes an
// address from a property table and, when the address is entered in a
// property sheet, measures the GIF image it names under the web root
// ("KEL_WWW_ROOT"), so that the control takes the image's size.
#pragma once

#include <string.hpp>

#include <optional>
#include <string>

class KelTable;

struct KelImageSize {
    long width { 0 };
    long height { 0 };
};

// The file that an image address names under the web root: the root and the
// address joined with one separator. Nothing for an empty address, an
// absolute one (a leading separator or a drive) or one with a ".." step:
// an image is looked up under the web root only.
std::optional<std::string> kelWebFilePath(const std::string& root, const std::string& address);

// The size of the first image of the GIF file at `path` (a path as the
// platform's file functions read it): the width and height of its first
// image descriptor, after the global colour table and any extensions.
// Nothing for a file that is missing, no regular file, no GIF (its first
// three bytes, without regard to case), a GIF whose pixel aspect byte is not
// 0, one whose trailer or end comes before an image descriptor, or one cut
// short anywhere; no byte past the file's end is read.
std::optional<KelImageSize> kelGifImageSize(const std::string& path);

// Takes a given width and height from `sizes` ("Image Width", "Image
// Height"), then the address "Image URL" from `source` when it is not empty
// and differs from `address`; with `full` (a property sheet) it then
// measures the image under the web root and writes a changed width or height
// into `source` as longs. The same or an empty address measures nothing.
void kelReadImageURLProperties(KelTable& sizes, KelTable& source, bool full, int& width, int& height,
                               KelString& address);
