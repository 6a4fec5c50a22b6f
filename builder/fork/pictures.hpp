// The builder library's pictures, our own artwork at the sizes its base
// table lists: the bitmaps of its "Bitmap List" (the image lists' strips,
// one small picture per column), the splash bitmaps and the two dialog
// icons of its "Icon List". They are written as files beside the resource
// script that names them, at build time.
#pragma once

#include <string>

namespace kel::builderfork {

// Writes the pictures into `directory` and the script that names them at
// `script` (a file of that directory); false when a file cannot be written.
bool writePictures(const std::string& directory, const std::string& script);

// The builder program's: the splash in both depths and its icon.
bool writeLauncherPictures(const std::string& directory, const std::string& script);

} // namespace kel::builderfork
