// Snapshots of bitmaps as PNG files (libpng), and the reader the tests compare
// them with. libpng reports errors by long jumps; nothing with a destructor
// lives in the frames it jumps over.
#include "dc.hpp"

#include <platform/kernel.hpp>

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace tw::gdi;

namespace {

// unique_ptr does not call its deleter for null, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Writes 8-bit RGB rows to an open file. The vector and the file belong to the caller, whose frame
// lies outside the jump, so a failure loses neither.
bool writeRows(std::FILE* file, int width, int height, const std::vector<png_bytep>& rows)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 at first; an error in any later libpng call comes back here with a nonzero
    // value. png and info are set before it and not changed after, so they can still be used to
    // clean up.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Turns the surface into packed RGB rows before the file is opened. Failures set the last error;
// one that comes after the opening leaves a file that may be incomplete.
BOOL writeSurface(const Surface& surface, const char* path)
{
    if (!path || surface.width == 0 || surface.height == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The cast widens the product before it can overflow an int. The vector must not be resized
    // afterwards, because rows holds pointers into it.
    std::vector<png_byte> bytes(static_cast<std::size_t>(surface.width) * surface.height * 3);
    std::vector<png_bytep> rows(static_cast<std::size_t>(surface.height));
    for (int y = 0; y < surface.height; ++y) {
        png_bytep row = bytes.data() + static_cast<std::size_t>(y) * surface.width * 3;
        rows[static_cast<std::size_t>(y)] = row;
        for (int x = 0; x < surface.width; ++x) {
            std::uint32_t p = surface.at(x, y);
            // A pixel is 0x00RRGGBB and PNG wants red first: 0x00FF8040 becomes the bytes FF 80
            // 40.
            row[3 * x] = static_cast<png_byte>(p >> 16);
            row[3 * x + 1] = static_cast<png_byte>(p >> 8);
            row[3 * x + 2] = static_cast<png_byte>(p);
        }
    }
    File file(std::fopen(path, "wb"));
    if (!file) {
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (!writeRows(file.get(), surface.width, surface.height, rows)) {
        SetLastError(ERROR_GEN_FAILURE);
        return FALSE;
    }
    // stdio may still hold the last bytes, so a full disk can show up only here. The closer
    // ignores the result of fclose.
    if (std::fflush(file.get()) != 0) {
        SetLastError(ERROR_GEN_FAILURE);
        return FALSE;
    }
    return TRUE;
}

// The outputs are written only after the last libpng call that can fail, so a file refused by
// libpng leaves them untouched.
bool readRows(std::FILE* file, int* width, int* height, std::vector<std::uint32_t>* pixels)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    // Made before libpng may jump, so that no destructor is jumped over.
    auto* bytes = new std::vector<png_byte>;
    auto* rows = new std::vector<png_bytep>;
    if (!info || setjmp(png_jmpbuf(png))) {
        delete bytes;
        delete rows;
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    // These transformations bring palette, grey, 16-bit and alpha images to one layout of three
    // bytes a pixel. They must be set between png_read_info and png_read_update_info, which makes
    // the info describe the converted rows.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_strip_alpha(png);
    png_read_update_info(png, info);
    png_uint_32 w = png_get_image_width(png, info);
    png_uint_32 h = png_get_image_height(png, info);
    // The limits keep w * 3 and the buffer within reach: at most 16384 x 16384 x 3 = 805306368
    // bytes. png_error jumps to the setjmp branch above, which frees everything, and does not
    // return.
    if (w == 0 || h == 0 || w > 16384 || h > 16384 || png_get_rowbytes(png, info) != w * 3)
        png_error(png, "unexpected layout");
    bytes->resize(static_cast<std::size_t>(w) * h * 3);
    rows->resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        (*rows)[y] = bytes->data() + static_cast<std::size_t>(y) * w * 3;
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    pixels->resize(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < pixels->size(); ++i) {
        // Three bytes become one pixel with a zero top byte, the form writeSurface started from,
        // so a written surface can be compared directly.
        const png_byte* p = bytes->data() + 3 * i;
        (*pixels)[i] = static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
    }
    delete bytes;
    delete rows;
    return true;
}

} // namespace

// Copies the pixels out under the lock, so the result stays valid whatever is later drawn on the
// bitmap or done with its handle.
bool twBitmapPixels(HBITMAP handle, int* width, int* height, std::vector<std::uint32_t>* pixels)
{
    Lock lock;
    std::shared_ptr<Bitmap> bitmap = findBitmap(handle);
    if (!bitmap || !width || !height || !pixels)
        return false;
    *width = bitmap->surface->width;
    *height = bitmap->surface->height;
    *pixels = bitmap->surface->pixels;
    return true;
}

BOOL twWriteBitmapPng(HBITMAP handle, const char* path)
{
    // Held until the file is written, so drawing that takes the same lock cannot change the
    // picture halfway; it waits for the disk meanwhile.
    Lock lock;
    std::shared_ptr<Bitmap> bitmap = findBitmap(handle);
    if (!bitmap)
        return FALSE;
    return writeSurface(*bitmap->surface, path);
}

BOOL twWriteDCPng(HDC handle, const char* path)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc)
        return FALSE;
    // A device context may have no surface to draw on; that is reported as an invalid parameter.
    Surface* surface = dc->surface();
    if (!surface) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return writeSurface(*surface, path);
}

BOOL twWriteWindowPng(HWND window, const char* path)
{
    // Starts empty and is filled by windowSnapshot. The file is then written from this private
    // copy, so no lock is taken here.
    Surface snapshot(0, 0, false);
    if (!windowSnapshot(window, snapshot))
        return FALSE;
    return writeSurface(snapshot, path);
}

bool twReadPng(const char* path, int* width, int* height, std::vector<std::uint32_t>* pixels)
{
    if (!path || !width || !height || !pixels)
        return false;
    File file(std::fopen(path, "rb"));
    if (!file)
        return false;
    return readRows(file.get(), width, height, pixels);
}
