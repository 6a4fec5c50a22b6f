// What the stand-in libraries report as debugger output, collected while a
// test runs: each line is the library's name, what happened and its
// "key=value" fields, tab-separated.
#pragma once

#include <platform/kernel.hpp>

#include <map>
#include <sstream>
#include <string>
#include <vector>

// Captures debugger output while a StandInLog lives and turns it back into events a test can
// query. The constructor installs collect as the sink and the destructor puts the former sink
// back. Lines are kept raw and parsed anew at each events() call. They are static and shared
// between logs, so one log at a time is the rule.
struct StandInEvent {
    std::string what;
    std::map<std::string, std::string> fields;

    std::string operator[](const std::string& key) const
    {
        // Uses find, since a lookup must not insert the key; the marker tells a missing field from
        // one reported without a value.
        auto found = fields.find(key);
        return found == fields.end() ? "<absent>" : found->second;
    }
};

class StandInLog {
public:
    StandInLog() { fPrevious = twSetDebugOutputSink(collect); lines().clear(); }
    ~StandInLog()
    {
        twSetDebugOutputSink(fPrevious);
        lines().clear();
    }
    StandInLog(const StandInLog&) = delete;
    StandInLog& operator=(const StandInLog&) = delete;

    void clear() { lines().clear(); }

    // The library's events, those of one kind when `what` is given.
    std::vector<StandInEvent> events(const std::string& library, const std::string& what = "") const
    {
        std::vector<StandInEvent> found;
        for (const std::string& line : lines()) {
            std::vector<std::string> parts;
            std::stringstream in(line);
            for (std::string part; std::getline(in, part, '\t');)
                parts.push_back(part);
            if (parts.size() < 2 || parts[0] != library || (!what.empty() && parts[1] != what))
                continue;
            StandInEvent event { parts[1], {} };
            for (std::size_t i = 2; i < parts.size(); ++i) {
                // Cuts at the first equals sign, so a value may hold others: macro=a=b gives the
                // key macro and the value a=b.
                const std::size_t equals = parts[i].find('=');
                event.fields[parts[i].substr(0, equals)] = equals == std::string::npos ? "" : parts[i].substr(equals + 1);
            }
            found.push_back(event);
        }
        return found;
    }

private:
    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> collected;
        return collected;
    }
    static void collect(const char* text) { lines().push_back(text ? text : ""); }

    TwDebugOutputSink fPrevious { nullptr };
};
