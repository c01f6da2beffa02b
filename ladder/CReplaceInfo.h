#pragma once
#include "platform/Object.h"

#include <QString>
#include <QStringList>

// The criteria of a replacement, as the replace page collects them: the find and replace texts with the options
// of a search. The project's copy keeps the two histories.
class CReplaceInfo : public CObject {
    DECLARE_SERIAL_CLASS(CReplaceInfo)

public:
    CReplaceInfo() = default;
    CReplaceInfo(const CReplaceInfo&) = default;
    CReplaceInfo& operator=(const CReplaceInfo&) = default;

    // Its own stream: the find history and the replace history, each as a 16-bit count and its texts, then the
    // 16-bit direction.
    void Serialize(CArchive& ar) override;

    QStringList findHistory;
    QStringList replaceHistory;
    QString findText;
    QString replaceText;
    qint32 matchCase = 0;
    qint32 wholeWord = 0;
    qint32 unitComments = 0;
    qint32 networkTitles = 0;
    qint32 networkComments = 0;
    qint32 programCode = 0;
    qint32 acrossNetworks = 0;
    qint32 address = 0;
    qint32 symbol = 0;
    qint32 wiring = 0;
    qint32 comments = 0;
    qint32 firstNetwork = 0;
    qint32 lastNetwork = 0;
    quint16 direction = 0;
};
