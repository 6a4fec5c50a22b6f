// Signals: events without a value, raised by firing; a raise while the probes
// are off is dropped.
#include "tests/primitivetesting.hpp"

#include <primitive.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace primitivetesting;

namespace {

struct Raised : testing::Test {
    KelSignal signal;
    Listener listener;
    void SetUp() override { signal.addProbe(Listener::callback(), &listener, 1024); }
    void TearDown() override { signal.removeProbe(Listener::callback(), &listener); }
};

TEST_F(Raised, FiringCallsTheListeners)
{
    signal.fireProbes();
    EXPECT_EQ(listener.fCalls, 1);
    EXPECT_EQ(listener.fLastChanged, &signal);
}

TEST_F(Raised, HasNoValueToStore)
{
    KelSignal other;
    EXPECT_EQ(&signal.getValue(nullptr), &signal);
    signal.setValue(other, nullptr);
    signal.setKelData(KelData(1));
    EXPECT_EQ(listener.fCalls, 0);
}

TEST_F(Raised, ARaiseWhileCompressedIsDropped)
{
    {
        KelProbeCompressor compress(signal, kelScopeObject, true);
        signal.fireProbes();
    }
    EXPECT_EQ(listener.fCalls, 0);
}

TEST_F(Raised, ACopyHasNoProbes)
{
    KelSignal copy(signal);
    EXPECT_FALSE(copy.hasProbes());
    std::unique_ptr<KelProbeObject> created(KelSignal::_kelCreateObject(&signal));
    EXPECT_FALSE(created->hasProbes());
}

TEST_F(Raised, AProbeScopeRaisesTheSignalOnceAsItEnds)
{
    {
        KelProbe raise(signal);
        EXPECT_EQ(listener.fCalls, 0);
    }
    EXPECT_EQ(listener.fCalls, 1);

    // Left by an exception, the scope still raises the signal.
    try {
        KelProbe raise(signal);
        throw std::runtime_error("scope");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(listener.fCalls, 2);
}

TEST_F(Raised, AListenersExceptionLeavesTheScopeUnlessAnotherIsInFlight)
{
    listener.fAction = [] { throw std::logic_error("listener"); };
    EXPECT_THROW({ KelProbe raise(signal); }, std::logic_error);

    // The scope's own exception arrives; the listener's is dropped rather
    // than ending the program.
    EXPECT_THROW(
        {
            KelProbe raise(signal);
            throw std::runtime_error("scope");
        },
        std::runtime_error);
    EXPECT_EQ(listener.fCalls, 2);
}

} // namespace
