// KelConnectedControlIterator walks the part of a connection that concerns
// one element at one member path. An object connection holds mappers: the
// walk yields, for each mapper that has the element at that path on the side
// asked, the side's type element (a list side yields the child that names
// the element). Any other connection holds control elements: the walk
// yields each control that shows the element at that path, whatever the side.
// The member counts, the connection tree and the trough share it, so that
// the handles a tree draws and the wires the trough keeps agree.
#pragma once

#include <iterate.hpp>

class KelConnectionEl;
class KelObjectPath;
class KelProjectElement;

class KelConnectedControlIterator : public KelIterator {
public:
    // The path may be null (an item directly under its class); a null
    // connection or element makes an empty walk.
    KelConnectedControlIterator(KelProjectElement* element, KelObjectPath* path, KelConnectionEl* connection,
                                bool rightSide);

    bool isDone() override;
    void reset() override;
    void next() override;
    // The type element or the control element found last; null once done.
    void* getLowLevelCurrent() override;
    long countItems() override;

    KelProjectElement* current() { return fCurrent; }
    bool isMapperMode() const { return fMapperMode; }

private:
    KelProjectElement* fElement;
    KelObjectPath* fPath;
    KelConnectionEl* fConnection;
    bool fRightSide;
    bool fMapperMode;
    KelProjectElement* fCurrent { nullptr };
};
