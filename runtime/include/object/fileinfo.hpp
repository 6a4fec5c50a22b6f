// KelFileInfo: how the framework asks the user for files and hands file
// names around. It holds the files chosen (whole paths), the current path,
// the file dialog's filters (pairs of display text and pattern) with the
// selected one, and the dialog's settings. Its dialog is the views library's
// file dialog, reached through a hook; that dialog fills the object back
// (getFiles parses the system's answer). KelFileInfoIterator walks the files.
#pragma once

#include <array.hpp>
#include <dialog.hpp>
#include <filepath.hpp>
#include <hookslot.hpp>
#include <kelnum.hpp>
#include <string.hpp>
#include <typedarray.hpp>

class KelFileInfo : public KelObject {
public:
    // One filter, "All Files(*.*)" for "*.*", no files, the path "*.*".
    KelFileInfo();
    // The files, the multiple-selection flag, the path and the filters; the
    // dialog's settings start afresh.
    KelFileInfo(const KelFileInfo& other);
    ~KelFileInfo() override;
    KelFileInfo& operator=(const KelFileInfo& other);

    KEL_GET_SDO(KelFileInfo)
    KEL_SET_EQUALTO(KelFileInfo)

    long getNumFiles() { return fileNameList.length(); }
    // File `index` becomes the current path, which is answered; past the
    // files the current path is answered as it is.
    KelFilePath getFilePath(long index);
    // The path becomes the current one and file `index`, the list growing
    // as needed.
    void setFilePath(const KelFilePath& path, long index);
    void removeAllFiles();
    void clearFilePath() { fPath = ""; }

    long getNumFilters() { return fFilters.length() / 2; }
    // The pair of that index (empty texts outside); `unused` is made empty.
    void getFilter(long index, KelString& display, KelString& pattern, KelString& unused);
    // The display text is the description with "(pattern)" after it; a pair
    // whose display text is there already is not added again. While no file
    // is chosen, the pattern becomes the current path.
    KelFileInfo& addFilter(const KelString& description, const KelString& pattern, const KelString& unused);
    void removeFilter(long index);
    KelFileInfo& removeAllFilters();
    long getSelectedFilter() const { return fSelectedFilter; }
    void setSelectedFilter(long index) { fSelectedFilter = index; }

    // --- published: the parts of the first file's path
    KelString getDirectory();
    void setDirectory(const KelString& directory);
    KelString getFilename();
    void setFilename(const KelString& name);

    using KelObject::createDialog;
    // The views library's file dialog, null until it is installed.
    KelDialog* createDialog(KelDialogArg& arg) override;

    static KelHookSlot<KelDialog* (*)(KelObject* info, KelDialogArg& arg)> fNativeEditFunc;

    // --- published fields
    KelPrimitiveArray<KelString> fileNameList;
    KelNum<bool> allowMultipleSelect { false };

    // --- what the file dialog reads and writes
    // The user did not confirm the dialog.
    KelNum<bool> fCancelled { false };
    KelString fUnused;
    // An open dialog's file and directory must exist.
    KelNum<bool> fMustExist { true };
    // A save dialog confirms replacing a file.
    KelNum<bool> fOverwritePrompt { true };
    // A dialog template by resource name, or by handle when fDialogFlags
    // holds kTemplateHandle.
    unsigned long fDialogTemplate { 0 };
    unsigned long fDialogFlags { 0 };
    static constexpr unsigned long kTemplateHandle = 0x80;
    KelFilePath fPath;
    KelPrimitiveArray<KelString> fFilters;
    long fSelectedFilter { 0 };

protected:
    // Appends the files of the system file dialog's answer (the dialog
    // empties the list first): on the newer shell a directory and the
    // names, each ended by a NUL, the whole by a second NUL, or one whole
    // path; otherwise the directory and the names between blanks.
    void getFiles(const char* buffer);
    // Switched off, multiple selection keeps only the first file.
    void allowMultipleSelectChanged(KelProbeObject* flag);

private:
    void watchMultipleSelect();
    void appendFile(KelFilePath path);
};

// The files of a file information object, each also as a path.
class KelFileInfoIterator : public KelBaseArrayIterator {
public:
    explicit KelFileInfoIterator(KelFileInfo& info) : KelBaseArrayIterator(info.fileNameList) { }
    virtual KelFilePath getCurrentPath();
};
