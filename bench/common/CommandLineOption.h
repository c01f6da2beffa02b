#pragma once
#include <cstring>

// The value of an option given as its name and value in one argument ("--folder=/tmp/x" for "--folder="), or null
// when no argument starts with the name.
inline const char* CommandLineOption(int argc, char** argv, const char* name) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, std::strlen(name)) == 0)
            return argv[i] + std::strlen(name);
    return nullptr;
}
