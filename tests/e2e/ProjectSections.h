#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

class CProjectManager;

// What a project document writes into its file, section by section (settings, symbol tables, program units, C
// files, system configuration, watch tables, software configuration, user instructions), so that two projects
// can be compared where a user would see them differ.
namespace ProjectSections {
struct Section {
    QString name;
    QByteArray bytes;
};

QList<Section> Of(CProjectManager& document);
} // namespace ProjectSections
