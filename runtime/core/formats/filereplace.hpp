// Writing a file safely: the new contents go to a temporary file beside the
// target, which replaces the target in one step only once everything was
// written and is on the disk, so that a failed write leaves the previous
// file as it was. The new file keeps what the old one was to the system: a
// file replaced keeps its permissions, owner and group, a symbolic link stays
// a link and the file it leads to is replaced, and a read-only file is
// refused, as writing it in place would be. Both table formats write their
// files through it.
#pragma once

#include <platform/types.hpp>

#include <string>

class KelFileReplacement {
public:
    KelFileReplacement() = default;
    KelFileReplacement(const KelFileReplacement&) = delete;
    KelFileReplacement& operator=(const KelFileReplacement&) = delete;
    // Removes a temporary file that was not committed.
    ~KelFileReplacement();

    // Creates the temporary file for `target` (a path as the platform's file
    // functions read it); false when it cannot, or when the target is
    // read-only or a directory.
    bool create(const char* target);
    // The temporary file's descriptor, open for writing.
    int handle() const { return fHandle; }
    const std::string& tempPath() const { return fTemp; }
    // Puts the temporary file on the disk, closes it and puts it in the
    // target's place, with the target's identity when there was one; false,
    // the temporary file removed, when any step fails.
    bool commit();
    void abandon();
    // Raises the class library's file exception for the failed step, naming
    // the file `name`.
    [[noreturn]] void raise(const char* name) const;

private:
    void failWithErrno();

    std::string fTarget;
    std::string fTemp;
    int fHandle { -1 };
    // The platform's error code of the step that failed.
    LONG fError { 0 };
};
