/*
 * Packs a ladder node type id into drag data and reads it back. Make writes the id as four
 * little-endian bytes under kFormat, NodeTypeId accepts only that format at exactly that size, and
 * FindNodeType looks the id up in the given table.
 */
#include "ladder/LadderModelDrag.h"

#include "project/CLadderNodeType.h"

#include <QMimeData>
#include <QtEndian>

namespace LadderModelDrag {

namespace {
constexpr qsizetype kPayloadSize = 4;
}

std::unique_ptr<QMimeData> Make(int32_t nodeTypeId) {
    // The buffer is zero-filled to its fixed size first, so the write below fills the four bytes
    // in place.
    QByteArray payload(kPayloadSize, '\0');
    qToLittleEndian<qint32>(nodeTypeId, payload.data());
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(kFormat), payload);
    return data;
}

std::optional<int32_t> NodeTypeId(const QMimeData& data) {
    const QString format = QString::fromLatin1(kFormat);
    if (!data.hasFormat(format))
        return std::nullopt;
    const QByteArray payload = data.data(format);
    // A payload of any other length, such as 3 or 8 bytes, is refused rather than read in part.
    if (payload.size() != kPayloadSize)
        return std::nullopt;
    return qFromLittleEndian<qint32>(payload.constData());
}

const CLadderNodeType* FindNodeType(const QMimeData& data, const CLadderNodeTypeTable& table) {
    const std::optional<int32_t> id = NodeTypeId(data);
    return id ? table.FindLadderNodeType(*id) : nullptr;
}

} // namespace LadderModelDrag
