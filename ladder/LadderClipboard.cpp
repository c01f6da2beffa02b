/*
 * Wraps the application clipboard: an offer builds fresh mime data holding one format, and a read
 * checks for the format first.
 */
#include "ladder/LadderClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

namespace LadderClipboard {

void Offer(const QString& format, const QByteArray& bytes) {
    auto data = std::make_unique<QMimeData>();
    data->setData(format, bytes);
    // The clipboard takes ownership of the mime data, so the pointer is released to it.
    QGuiApplication::clipboard()->setMimeData(data.release());
}

bool IsOffered(const QString& format) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(format);
}

std::optional<QByteArray> Offered(const QString& format) {
    if (!IsOffered(format))
        return std::nullopt;
    return QGuiApplication::clipboard()->mimeData()->data(format);
}

} // namespace LadderClipboard
