// What the framework and tool tests share: a framework whose save answers as
// the test says and which records the file operations the tools run, a
// client whose dialogs answer from a script (a file dialog is filled with
// the path scripted), and a directory of real files for the history.
#pragma once

#include "registryscope.hpp"

#include <client.hpp>
#include <fileinfo.hpp>
#include <framewk.hpp>

#include <platform/user.hpp>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "tempfolder.hpp"

namespace objecttesting {

inline std::string text(const KelString& s)
{
    const char* t = s;
    return t ? t : "";
}

class ScriptedFramework : public KelFramework {
public:
    bool saveFile(KelFileInfo& info, bool addToHistory, bool saveAs) override
    {
        fLog.push_back("save " + text(info.getFilePath(0)));
        KelFramework::saveFile(info, addToHistory, saveAs);
        return fSaveWorks;
    }
    void openFile(KelFileInfo& info, bool addToHistory) override
    {
        fLog.push_back("open " + text(info.getFilePath(0)));
        KelFramework::openFile(info, addToHistory);
    }
    void closeFile() override
    {
        fLog.push_back("close");
        KelFramework::closeFile();
    }
    void newFile() override
    {
        fLog.push_back("new");
        KelFramework::newFile();
    }
    std::vector<std::string> history()
    {
        std::vector<std::string> labels;
        for (long i = 0; i < fHistoryList.length(); ++i)
            labels.push_back(text(KelString(fHistoryList.elementAt(i))));
        return labels;
    }

    bool fSaveWorks { true };
    std::vector<std::string> fLog;
};

// A dialog answered: the reason and, for a file dialog confirmed, the path.
struct DialogAnswer {
    KelDialogReason reason;
    std::string path;
};

class ScriptedClient : public KelClient {
public:
    KelDialogReason createDialogWait(KelObject* object, KelDialogArg& arg) override
    {
        fAsked.push_back(arg.fDialogName.str());
        if (fAnswers.empty())
            return kelCreateFailed;
        const DialogAnswer answer = fAnswers.front();
        fAnswers.pop_front();
        auto* info = dynamic_cast<KelFileInfo*>(object);
        if (info && answer.reason == kelOKCallback) {
            info->removeAllFiles();
            info->setFilePath(KelFilePath(answer.path.c_str()), 0);
        }
        return answer.reason;
    }

    std::deque<DialogAnswer> fAnswers;
    std::vector<std::string> fAsked;
};

// Real files in a fresh directory, the registry in another, message boxes
// and the current file forgotten before and after.
class FrameworkScope {
public:
    FrameworkScope()
    {
        fDirectory = testing_support::makeTempFolder((std::filesystem::temp_directory_path() / "object-tests-files-XXXXXX").string());
        reset();
    }
    ~FrameworkScope()
    {
        reset();
        std::error_code ignored;
        std::filesystem::remove_all(fDirectory, ignored);
    }
    FrameworkScope(const FrameworkScope&) = delete;
    FrameworkScope& operator=(const FrameworkScope&) = delete;

    // A file of that name made in the directory; its whole path.
    std::string file(const std::string& name) const
    {
        const std::string path = fDirectory + "/" + name;
        std::ofstream(path) << name;
        return path;
    }
    std::string missing(const std::string& name) const { return fDirectory + "/" + name; }

private:
    static void reset()
    {
        twResetMessageBoxes();
        KelSaveAsTool::fCurrentFilePath = "";
        KelFramework::fFileNeedsSaving = false;
    }

    testing_support::RegistryScope fRegistry;
    std::string fDirectory;
};

} // namespace objecttesting
