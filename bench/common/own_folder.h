#pragma once

#include <climits>
#include <string>
#include <unistd.h>

// The folder of the running program ("." when it cannot be read), where the
// benchmarks find the programs built beside them.
inline std::string ownFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    std::string self(path, size_t(length));
    return self.substr(0, self.rfind('/'));
}
