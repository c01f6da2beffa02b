#include "shell/CMainFrame.h"

#include "platform/Crt32.h"
#include "platform/ProfileFile.h"
#include "platform/ResourceLibrary.h"
#include "shell/ConfigIni.h"

#include <QScreen>

bool CMainFrame::LoadFrame(int resourceId, const ResourceLibrary& resources) {
    // The resource's text may carry further fields after a line feed; the first is the window title.
    setWindowTitle(resources.LoadString(resourceId).section(QLatin1Char('\n'), 0, 0));
    setWindowIcon(resources.Icon(resourceId));
    // The size the window system gives a new overlapped window; a stored placement replaces it.
    if (const QScreen* display = screen())
        resize(display->availableSize() * 3 / 4);
    LoadItemColors();
    return true;
}

bool CMainFrame::OpenProjectFile(const QString& path) {
    // Opening a project comes with the project commands; until then nothing is opened.
    Q_UNUSED(path);
    return false;
}

void CMainFrame::LoadItemColors() {
    using namespace ConfigIni;
    ProfileFile config(Path());
    if (!config.Exists())
        WriteDefaults(config, Writer::MainFrame);
    for (std::size_t i = 0; i < kColorKeys.size(); ++i) {
        const QString key = QString::fromLatin1(kColorKeys[i].key);
        QString value = config.GetString(kItemColorSection, key);
        if (value.isEmpty()) {
            value = DefaultColor(kColorKeys[i], Writer::MainFrame);
            config.WriteString(kItemColorSection, key, value);
        }
        m_itemColors[i] = ParseItemColor(value);
    }
}

COLORREF CMainFrame::ParseItemColor(const QString& text) {
    // Only hexadecimal digits after the prefix count: a sign is no digit, so it ends the number at once.
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char('-')) || trimmed.startsWith(QLatin1Char('+')))
        return 0;
    return Crt32::StrToUL(trimmed, 16);
}
