// The iterators over a client's dialogs and over a view manager's caches:
// the walk's items, the positions off it, and the local client standing in
// for a missing one.
#include <dialogiter.hpp>
#include <keldebug.hpp>
#include <viewcacheiter.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int gReports = 0;

void countReport(const char*, int, const char*, const char*)
{
    ++gReports;
}

// The dialog names met walking forward from the start.
std::vector<std::string> walk(KelDialogIterator& dialogs)
{
    std::vector<std::string> names;
    for (dialogs.reset(); !dialogs.isDone(); dialogs.next()) {
        EXPECT_EQ(dialogs.getLowLevelCurrent(), nullptr);
        names.push_back(dialogs.getCurrent()->fDialogArgs.fDialogName.str());
        EXPECT_EQ(dialogs.getCurrentDialogArg().fDialogName, dialogs()->fDialogArgs.fDialogName);
    }
    return names;
}

} // namespace

TEST(ViewsDialogIterator, WalksTheGivenClientOrTheLocalOne)
{
    KelDialogIterator noClient;
    EXPECT_EQ(noClient.countItems(), 0) << "no local client yet: nothing to walk";
    EXPECT_TRUE(noClient.isDone());

    KelClient::initLocalClient();
    KelClient* local = KelClient::localClient();
    local->addDialog(new KelDialog(local, KelDialogArg(KelAtom("First"))));
    local->addDialog(new KelDialog(local, KelDialogArg(KelAtom("Second"))));
    KelClient other(5);
    other.addDialog(new KelDialog(&other, KelDialogArg(KelAtom("Elsewhere"))));

    KelDialogIterator localDialogs;
    EXPECT_EQ(walk(localDialogs), (std::vector<std::string> { "First", "Second" }));
    KelDialogIterator otherDialogs(&other);
    EXPECT_EQ(walk(otherDialogs), (std::vector<std::string> { "Elsewhere" }));

    // Off the list at either end: no dialog, and an argument of no dialog,
    // which the debug flavour reports.
    const KelAtom noDialog = KelDialogArg().fDialogName;
    const bool wasFailed = kel::debug::assertionFailed();
    gReports = 0;
    kel::debug::setReportHook(&countReport);
    for (long position : { -1L, 2L }) {
        SCOPED_TRACE(position);
        localDialogs.setCurrentIndex(position);
        EXPECT_TRUE(localDialogs.getCurrent().isNull());
        EXPECT_EQ(localDialogs.getCurrentDialogArg().fDialogName, noDialog);
    }
    kel::debug::setReportHook(nullptr);
    kel::debug::setAssertionFailed(wasFailed);
#ifdef KEL_DEBUG
    EXPECT_EQ(gReports, 2);
#else
    EXPECT_EQ(gReports, 0);
#endif
    KelClient::exitLocalClient();
}

TEST(ViewsViewCacheIterator, AnswersTheCacheAtEachPosition)
{
    auto* first = reinterpret_cast<KelViewCache*>(0x1000);
    auto* second = reinterpret_cast<KelViewCache*>(0x2000);
    KelSeq caches(sizeof(KelViewCache*), 4);
    caches.push(&first);
    caches.push(&second);
    KelViewCacheIterator it(&caches);
    std::vector<KelViewCache*> met;
    for (it.reset(); !it.isDone(); it.next())
        met.push_back(it.getCurrentViewCache());
    EXPECT_EQ(met, (std::vector<KelViewCache*> { first, second }));
    EXPECT_EQ(it.getCurrentViewCache(), nullptr) << "past the end";

    KelViewCacheIterator none;
    EXPECT_TRUE(none.isDone());
    EXPECT_EQ(none.getCurrentViewCache(), nullptr);
}
