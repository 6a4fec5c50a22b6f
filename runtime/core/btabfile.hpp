// Writing a table file safely: the new contents go to a temporary file beside
// the target, which replaces the target only once everything was written and
// flushed, so that a failed write leaves the previous file as it was.
#pragma once

#include <string>

class KelFileReplacement {
public:
    KelFileReplacement() = default;
    KelFileReplacement(const KelFileReplacement&) = delete;
    KelFileReplacement& operator=(const KelFileReplacement&) = delete;
    // Removes a temporary file that was not committed.
    ~KelFileReplacement();

    // Creates the temporary file for `target`; false with errno set.
    bool create(const std::string& target);
    int handle() const { return fHandle; }
    const std::string& tempPath() const { return fTemp; }
    // Flushes the temporary file to disk, closes it and renames it over the
    // target; false with errno set, the temporary file removed.
    bool commit();
    void abandon();

private:
    std::string fTarget;
    std::string fTemp;
    int fHandle { -1 };
};
