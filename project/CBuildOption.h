#pragma once
#include "platform/Object.h"

// What a build makes: the IL listing of every program unit, or the download package (C source, toolchain,
// package).
class CBuildOption : public CObject {
public:
    enum Mode { IlListing = 0, Package = 1 };

    CBuildOption() = default;
    explicit CBuildOption(Mode mode) : BuildMode(mode) {}
    CBuildOption(const CBuildOption&) = default;
    CBuildOption& operator=(const CBuildOption&) = default;

    int BuildMode = IlListing;
};
