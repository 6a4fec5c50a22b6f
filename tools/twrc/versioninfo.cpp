// Writes version information in its binary layout, little-endian.
#include "versioninfo.hpp"

#include "textcodec.hpp"

#include <stdexcept>

namespace twrc {

namespace {

void putWord(std::string& out, std::uint16_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

// Low word first, so 0xFEEF04BD is stored as BD 04 EF FE.
void putDword(std::string& out, std::uint32_t value)
{
    putWord(out, static_cast<std::uint16_t>(value & 0xFFFF));
    putWord(out, static_cast<std::uint16_t>(value >> 16));
}

void padTo32Bits(std::string& out)
{
    while (out.size() % 4 != 0)
        out += '\0';
}

// A node starts at a 32-bit boundary of the resource, so padding within it can
// be counted from its own start. Its length leaves out padding after its end.
std::string nodeBytes(const std::u16string& key, std::uint16_t kind, const std::string& value,
                      std::uint16_t valueLength, const std::vector<VersionNode>& children);

// Recurses with nodeBytes down the tree. The value length counts bytes for a binary value but
// 16-bit units for a text. Narrowing it can't go unnoticed, since a value too long for it also
// pushes the node over nodeBytes' limit.
std::string childBytes(const VersionNode& node)
{
    if (node.isBlock)
        return nodeBytes(node.key, 1, {}, 0, node.children);
    if (!node.isText)
        return nodeBytes(node.key, 0, node.binary, static_cast<std::uint16_t>(node.binary.size()), {});
    std::u16string text = node.text;
    // Adds the terminator only where it is missing, and it counts in the length: "1.0" has 4 units
    // in 8 bytes. The test for empty must come first, as back() needs a character.
    if (text.empty() || text.back() != u'\0')
        text += u'\0';
    std::string value;
    appendUtf16le(value, text);
    return nodeBytes(node.key, 1, value, static_cast<std::uint16_t>(text.size()), {});
}

std::string nodeBytes(const std::u16string& key, std::uint16_t kind, const std::string& value,
                      std::uint16_t valueLength, const std::vector<VersionNode>& children)
{
    // Reserves the three header words, which are filled in last because the length is known only
    // once the children are appended.
    std::string out(6, '\0');
    appendUtf16le(out, key);
    putWord(out, 0);
    // For the root, 6 header bytes, 30 of key and 2 of terminator make 38, so the value starts at
    // 40.
    padTo32Bits(out);
    out += value;
    for (const VersionNode& child : children) {
        // Padding goes before each child, not after it, so the gap between siblings counts in the
        // parent's length but in neither child's.
        padTo32Bits(out);
        out += childBytes(child);
    }
    if (out.size() > 0xFFFF)
        throw std::length_error("version information too large");
    const auto length = static_cast<std::uint16_t>(out.size());
    out[0] = static_cast<char>(length & 0xFF);
    out[1] = static_cast<char>(length >> 8);
    out[2] = static_cast<char>(valueLength & 0xFF);
    out[3] = static_cast<char>(valueLength >> 8);
    // The kind is 0 or 1, so its high byte keeps the zero from the initial fill.
    out[4] = static_cast<char>(kind);
    return out;
}

} // namespace

std::string versionInfoBytes(const FixedFileInfo& fixed, const std::vector<VersionNode>& children)
{
    std::string value;
    // The order is the binary layout itself, and the number of words must match
    // kFixedFileInfoSize: 13 times 4 is 52.
    for (std::uint32_t word : { kFixedFileInfoSignature, kFixedFileInfoStructVersion,
                                fixed.fileVersionMS, fixed.fileVersionLS, fixed.productVersionMS,
                                fixed.productVersionLS, fixed.fileFlagsMask, fixed.fileFlags,
                                fixed.fileOS, fixed.fileType, fixed.fileSubtype, 0u, 0u })
        putDword(value, word);
    return nodeBytes(u"VS_VERSION_INFO", 0, value, kFixedFileInfoSize, children);
}

} // namespace twrc
