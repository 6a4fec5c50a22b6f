// Walks the dialogs that one client shows, by their position in the client's
// list of dialogs: the local client's when no client is given.
#pragma once

#include <client.hpp>
#include <iterate.hpp>
#include <kelref.hpp>

class KelDialogIterator : public KelIterator {
public:
    // A null client stands for the local client; without one there are no
    // dialogs to walk.
    KelDialogIterator(KelClient* client = nullptr);
    KelDialogIterator(const KelDialogIterator&) = default;
    KelDialogIterator& operator=(const KelDialogIterator&) = default;
    ~KelDialogIterator() override;

    // Always null: the dialogs are reached through getCurrent.
    void* getLowLevelCurrent() override;
    long countItems() override;
    // Empty off the list.
    virtual KelRef<KelDialog> getCurrent();

    KelRef<KelDialog> operator()() { return getCurrent(); }
    // The arguments the current dialog was made with; off the list, a shared
    // empty argument, which the debug flavour reports.
    KelDialogArg& getCurrentDialogArg();

private:
    KelDialog* currentDialog();

    KelClient* fClient;
};
