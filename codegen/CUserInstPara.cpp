/*
 * Stores and loads one user-instruction parameter field by field in a fixed order, and tells
 * whether its type code is the float data format.
 */
#include "codegen/CUserInstPara.h"

#include "platform/Archive.h"
#include "project/ArchiveDocument.h"
#include "project/DataFormatCode.h"

IMPLEMENT_SERIAL_CLASS(CUserInstPara, CObject, 0)

namespace {

constexpr int kFirstVersionWithComment = 10;

} // namespace

CUserInstPara::CUserInstPara(qint32 typeCode, qint32 width, qint32 direction, const QString& comment)
    : TypeCode(typeCode), Width(width), Direction(direction), Comment(comment) {}

void CUserInstPara::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << TypeCode << Width << quint8(Flag ? 1 : 0) << Direction << Comment;
        return;
    }
    TypeCode = ar.ReadInt32();
    Width = ar.ReadInt32();
    Flag = ar.ReadUInt8() != 0;
    Direction = ar.ReadInt32();
    // Older archives have no comment, so the parameter keeps the comment it had before loading.
    if (ArchiveFormatVersion(ar) >= kFirstVersionWithComment)
        Comment = ar.ReadString();
}

bool CUserInstPara::IsFloat() const {
    return TypeCode == DataFormatFloat;
}
