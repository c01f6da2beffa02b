/*
 * Reads texts from the built program's Pelmira library, so tests can compare them with what a
 * running copy shows. This covers a string by id with its %d filled in and the text of a command
 * in the document menu. Each call loads the library again, under a folder override that ends with
 * the call. If the library fails to load, the result is an empty string.
 */
#include "tests/shell/ProgramResources.h"

#include "platform/ProgramFolder.h"
#include "platform/widgets/MenuResource.h"
#include "platform/widgets/ResourceLibrary.h"
#include "tests/shell/ProgramCopy.h"

#include <functional>
#include <optional>

namespace {

constexpr int kDocumentMenu = 129;

// Answers `read` from the built program's Chinese library.
template <class Read> QString FromResources(Read read) {
    const ProgramFolder::ScopedOverride built(ProgramCopy::BuiltProgramFolder());
    ResourceLibrary resources;
    return resources.Load(QStringLiteral("Pelmira")) ? read(resources) : QString();
}

} // namespace

QString ProgramText(int id, const QStringList& numbers) {
    return FromResources([&](const ResourceLibrary& resources) {
        QString text = resources.LoadString(id);
        for (const QString& number : numbers)
            text.replace(text.indexOf(QLatin1String("%d")), 2, number);
        return text;
    });
}

QString ProgramMenuText(unsigned command) {
    return FromResources([&](const ResourceLibrary& resources) {
        const std::optional<MenuResource> menu = resources.Menu(kDocumentMenu);
        // A std::function lets the lambda call itself on submenus. The search goes depth first,
        // and the first command with the id wins.
        const std::function<QString(const std::vector<MenuEntry>&)> find = [&](const std::vector<MenuEntry>& entries) {
            for (const MenuEntry& entry : entries) {
                if (entry.kind == MenuEntry::Kind::Command && entry.id == int(command))
                    return entry.DisplayText();
                if (const QString text = find(entry.children); !text.isEmpty())
                    return text;
            }
            return QString();
        };
        // A missing menu or command gives an empty string.
        return menu ? find(menu->Entries()) : QString();
    });
}
