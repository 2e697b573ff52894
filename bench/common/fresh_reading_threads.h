#pragma once

#include "core/async/background.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

// Ends the reading threads, as they end after half a minute without work,
// and gives the memory freed since back to the system, so that the next
// large reply is read on a fresh thread into fresh memory, as in a program
// that has read nothing large for a while (the first touch of a fresh page
// is much of a large reply's cost on a virtual machine).
inline void freshReadingThreads()
{
    readingThreads().waitForDone();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
