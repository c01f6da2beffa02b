/*
 * Serializes each part of a project document into its own byte array, so two projects can be
 * compared part by part. Of pairs eight section names with store callbacks: most call a part's
 * Serialize, and three call a ProjectExtension member. Stored runs each callback through a fresh
 * archive over an in-memory buffer that is bound to the document. A section of the extension
 * stores nothing through the archive when the document has no extension.
 */
#include "tests/e2e/ProjectSections.h"

#include "platform/Archive.h"
#include "project/CProjectManager.h"
#include "project/ProjectExtension.h"

#include <QBuffer>
#include <functional>

namespace ProjectSections {

namespace {

// Each section gets its own buffer and archive, so its bytes start at offset zero and hold nothing
// of an earlier section. The document is set on the archive before the store runs, and the archive
// is closed before the bytes are returned.
QByteArray Stored(CProjectManager& document, const std::function<void(CArchive&)>& store) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(buffer, CArchive::store);
    ar.SetDocument(&document);
    store(ar);
    ar.Close();
    return bytes;
}

} // namespace

QList<Section> Of(CProjectManager& document) {
    ProjectExtension* extension = document.GetExtension();
    // Turns a ProjectExtension member into a store callback. The extension pointer is captured by
    // value and tested on each call, so a document without an extension yields a callback that
    // does nothing.
    const auto ofExtension = [&](void (ProjectExtension::*section)(CArchive&)) {
        return [extension, section](CArchive& ar) {
            if (extension)
                (extension->*section)(ar);
        };
    };
    const QList<std::pair<QString, std::function<void(CArchive&)>>> sections = {
        {QStringLiteral("settings"), [&](CArchive& ar) { document.GetSetting().Serialize(ar); }},
        {QStringLiteral("symbol tables"), [&](CArchive& ar) { document.GetSymbolTables().Serialize(ar); }},
        {QStringLiteral("program units"), ofExtension(&ProjectExtension::SerializeProgramUnits)},
        {QStringLiteral("C files"), ofExtension(&ProjectExtension::SerializeCodeFiles)},
        {QStringLiteral("system configuration"), [&](CArchive& ar) { document.GetSystemConfig().Serialize(ar); }},
        {QStringLiteral("watch tables"), [&](CArchive& ar) { document.GetMonitorTables().Serialize(ar); }},
        {QStringLiteral("software configuration"), [&](CArchive& ar) { document.GetSoftwareConfig().Serialize(ar); }},
        {QStringLiteral("user instructions"), ofExtension(&ProjectExtension::SerializeUserInstructions)},
    };
    QList<Section> stored;
    for (const auto& [name, store] : sections)
        stored.append({name, Stored(document, store)});
    return stored;
}

} // namespace ProjectSections
