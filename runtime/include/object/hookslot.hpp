// KelHookSlot: a static slot through which the object library calls what
// only a library above it knows (the views library's dialogs, message boxes
// and modal loop). A slot holds a function with a harmless default; the
// upper library installs its own by assignment when it loads. Callers call
// the slot without testing it, so it is never null: installing null puts the
// default back.
#pragma once

#include <utility>

template <class Function>
class KelHookSlot;

template <class Result, class... Parameters>
class KelHookSlot<Result (*)(Parameters...)> {
public:
    using Function = Result (*)(Parameters...);

    // Constant: a slot works from any static initialiser.
    constexpr explicit KelHookSlot(Function defaultFunction) : fDefault(defaultFunction), fFunction(defaultFunction)
    {
    }
    KelHookSlot(const KelHookSlot&) = delete;

    KelHookSlot& operator=(Function function)
    {
        fFunction = function ? function : fDefault;
        return *this;
    }
    KelHookSlot& operator=(const KelHookSlot&) = delete;

    template <class... Arguments>
    Result operator()(Arguments&&... arguments) const
    {
        return fFunction(std::forward<Arguments>(arguments)...);
    }

    Function get() const { return fFunction; }
    bool isDefault() const { return fFunction == fDefault; }

private:
    Function fDefault;
    Function fFunction;
};
