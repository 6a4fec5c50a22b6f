// The binary form of version information: a tree of nodes, each a length, a
// value length, a kind (0 binary, 1 text), a wide key and a value, with every
// node and value starting on a 32-bit boundary. The root, "VS_VERSION_INFO",
// holds the fixed file information; below it come the script's BLOCKs and
// VALUEs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace twrc {

struct VersionNode {
    std::u16string key;
    bool isBlock { false };
    // A VALUE's value: text (stored terminated) or binary words.
    bool isText { false };
    std::u16string text;
    std::string binary;
    std::vector<VersionNode> children;
};

struct FixedFileInfo {
    std::uint32_t fileVersionMS { 0 };
    std::uint32_t fileVersionLS { 0 };
    std::uint32_t productVersionMS { 0 };
    std::uint32_t productVersionLS { 0 };
    std::uint32_t fileFlagsMask { 0 };
    std::uint32_t fileFlags { 0 };
    std::uint32_t fileOS { 0 };
    std::uint32_t fileType { 0 };
    std::uint32_t fileSubtype { 0 };
};

constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BD;
constexpr std::uint32_t kFixedFileInfoStructVersion = 0x00010000;
// Thirteen 32-bit words.
constexpr std::uint16_t kFixedFileInfoSize = 52;

std::string versionInfoBytes(const FixedFileInfo& fixed, const std::vector<VersionNode>& children);

} // namespace twrc
