// A text view's size in lines down and characters across, as a stored
// table holds it: the edit control and the labels keep the same six counts
// under the same keys with the same defaults.
#pragma once

#include "glue/viewsatomlist.hpp"

#include <sizeprop.hpp>
#include <table.hpp>
#include <view.hpp>

struct KelTextCounts {
    long& fMinLines;
    long& fDesiredLines;
    long& fMaxLines;
    long& fMinChars;
    long& fDesiredChars;
    long& fMaxChars;
};

inline void kelReadTextCounts(KelTable& instance, const KelTextCounts& counts)
{
    auto entry = [&instance](const KelAtom& key, long fallback) {
        return static_cast<long>(instance.getOrDefault(key, KelData(fallback)));
    };
    counts.fMinLines = entry(kelAtomMinLines, 1);
    counts.fDesiredLines = entry(kelAtomDesiredLines, 4);
    counts.fMaxLines = entry(kelAtomMaxLines, 100);
    counts.fMinChars = entry(kelAtomMinChars, 15);
    counts.fDesiredChars = entry(kelAtomDesiredChars, 15);
    counts.fMaxChars = entry(kelAtomMaxChars, 300);
}

// Lines are stored only for a view of many lines.
inline void kelWriteTextCounts(KelTable& table, bool multiLine, const KelTextCounts& counts)
{
    if (multiLine) {
        table.setOrDefault(kelAtomMinLines, KelData(counts.fMinLines), KelData(1L), false);
        table.setOrDefault(kelAtomDesiredLines, KelData(counts.fDesiredLines), KelData(4L), false);
        table.setOrDefault(kelAtomMaxLines, KelData(counts.fMaxLines), KelData(100L), false);
    }
    table.setOrDefault(kelAtomMinChars, KelData(counts.fMinChars), KelData(15L), false);
    table.setOrDefault(kelAtomDesiredChars, KelData(counts.fDesiredChars), KelData(15L), false);
    table.setOrDefault(kelAtomMaxChars, KelData(counts.fMaxChars), KelData(300L), false);
}

// The counts as a view lists them: a sheet edits them through a size
// property object in characters (the lines only for a view of many lines),
// a stored table holds them under their keys.
inline void kelListTextCounts(KelView& view, KelTable& table, bool sheet, bool multiLine, const KelTextCounts& counts)
{
    if (sheet) {
        view.listSizeProperty(table, new KelSizePropertyObject(true, &view, &counts.fMinChars, &counts.fDesiredChars,
                                                               &counts.fMaxChars,
                                                               multiLine ? &counts.fMinLines : nullptr,
                                                               multiLine ? &counts.fDesiredLines : nullptr,
                                                               multiLine ? &counts.fMaxLines : nullptr));
        return;
    }
    kelWriteTextCounts(table, multiLine, counts);
}
