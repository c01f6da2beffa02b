/*
 * Builds the test host: the stub extension is installed into a project document and shares the
 * document's monitor, and operand text resolves against the symbol table from either side.
 */
#include "StubLadderHost.h"

namespace {

StubLadderExtension& Install(CProjectManager& document) {
    auto extension = std::make_unique<StubLadderExtension>();
    extension->monitor = document.GetMonitor();
    // Taken before the move, since the document owns the extension afterwards.
    StubLadderExtension& installed = *extension;
    document.SetExtension(std::move(extension));
    return installed;
}

} // namespace

void StubLadderExtension::ResolveOperandText(const QString& text, QString& address, QString& symbol) const {
    const QString first = text.section(u':', 0, 0);
    if (symbols.contains(first)) {
        address = first;
        symbol = symbols.value(first);
        return;
    }
    // QHash::key gives an empty string when no entry has this value, so a non-empty result means
    // the text was a symbol, e.g. "Start" with {"X0": "Start"} gives address X0.
    const QString byName = symbols.key(first);
    if (!byName.isEmpty()) {
        address = byName;
        symbol = first;
        return;
    }
    // The symbol is left as the caller had it.
    address = first;
}

StubLadderHost::StubLadderHost()
    : m_extension(Install(m_document)), monitor(static_cast<FakeOnlineMonitor&>(*m_document.GetMonitor())),
      displayMode(m_document.GetSoftwareConfig().EditorOption().displayMode),
      symbolColor(m_document.GetSoftwareConfig().EditorOption().symbolColor) {
    displayMode = CProgEditorOption::ShowAddresses;
    symbolColor = RGB(0, 0, 255);
}
