// KelMessageView, a message whose default view shows its text with three
// buttons: yes, no and no to all. The three answers do nothing here; an
// application's class derived from it gives them meaning, or connects to
// them.
#pragma once

#include <message.hpp>
#include <objectglue.hpp>

class KelMessageView : public KelMessage {
public:
    KelMessageView();
    KelMessageView(const KelMessageView& other);
    // The message's part under one change notice.
    KelMessageView& operator=(const KelMessageView& other);
    // Disconnects the object from its views and probes.
    ~KelMessageView() override;

    KEL_GET_SDO(KelMessageView)
    KEL_SET_EQUALTO(KelMessageView)

    void yesResponse() { }
    void noResponse() { }
    void noToAll() { }
};
