// TwBoard: a served example application. Every thin client that the
// application server hands it gets the board in a dialog: a headline that
// all clients share and edit, a draft that each client has of its own, and
// the count of headline edits, which the application itself keeps.
//
//   TwBoard -skelTHREAD     started by TwAppServer for a thin client
//
// It has no window of its own; it ends when its last client leaves.
#include <framewk.hpp>
#include <kelappbase.hpp>
#include <objectglue.hpp>
#include <objectregister.hpp>
#include <perclient.hpp>
#include <string.hpp>

#include <string>

class BoardFramework : public KelFramework {
public:
    BoardFramework() { watchHeadline(); }
    BoardFramework(const BoardFramework& other) : KelFramework(other), fHeadline(other.fHeadline), fEdits(other.fEdits)
    {
        watchHeadline();
    }
    ~BoardFramework() override
    {
        fHeadline.removeProbe(static_cast<KelProbeCallback>(&BoardFramework::headlineEdited), this);
        disconnect(true, true);
    }
    BoardFramework& operator=(const BoardFramework& other)
    {
        KelFramework::operator=(other);
        fHeadline = other.fHeadline;
        fEdits = other.fEdits;
        return *this;
    }

    // Each client is shown the board.
    void clientConnected(KelClient* client, KelClientInfo* info) override
    {
        KelFramework::clientConnected(client, info);
        if (info)
            info->fDialogArg.fDialogName = KelAtom("Board");
    }

    KelString fHeadline { "" };
    KelNSPrim<KelString> fDraft;
    KelString fEdits { "0 edits" };

    KEL_GET_SDO(BoardFramework)
    KEL_SET_EQUALTO(BoardFramework)

private:
    void watchHeadline()
    {
        fHeadline.addProbe(static_cast<KelProbeCallback>(&BoardFramework::headlineEdited), this, 1024);
    }
    // The application's own change: every client sees it as it sees the
    // headline's.
    void headlineEdited(KelProbeObject*)
    {
        ++fEditCount;
        fEdits = KelString((std::to_string(fEditCount) + " edits").c_str());
    }

    long fEditCount { 0 };
};

KEL_FNOFT_H(BoardFramework)
KEL_FNOFT_T(BoardFramework)
KEL_FNOFT_ET(BoardFramework)
KEL_FNOPT_H(BoardFramework, KelFramework, 0)
KEL_FNOPT_T(BoardFramework)
KEL_FIOFT_H(BoardFramework)
KEL_FIOFT_V(BoardFramework, KelString, 0)
KEL_FIOFT_V(BoardFramework, KelNSPrim<KelString>, 1)
KEL_FIOFT_V(BoardFramework, KelString, 2)
KEL_FIOFT_T(BoardFramework)
KEL_FIOFT_E(BoardFramework, fHeadline)
KEL_FIOFT_E(BoardFramework, fDraft)
KEL_FIOFT_E(BoardFramework, fEdits)
KEL_FIOFT_ET(BoardFramework)
KEL_FIOPT_H(BoardFramework, KelFramework, 3)
KEL_FIOPT_E(BoardFramework, 0, 0)
KEL_FIOPT_E(BoardFramework, 1, 0)
KEL_FIOPT_E(BoardFramework, 2, 0)
KEL_FIOPT_T(BoardFramework)

KEL_CTC(BoardFramework, 0, BOARD)
KEL_CREATE(BoardFramework)
KEL_GET_MO(BoardFramework)

namespace {

class BoardApp : public KELAppBase {
public:
    BoardApp() : KELAppBase("TwBoard") { }
};

} // namespace

int main()
{
    BoardApp app;
    // No main window: the loop runs until the last client leaves.
    AfxOleSetUserCtrl(FALSE);
    if (!app.InitInstance())
        return app.ExitInstance() + 10;
    return app.Run();
}
