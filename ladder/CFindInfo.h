#pragma once
#include "platform/Object.h"

#include <QString>
#include <QStringList>
#include <optional>

class CLadderNode;
class CReplaceInfo;

// The criteria of one search in a ladder program, as the find and replace pages collect them. The search reads
// only the find text and the two modes; the other options are recorded and change nothing. The project's copy
// also keeps the find history.
class CFindInfo : public CObject {
    DECLARE_SERIAL_CLASS(CFindInfo)

public:
    enum Direction { Up = 0, Down = 1 };

    CFindInfo() = default;
    CFindInfo(const CFindInfo& other);
    CFindInfo& operator=(const CFindInfo& other);
    // The criteria of a replacement's search: address-or-symbol mode, direction 0.
    static CFindInfo FromReplace(const CReplaceInfo& replace);

    // Its own stream: 16-bit count and the history texts, then the 16-bit direction.
    void Serialize(CArchive& ar) override;

    // Whether the node matches: in instruction mode by its instruction type's name, in address-or-symbol mode
    // by an operand after the node's selected one, which then becomes the node's selected operand. The find
    // text is classified once for the project installed at the time and again only when the text or mode
    // changes.
    bool MatchNode(CLadderNode& node) const;

    QStringList history;
    QString findText;
    qint32 matchCase = 0;
    qint32 wholeWord = 0;
    qint32 unitComments = 0;
    qint32 networkTitles = 0;
    qint32 networkComments = 0;
    qint32 programCode = 0;
    qint32 acrossNetworks = 0;
    qint32 addressMode = 0;
    qint32 symbolMode = 0;
    qint32 instructionMode = 0;
    qint32 wiring = 0;
    qint32 comments = 0;
    qint32 firstNetwork = 0;
    qint32 lastNetwork = 0;
    quint16 direction = Up;

private:
    // The find text as prepared for one kind of match.
    struct Prepared {
        QString text;
        bool instruction = false;
        bool classified = false;
        QString mainPart; // address mode: the classified find text's main part
        QString upper;    // instruction mode
    };
    const Prepared& Prepare() const;
    bool MatchInstruction(const CLadderNode& node, const Prepared& key) const;
    bool MatchOperand(CLadderNode& node, const Prepared& key) const;

    mutable std::optional<Prepared> m_prepared;
};
