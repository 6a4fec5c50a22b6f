// The builder's help topics as committed data, checked while compiling: the
// filter cannot drift from the help file's groups and sizes.
#include "frame/helptopics.hpp"
#include "frame/helptopiclist.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

namespace {

constexpr const auto& kTopics = kBuilderHelpTopics;

constexpr char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool lessNoCase(std::string_view a, std::string_view b)
{
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return lower(a[i]) < lower(b[i]);
    }
    return a.size() < b.size();
}

constexpr bool contains(std::string_view name)
{
    for (std::string_view topic : kTopics) {
        if (topic == name)
            return true;
    }
    return false;
}

struct Group {
    std::string_view fName;
    std::size_t fSize;
    std::string_view fFirst;
    std::string_view fLast;
};

constexpr Group kGroups[] = {
    { "properties", 362, {}, {} },
    { "api", 249, "api\\API_Reference", {} },
    { "controls", 86, "controls\\Apply_Button", {} },
    { "dialogs", 86, "dialogs\\ActiveX_Menu", {} },
    { "transformers", 11, "transformers\\Luminosity_to_Color", "transformers\\Transformers" },
};

// The groups in order, each of its size, each in name order and within its
// first and last names, every name "group\topic" without a blank.
constexpr bool groupsAsTheHelpFile()
{
    std::size_t at = 0;
    for (const Group& group : kGroups) {
        const std::size_t begin = at;
        for (; at < begin + group.fSize; ++at) {
            if (at >= std::size(kTopics))
                return false;
            std::string_view topic = kTopics[at];
            if (topic.size() <= group.fName.size() + 1 || topic.substr(0, group.fName.size()) != group.fName ||
                topic[group.fName.size()] != '\\' || topic.find(' ') != std::string_view::npos)
                return false;
            if (at > begin && !lessNoCase(kTopics[at - 1], topic))
                return false;
        }
        if (!group.fFirst.empty() && kTopics[begin] != group.fFirst)
            return false;
        if (!group.fLast.empty() && kTopics[at - 1] != group.fLast)
            return false;
    }
    return at == std::size(kTopics);
}

static_assert(std::size(kTopics) == 794, "the help file holds 794 topics");
static_assert(groupsAsTheHelpFile(), "the topics are five groups of the help file's sizes, each in name order");
static_assert(contains("properties\\Accelerator") && contains("api\\Array_Classes") && contains("api\\Atom") &&
                  contains("controls\\Array_Controls") && contains("dialogs\\Add_Connection_Tab"),
              "the topics the builder names are in the list");
// The help contexts of the builder's own dialogs.
static_assert(contains("dialogs\\New") && contains("dialogs\\Advanced") && contains("dialogs\\Configure_Gallery") &&
                  contains("dialogs\\Property_Sheet") && contains("dialogs\\Dependencies"),
              "the builder's dialogs have their topics");

} // namespace

bool kelBuilderHelpTopicKnown(const KelString& topic)
{
    const char* chars = topic;
    std::string wanted = chars ? chars : "";
    std::replace(wanted.begin(), wanted.end(), '/', '\\');
    for (char& c : wanted)
        c = lower(c);
    // Sorted within each group only, so a plain walk; 794 names is nothing.
    return std::any_of(std::begin(kTopics), std::end(kTopics), [&](std::string_view name) {
        return name.size() == wanted.size() &&
               std::equal(name.begin(), name.end(), wanted.begin(), [](char a, char b) { return lower(a) == b; });
    });
}
