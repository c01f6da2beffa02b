#pragma once
#include <QtGlobal>

class CArchive;

// Two integers that travel in the project file after the configuration block. No page reads or writes them;
// they are kept so that files keep their content.
class CSystemInputConfig {
public:
    qint32 first = 0;
    qint32 second = 0;

    // Storing always writes both; loading reads them only from files of format version 1 on.
    void Serialize(CArchive& ar, int projectVersion);
};
