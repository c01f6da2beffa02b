#pragma once
#include <QList>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QString>

class CResourceToolBar;
class CommandActions;
class QMainWindow;
class RegistryKey;
class ResourceLibrary;

// The frame's toolbars: those of the resource library and up to ten user-defined ones (window ids 59432 to
// 59441). Keeps their buttons and the user toolbars' names in the registry key.
class CToolbarManager : public QObject {
    Q_OBJECT
public:
    static constexpr int kFirstUserToolbarId = 59432;
    static constexpr int kLastUserToolbarId = 59441;

    CToolbarManager(QMainWindow& frame, CommandActions& commands, const ResourceLibrary& resources);

    // A toolbar at the top of the frame with the resource's buttons; null when the library lacks it.
    CResourceToolBar* CreateResourceToolBar(int id, const QString& title, int hotBitmapId);
    // A new empty toolbar; null when all ten are in use.
    CResourceToolBar* CreateUserToolBar(const QString& name);
    bool DeleteUserToolBar(CResourceToolBar* toolbar);
    // The name `pattern` gives with the smallest number from 1 that no user-defined toolbar's name has.
    QString FreeUserToolBarName(const QString& pattern) const;

    QList<CResourceToolBar*> ToolBars() const { return m_toolbars; }
    CResourceToolBar* Find(int id) const;
    CommandActions& Commands() const { return m_commands; }
    const ResourceLibrary& Resources() const { return m_resources; }

    // The customize button every toolbar carries, for toolbars made from now on and those made before; user
    // toolbars caption it with their own text.
    void SetCustomizeButton(unsigned command, const QString& caption, const QString& userToolbarCaption);

    // The images the user may give commands on toolbars (from "UserImages.bmp"); a command keeps its choice.
    void SetUserImages(QList<QPixmap> images) { m_userImages = std::move(images); }
    const QList<QPixmap>& UserImages() const { return m_userImages; }
    // False for an index without an image.
    bool SetCommandImage(unsigned command, int imageIndex);

    void SaveState(RegistryKey& key) const;
    // Recreates the stored user toolbars and the stored buttons of every toolbar.
    void LoadState(const RegistryKey& key);

signals:
    void ToolbarReset(int id);

private:
    void Adopt(CResourceToolBar* toolbar);
    void AddCustomizeButton(CResourceToolBar& toolbar);

    QMainWindow& m_frame;
    CommandActions& m_commands;
    const ResourceLibrary& m_resources;
    QList<CResourceToolBar*> m_toolbars;
    QList<QPixmap> m_userImages;
    QMap<unsigned, int> m_commandImages;
    unsigned m_customizeCommand = 0;
    QString m_customizeCaption;
    QString m_userCustomizeCaption;
};
