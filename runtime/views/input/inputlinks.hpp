// What the views' input code asks of the parts of the library that stand
// beside it rather than below it: the mouse command that tracks the mouse,
// the command stack, the shell's default button, cancelling and closing,
// its paint suppression, the rearrange initiator's mouse, and the help
// viewer. Each question is one link here, so the input code calls one
// name for each and tests can listen in. The defaults are the library's
// own parts; the shell's layer puts in the shell's answers as the library
// loads; the help viewer, not built yet, answers as if absent.
#pragma once

#include <color.hpp>
#include <inputinfo.hpp>

#include <platform/types.hpp>

class KelContainer;
class KelShell;
class KelString;
class KelView;

struct KelInputLinks {
    // --- the current mouse command
    // A mouse command is tracking the mouse.
    bool (*mouseIsBeingTracked)();
    // The event handed to the tracking command; whether it took it.
    bool (*trackMouseEvent)(const KelMouseInfo& info);
    bool (*trackKeyEvent)(const KelKeyInfo& info);
    // The capture went: every tracked command ends.
    void (*endTrackingOnCaptureLoss)();

    // --- the command stack
    void (*currentFocusViewChanged)(KelView* view, bool selecting);

    // --- the shell
    KelView* (*getCurrentDefaultBtn)(KelShell* shell);
    bool (*getCancelKeyCancels)(KelShell* shell);
    void (*cancelView)(KelShell* shell);
    void (*okView)(KelShell* shell);
    long (*getCloseType)(KelShell* shell);
    void (*setShellIsManuallyClosed)(KelShell* shell, bool closed);
    bool (*getShellIsManuallyClosed)(KelShell* shell);
    // The shell's own prompt string, null when it has none.
    KelString* (*getPromptString)(KelShell* shell);
    // The prompt string shared by the shells without their own.
    KelString& (*getSharedPrompt)();
    // The shell of the view clicked last becomes the current main shell.
    void (*setCurrentMainShell)(KelShell* shell);
    // The shell's own window is gone (destroyed by anyone but the shell's
    // unmapping): the shell is on the screen no more.
    void (*shellWindowGone)(KelShell* shell);
    // Painting of the window is suppressed while a shell is sized; a
    // suppressed paint is counted.
    bool (*paintIsSuppressed)(HWND window);
    void (*countSuppressedPaint)();

    // --- the rearrange initiator (a container)
    void (*rrMouseDown)(KelContainer* initiator, KelView* view, const KelPoint& point);
    void (*rrMouseDoubleClick)(KelContainer* initiator, KelView* view, const KelPoint& point);
    void (*rrSetCursor)(KelContainer* initiator, long hitCode);

    // --- help
    // Shows the view's help; false when the application has no help viewer.
    bool (*displayHelp)(KelView* view);
};

// The links in force; a test may change one and must put it back.
KelInputLinks& kelInputLinks();
