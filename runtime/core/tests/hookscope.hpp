// Puts a hook back as it was when a test leaves the scope that installed a
// stand-in, however it leaves it: a failed ASSERT returns at once, and a
// stand-in left installed would reach into every test that runs after it.
#pragma once

#include <type_traits>

// A hook held in a static slot.
template <class Slot>
class HookScope {
public:
    HookScope(Slot& slot, std::type_identity_t<Slot> standIn) : fSlot(slot), fSaved(slot) { slot = standIn; }
    ~HookScope() { fSlot = fSaved; }
    HookScope(const HookScope&) = delete;
    HookScope& operator=(const HookScope&) = delete;

private:
    Slot& fSlot;
    Slot fSaved;
};

// A hook behind a get/set pair.
template <class Hook>
class SetHookScope {
public:
    SetHookScope(Hook (*get)(), void (*set)(Hook), std::type_identity_t<Hook> standIn) : fSet(set), fSaved(get())
    {
        set(standIn);
    }
    ~SetHookScope() { fSet(fSaved); }
    SetHookScope(const SetHookScope&) = delete;
    SetHookScope& operator=(const SetHookScope&) = delete;

private:
    void (*fSet)(Hook);
    Hook fSaved;
};

// A hook whose setter answers the one it replaced.
template <class Hook>
class SwapHookScope {
public:
    SwapHookScope(Hook (*swap)(Hook), std::type_identity_t<Hook> standIn) : fSwap(swap), fSaved(swap(standIn)) { }
    ~SwapHookScope() { fSwap(fSaved); }
    SwapHookScope(const SwapHookScope&) = delete;
    SwapHookScope& operator=(const SwapHookScope&) = delete;

private:
    Hook (*fSwap)(Hook);
    Hook fSaved;
};
