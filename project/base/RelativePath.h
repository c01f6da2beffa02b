#pragma once
#include <QStringView>

// True when the path stays inside the folder it is taken relative to: not absolute (no leading separator,
// no drive letter) and no ".." part. Both '/' and '\' count as separators; an empty path is the folder.
bool IsContainedRelativePath(QStringView path);
