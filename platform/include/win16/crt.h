// The parts of the C run-time library of Windows 3.1 programs that this layer
// provides: the 15-bit pseudo-random generator, the time, the current drive
// and directory, the DOS directory search and low-level file handles.
#pragma once

#include "win16/types.h"

namespace win16crt {

void srand(unsigned int seed);
int rand();
int32_t time(int32_t* result);

// DOS file attributes.
constexpr unsigned _A_NORMAL = 0x00;
constexpr unsigned _A_RDONLY = 0x01;
constexpr unsigned _A_HIDDEN = 0x02;
constexpr unsigned _A_SYSTEM = 0x04;
constexpr unsigned _A_VOLID = 0x08;
constexpr unsigned _A_SUBDIR = 0x10;
constexpr unsigned _A_ARCH = 0x20;

// The found name is in the OEM code page. Host names longer than 8.3 are
// allowed, so the name field is wider than it was on DOS.
struct _find_t {
    char reserved[21];
    char attrib;
    WORD wr_time;
    WORD wr_date;
    LONG size;
    char name[256];
    void* search;  // the layer's search state; 0 when the search is done
};

// Both answer 0 when they found a file.
unsigned _dos_findfirst(const char* pattern, unsigned attributes, _find_t* found);
unsigned _dos_findnext(_find_t* found);
// Ends a search early; a search that ran to its end needs no call.
unsigned _dos_findclose(_find_t* found);

int _chdir(const char* path);
int _chdrive(int drive);                            // 1 = A; 0 on success
int _getdrive();                                    // 1 = A
char* _getdcwd(int drive, char* buffer, int size);  // drive 0 = current
int _close(int handle);
LONG _filelength(int handle);

}  // namespace win16crt

using namespace win16crt;
