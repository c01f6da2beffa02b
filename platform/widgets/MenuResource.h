#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

class QMenu;
class QWidget;

// One entry of a menu resource: a popup with children, a command, or a separator.
struct MenuEntry {
    enum class Kind { Popup, Command, Separator };

    Kind kind = Kind::Command;
    int id = 0;
    QString caption;      // "&" marks the access key
    QString shortcutText; // shown at the right of the caption; binds no key
    std::vector<MenuEntry> children;

    // The caption as a menu shows it: caption, a tab and the shortcut text when there is one.
    QString DisplayText() const;
};

// A menu of the resource library, read from our XML form:
//   <menu id="128"><popup caption="工程(&amp;P)"><item id="32846" caption="..." shortcut="Ctrl+N"/>
//   <separator/></popup></menu>
class MenuResource {
public:
    // Null with a message in *error when the text is no well-formed menu.
    static std::optional<MenuResource> Parse(const QByteArray& xml, QString* error);

    int Id() const { return m_id; }
    const std::vector<MenuEntry>& Entries() const { return m_entries; }

    // A QMenu for a popup entry, titled with its caption; each command's action carries its id as data.
    static QMenu* BuildMenu(const MenuEntry& popup, QWidget* parent);

private:
    int m_id = 0;
    std::vector<MenuEntry> m_entries;
};
