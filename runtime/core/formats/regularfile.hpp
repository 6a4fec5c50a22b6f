// Opening table files for reading. Only a regular file is opened: a FIFO
// would hold the read until something writes to it, and a device could feed
// it without end. Opening never waits (the platform's _open), and what is
// not a regular file is refused as the platform refuses a directory opened
// as a file: access is denied.
#pragma once

#include <cstdio>

// The descriptor of the regular file at `path` (a path as the platform's
// file functions read it), open for reading; -1 with errno set (EACCES for
// anything but a regular file).
int kelOpenRegularFile(const char* path);
// The same as a C library stream, which closing closes the file.
std::FILE* kelOpenRegularStream(const char* path);

// Closes a descriptor when it goes.
class KelFileCloser {
public:
    explicit KelFileCloser(int fd) : fFd(fd) { }
    KelFileCloser(const KelFileCloser&) = delete;
    KelFileCloser& operator=(const KelFileCloser&) = delete;
    ~KelFileCloser();

private:
    int fFd;
};
