// What a compiled resource script holds: its resources in script order, each
// with its type, name and bytes, and the files it read (for the depfile).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace twrc {

// Standard resource types that twrc produces.
constexpr std::uint16_t kTypeCursor = 1;
constexpr std::uint16_t kTypeBitmap = 2;
constexpr std::uint16_t kTypeIcon = 3;
constexpr std::uint16_t kTypeString = 6;
constexpr std::uint16_t kTypeData = 10;
constexpr std::uint16_t kTypeGroupCursor = 12;
constexpr std::uint16_t kTypeGroupIcon = 14;
constexpr std::uint16_t kTypeVersion = 16;

// A type or a name: an upper-cased text, or (empty text) a 16-bit number.
struct ResourceId {
    std::string text;
    std::uint16_t number { 0 };

    bool isText() const { return !text.empty(); }
    std::string describe() const;
    bool operator==(const ResourceId&) const = default;
};

struct Resource {
    ResourceId type;
    ResourceId name;
    std::string data;
    int line { 0 };
};

struct Script {
    std::vector<Resource> resources;
    // The script itself first, then every file read, each once.
    std::vector<std::string> inputs;
};

// Reads the script at `path`; throws Error naming file and line on bad input.
// Files named in <> are looked for in the include folders, then beside the
// script.
Script compileScript(const std::string& path, const std::vector<std::string>& includeDirectories = {});

} // namespace twrc
