// KelGeneratedFiles: how the C++ generators put a file they wrote in place.
// A file is written to a temporary sibling first and replaces the old one
// only when its content differs (or Generate All runs), so that unchanged
// files keep their time stamps and rebuild nothing. A file the developer
// owns is merged: its marked region is written anew and every line around
// it is kept.
#pragma once

#include <hookslot.hpp>
#include <string.hpp>

#include <iosfwd>
#include <string>
#include <vector>

class KelGeneratedFiles {
public:
    // Whether the two files' contents differ; true when either is missing
    // or cannot be read.
    static bool filesDiffer(const KelString& first, const KelString& second);
    // Puts the temporary in the target's place when Generate All runs or
    // their contents differ, and answers true; otherwise deletes the
    // temporary and answers false. The replacement is one step, which keeps
    // the target's mode and owner: when it fails, the target keeps its old
    // bytes, the temporary is deleted and the file exception names the
    // target.
    static bool replaceFileIfChanged(const KelString& temporary, const KelString& target);
    // The target's path with its type changed to `type` ("~~c", "~~h").
    static KelString temporaryPath(const KelString& target, const char* type);

    // Writes `target` anew through its temporary: the developer's lines
    // before the old region (an unmarked file's lines before its first
    // include), the banner when the file is new, the region holding `lines`,
    // and every old line after the region. Answers whether the target was
    // replaced. An opening marker without its closing one keeps every old
    // line after it, and `unclosed` is set.
    static bool mergeMarkedFile(const KelString& target, const char* temporaryType,
                                const std::vector<std::string>& banner, const std::vector<std::string>& lines,
                                bool& unclosed);

    // The old file's line scanner, which the file tab supplies (it sits
    // above the generators). Until then every line is copied and nothing is
    // found, so nothing of an old file is lost.
    static KelHookSlot<void (*)(std::istream& in, std::ostream& out, const char* start, const char* stop,
                                bool copy, bool flush, bool* found)>
        fParseLookingForFunc;
    static KelHookSlot<void (*)()> fResetParserFunc;
    // What the scanner passes as `start` to copy every remaining line.
    static KelHookSlot<const char* (*)()> fRestOfFileFunc;
};
