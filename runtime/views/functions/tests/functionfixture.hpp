// The functions tests' common ground: a recording client current for the
// test, the owner whose calls are logged, and the local client with a
// dialog shown in a shell that the test makes the active one.
#pragma once

#include "functions/tests/funcsample.hpp"
#include "tests/fixtures/dialogclient.hpp"

#include <shell.hpp>

#include <client.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace functiontest {

using Lines = std::vector<std::string>;

// A local dialog shown in a shell.
class ShellDialog : public KelDialog {
public:
    ShellDialog(KelClient* client, KelShell* shell) : KelDialog(client), fShell(shell) { }
    void* getNativeDialog() override { return fShell; }
    KelShell* fShell;
};

class Calls : public ::testing::Test {
public:
    void SetUp() override
    {
        ViewsFunctionOwner::log().clear();
        ViewsFunctionOwner::sAllow = true;
        // The local client first: it becomes current as it is made.
        KelClient::initLocalClient();
        fShell = new KelShell;
        KelLocalClient* local = KelClient::localClient();
        local->addDialog(new ShellDialog(local, fShell));
        KelShell::currentMainShellView() = fShell;
        fClient = new RecordedDialogClient(81);
        fSwitch = new KelCurrentClientSwitch(fClient);
        fOwner = new ViewsFunctionOwner;
    }
    void TearDown() override
    {
        fOwner = nullptr;
        delete fSwitch;
        fClient = nullptr;
        KelShell::currentMainShellView() = nullptr;
        KelClient::exitLocalClient();
        fShell = nullptr;
    }

    static const Lines& log() { return ViewsFunctionOwner::log(); }
    RecordedDialog* made(std::size_t i) { return i < fClient->fMade.size() ? static_cast<RecordedDialog*>(fClient->fMade[i]) : nullptr; }

    KelRef<KelShell> fShell;
    KelRef<RecordedDialogClient> fClient;
    KelCurrentClientSwitch* fSwitch { nullptr };
    KelRef<ViewsFunctionOwner> fOwner;
};

} // namespace functiontest
