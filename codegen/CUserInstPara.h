#pragma once
#include "platform/Object.h"

#include <QString>
#include <QtGlobal>

// One parameter of a user instruction: its value type, width, direction and comment.
class CUserInstPara : public CObject {
    DECLARE_SERIAL_CLASS(CUserInstPara)

public:
    enum Direction : qint32 { Input = 1, Output = 2, InputOutput = 3 };

    CUserInstPara() = default;
    CUserInstPara(qint32 typeCode, qint32 width, qint32 direction, const QString& comment = {});

    // Type code, width, flag, direction, and the comment from format version 10 on.
    void Serialize(CArchive& ar) override;

    bool IsRead() const { return Direction == Input || Direction == InputOutput; }
    bool IsWritten() const { return Direction == Output || Direction == InputOutput; }
    bool IsFloat() const;

    qint32 TypeCode = 1; // DataFormatCode: 5 bits, 1 words and double words, 3 floats
    qint32 Width = 16;   // 1, 16 or 32
    bool Flag = true;    // stored, not otherwise used
    qint32 Direction = Input;
    QString Comment;
};
