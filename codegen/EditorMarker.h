#pragma once
#include <QtGlobal>

// A marker of the C code editor on one line (a bookmark is type 1). A file or user instruction keeps its
// editor's markers while the editor is closed; they are never stored in the project file.
struct EditorMarker {
    int line = 0;
    quint32 type = 0;

    bool operator==(const EditorMarker&) const = default;
};
