#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

// The ladder editor's clipboard formats and the two moves every one of them makes: offering bytes under a
// format and taking them back. The data are serialised streams or ids, never addresses.
namespace LadderClipboard {

inline const QString kNodeFormat = QStringLiteral("LadderNode");         // one node stream
inline const QString kNodeListFormat = QStringLiteral("LadderNodeList"); // one diagram stream
inline const QString kDiagramFormat = QStringLiteral("LadderDiagram");   // known by name, never written or read

// Replaces the clipboard's content with the bytes under the format.
void Offer(const QString& format, const QByteArray& bytes);
bool IsOffered(const QString& format);
// The bytes under the format; none when the clipboard does not offer it.
std::optional<QByteArray> Offered(const QString& format);

} // namespace LadderClipboard
