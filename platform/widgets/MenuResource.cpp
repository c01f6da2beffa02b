/*
 * Parses a menu resource's XML into a tree of MenuEntry values: separators, commands with an id,
 * caption and shortcut text, and popups with children. BuildMenu then turns a popup entry into a
 * QMenu recursively, storing each command's id as its action's data.
 */
#include "platform/widgets/MenuResource.h"

#include "platform/ResourceXml.h"

#include <QMenu>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// Reads the children of the current element (the menu or a popup) up to its end tag.
bool ReadEntries(QXmlStreamReader& reader, std::vector<MenuEntry>& entries) {
    // The loop ends at the end tag of the current element or on an error.
    while (reader.readNextStartElement()) {
        MenuEntry entry;
        const auto attributes = reader.attributes();
        if (reader.name() == u"separator") {
            entry.kind = MenuEntry::Kind::Separator;
            reader.skipCurrentElement();
        } else if (reader.name() == u"item") {
            const std::optional<int> id = ResourceXml::ReadId(reader, "id"_L1);
            if (!id)
                return false;
            entry.id = *id;
            entry.caption = attributes.value("caption"_L1).toString();
            entry.shortcutText = attributes.value("shortcut"_L1).toString();
            reader.skipCurrentElement();
        } else if (reader.name() == u"popup") {
            entry.kind = MenuEntry::Kind::Popup;
            entry.caption = attributes.value("caption"_L1).toString();
            // The recursion consumes the popup up to its own end tag, so no skip is needed here.
            if (!ReadEntries(reader, entry.children))
                return false;
        } else {
            reader.raiseError(QStringLiteral("unknown element <%1>").arg(reader.name().toString()));
            return false;
        }
        entries.push_back(std::move(entry));
    }
    // readNextStartElement also stops on an error, so this check tells a clean end from a failed
    // read.
    return !reader.hasError();
}

} // namespace

QString MenuEntry::DisplayText() const {
    // "Open" with shortcut "Ctrl+O" gives "Open\tCtrl+O", and QMenu shows the part after the tab
    // as the shortcut column.
    return shortcutText.isEmpty() ? caption : caption + u'\t' + shortcutText;
}

std::optional<MenuResource> MenuResource::Parse(const QByteArray& xml, QString* error) {
    QXmlStreamReader reader(xml);
    MenuResource menu;
    if (ResourceXml::EnterRoot(reader, u"menu")) {
        // A menu without an id keeps the default m_id, but a read error still fails the parse
        // below.
        if (const std::optional<int> id = ResourceXml::ReadId(reader, "id"_L1))
            menu.m_id = *id;
        if (!reader.hasError() && ReadEntries(reader, menu.m_entries))
            return menu;
    }
    if (error)
        *error = ResourceXml::ErrorText(reader);
    return std::nullopt;
}

QMenu* MenuResource::BuildMenu(const MenuEntry& popup, QWidget* parent) {
    auto* menu = new QMenu(popup.caption, parent);
    for (const MenuEntry& entry : popup.children) {
        switch (entry.kind) {
        case MenuEntry::Kind::Separator:
            menu->addSeparator();
            break;
        case MenuEntry::Kind::Popup:
            // The submenu is parented to this menu and is deleted with it.
            menu->addMenu(BuildMenu(entry, menu));
            break;
        case MenuEntry::Kind::Command:
            menu->addAction(entry.DisplayText())->setData(entry.id);
            break;
        }
    }
    return menu;
}
