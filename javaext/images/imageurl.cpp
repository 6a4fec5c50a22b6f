// The image-address reader of the Java picture controls and the GIF
// measurement it makes.
#include "images/imageurl.hpp"

#include "glue/javaatoms.hpp"

#include <filepath.hpp>
#include <kelapp.hpp>
#include <keldata.hpp>
#include <table.hpp>

#include <platform/crt.hpp>

#include <cstring>

namespace {

constexpr unsigned char kExtensionIntroducer = 0x21;
constexpr unsigned char kImageDescriptor = 0x2C;
constexpr unsigned char kGlobalColourTable = 0x80;
constexpr std::size_t kScreenDescriptorEnd = 13;

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

// A regular file read forward, never past its end.
class FileBytes {
public:
    explicit FileBytes(const std::string& path) : fFd(_open(path.c_str(), _O_RDONLY | _O_BINARY))
    {
        if (fFd >= 0)
            fLength = _filelength(fFd);
    }
    ~FileBytes()
    {
        if (fFd >= 0)
            _close(fFd);
    }
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    // A file of any other kind has no length.
    bool isOpen() const { return fFd >= 0 && fLength >= 0; }

    bool read(unsigned char* into, long count)
    {
        if (count < 0 || count > fLength - fPosition)
            return false;
        for (long done = 0; done < count;) {
            const int got = _read(fFd, into + done, static_cast<unsigned>(count - done));
            if (got <= 0)
                return false;
            done += got;
        }
        fPosition += count;
        return true;
    }

    bool skip(long count)
    {
        if (count < 0 || count > fLength - fPosition || _lseek(fFd, count, SEEK_CUR) < 0)
            return false;
        fPosition += count;
        return true;
    }

private:
    int fFd;
    long fLength { -1 };
    long fPosition { 0 };
};

long littleEndian16(const unsigned char* bytes)
{
    return static_cast<long>(bytes[0] | (bytes[1] << 8));
}

// Data sub-blocks, each led by its size, up to the empty one.
bool skipSubBlocks(FileBytes& file)
{
    for (;;) {
        unsigned char size = 0;
        if (!file.read(&size, 1))
            return false;
        if (size == 0)
            return true;
        if (!file.skip(size))
            return false;
    }
}

std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

} // namespace

std::optional<std::string> kelWebFilePath(const std::string& root, const std::string& address)
{
    if (address.empty() || isSeparator(address[0]) || (address.size() > 1 && address[1] == ':'))
        return std::nullopt;
    std::size_t start = 0;
    while (start <= address.size()) {
        std::size_t end = start;
        while (end < address.size() && !isSeparator(address[end]))
            ++end;
        if (address.compare(start, end - start, "..") == 0)
            return std::nullopt;
        start = end + 1;
    }
    std::string joined = root;
    while (!joined.empty() && isSeparator(joined.back()))
        joined.pop_back();
    return joined + '/' + address;
}

std::optional<KelImageSize> kelGifImageSize(const std::string& path)
{
    FileBytes file(path);
    if (!file.isOpen())
        return std::nullopt;
    unsigned char header[kScreenDescriptorEnd];
    if (!file.read(header, sizeof header))
        return std::nullopt;
    const bool gif = (header[0] | 0x20) == 'g' && (header[1] | 0x20) == 'i' && (header[2] | 0x20) == 'f';
    if (!gif || header[12] != 0)
        return std::nullopt;
    const unsigned char packed = header[10];
    if ((packed & kGlobalColourTable) && !file.skip(3L << ((packed & 7) + 1)))
        return std::nullopt;
    for (;;) {
        unsigned char introducer = 0;
        if (!file.read(&introducer, 1))
            return std::nullopt;
        if (introducer == kImageDescriptor) {
            unsigned char place[8];
            if (!file.read(place, sizeof place))
                return std::nullopt;
            return KelImageSize { littleEndian16(place + 4), littleEndian16(place + 6) };
        }
        // The trailer (0x3B), or a block the format does not know: no image.
        if (introducer != kExtensionIntroducer)
            return std::nullopt;
        unsigned char label = 0;
        if (!file.read(&label, 1) || !skipSubBlocks(file))
            return std::nullopt;
    }
}

void kelReadImageURLProperties(KelTable& sizes, KelTable& source, bool full, int& width, int& height,
                               KelString& address)
{
    const KelString entered(source.getOrDefault(kelJavaImageURL, KelData(KelString(""))));
    if (sizes.entryExists(kelJavaImageWidth))
        width = static_cast<int>(static_cast<long>(sizes.get(kelJavaImageWidth)));
    if (sizes.entryExists(kelJavaImageHeight))
        height = static_cast<int>(static_cast<long>(sizes.get(kelJavaImageHeight)));
    const std::string newAddress = text(entered);
    if (newAddress.empty() || newAddress == text(address))
        return;
    address = entered;
    if (!full)
        return;
    const std::optional<std::string> path = kelWebFilePath(text(kelWWWRootDir().getDrivePath()), newAddress);
    if (!path)
        return;
    const std::optional<KelImageSize> size = kelGifImageSize(*path);
    if (!size)
        return;
    if (size->width != width) {
        width = static_cast<int>(size->width);
        source.setOrDefault(kelJavaImageWidth, KelData(size->width), KelData(0L), full);
    }
    if (size->height != height) {
        height = static_cast<int>(size->height);
        source.setOrDefault(kelJavaImageHeight, KelData(size->height), KelData(0L), full);
    }
}
