// What the boxes' rearrangement hints share: whether a view's dialog is the
// one being edited (its embedding view sits right in a shell), and the line
// a hint is drawn with (solid for a selected view, dotted otherwise).
#pragma once

#include <drawcontext.hpp>
#include <view.hpp>

// getEmbeddingView may answer a pointer or a handle: both test and reach
// through alike.
inline bool kelEmbeddedInShell(KelView& view)
{
    auto embedding = view.getEmbeddingView();
    if (!embedding)
        return false;
    KelContainer* parent = embedding->getParentContainer();
    return parent && parent->isShell();
}

inline KelLineType kelHintLineType(KelView& view)
{
    KelContainer* initiator = view.getRearrangeInitiator();
    return initiator && initiator->rrGetSelectedIndex(&view) >= 0 ? kelSolidLine : kelDotLine;
}
