// The help viewers. KelHelpViewer finds which help file and which context
// string belong to a view, and what to say when there is none; a subclass
// carries the requests out with a help system. KelWinHelpViewer does so
// with WinHelp. The application holds at most one viewer, made by class
// name from its project descriptor, and its views ask it for help.
#pragma once

#include <kelref.hpp>
#include <object.hpp>
#include <string.hpp>
#include <view.hpp>
#include <viewsglue.hpp>

class KelContainer;
class KelInteractor;
class KelTable;

class KelHelpViewer : public KelObject {
public:
    KelHelpViewer();
    // The current help file.
    KelHelpViewer(const KelHelpViewer& other);
    // The current help file, under a probe compressor on this viewer.
    KelHelpViewer& operator=(const KelHelpViewer& other);
    ~KelHelpViewer() override;

    KEL_GET_SDO(KelHelpViewer)
    KEL_SET_EQUALTO(KelHelpViewer)

    // --- the operations after the object's, in this order; the ones the
    // base leaves to a help system do nothing here
    virtual void displayHelpContents(const KelString& helpFile);
    // The help file of the current main shell's content, else the default
    // help file, else a message that there is none.
    virtual void displaySearchOnHelp();
    virtual void displaySearchOnHelp(const KelString& helpFile);
    virtual void displayHelpOnHelp();
    virtual void callSystemHelp(const KelString& contextString, const KelString& helpFile);
    virtual void cleanUpHelp(bool quit);
    // The help of a view: its nearest context string, in the help file of
    // the nearest embedded view that has one, else in the default file.
    virtual void displayHelp(KelRef<KelView> view);
    // The help of a shell's content; `topicsOnly` ignores its context.
    virtual void displayShellHelp(KelRef<KelContainer> shell, bool topicsOnly);
    // Turns a context string into the help system's form, in place.
    virtual void processContextString(KelString& contextString);
    // The viewer's settings in the project descriptor: none here. The
    // first is also the object's own slot of that signature.
    void setProperties(KelTable& descriptor, bool forBuilder) override;
    virtual void getProperties(KelTable& descriptor, bool forBuilder);

    using KelObject::getProperties;

    const KelString& getCurrentHelpFile() const { return fCurrentHelpFile; }

    // The application's help file, for views whose content names none.
    static KelString fDefaultHelpFile;

protected:
    // Asks whether to open the help system's own help, since no help file
    // was found.
    virtual void helpMessage();
    // The name with '/' for '\' when such a file exists, else its file name
    // alone; answers the argument.
    virtual KelString& getFileName(KelString& name);
    // The nearest help context at or above the view, into `context`; answers
    // the interactor whose help file is looked for from there upwards, empty
    // (and `context` empty) when there is none.
    virtual KelRef<KelInteractor> getContext(KelRef<KelView>& view, KelString& context);

    KelString fCurrentHelpFile;
};

class KelWinHelpViewer : public KelHelpViewer {
public:
    KelWinHelpViewer();
    KelWinHelpViewer(const KelWinHelpViewer& other);
    KelWinHelpViewer& operator=(const KelWinHelpViewer& other);
    ~KelWinHelpViewer() override;

    KEL_GET_SDO(KelWinHelpViewer)
    KEL_SET_EQUALTO(KelWinHelpViewer)

    // The help topics of the file.
    void displayHelpContents(const KelString& helpFile) override;
    using KelHelpViewer::displaySearchOnHelp;
    // The index of the file, nothing typed.
    void displaySearchOnHelp(const KelString& helpFile) override;
    void displayHelpOnHelp() override;
    // The topic of the context in the file; the help topics for an empty
    // context. Another file than the current one closes the current first.
    void callSystemHelp(const KelString& contextString, const KelString& helpFile) override;
    // Forgets the current help file, closing it first when `quit` is set.
    void cleanUpHelp(bool quit) override;
    // getQualifiedContextString.
    void processContextString(KelString& contextString) override;

private:
    // The file as requested (getFileName), and it becomes the current one.
    KelString takeHelpFile(const KelString& helpFile);
};

// A context string as a WinHelp context identifier, in place: trailing
// characters that are not letters or digits go, and every run of them
// between words becomes one underscore.
void getQualifiedContextString(KelString& text);
