#pragma once
#include <QToolBar>
#include <vector>

class CommandActions;
class ResourceLibrary;

// A toolbar whose buttons come from a toolbar resource of the library: the shared command actions with the
// resource's images (hot images shown under the mouse). The user may hide buttons, move or remove them by
// dragging with Alt held, or, on a user-defined toolbar, choose them; Reset brings back the resource's buttons.
class CResourceToolBar : public QToolBar {
    Q_OBJECT
public:
    // `id` is the resource id (the window id); user-defined toolbars have no resource.
    CResourceToolBar(int id, const QString& title, CommandActions& commands, QWidget* parent = nullptr);

    int Id() const { return m_id; }

    // Loads the resource's buttons and images; hotBitmapId 0 keeps the normal images under the mouse. False
    // when the library lacks the toolbar.
    bool LoadToolBar(const ResourceLibrary& resources, int hotBitmapId);
    bool IsUserDefined() const { return m_resourceEntries.empty(); }

    // The buttons in order, 0 for a separator.
    std::vector<unsigned> Buttons() const;
    // Shows exactly these buttons (hidden ones of the resource are left out).
    void SetButtons(const std::vector<unsigned>& buttons);
    void AddButton(unsigned id);
    // Back to the resource's buttons.
    void Reset();
    // The command ids of the resource, 0 for a separator; empty for a user-defined toolbar.
    const std::vector<unsigned>& ResourceButtons() const { return m_resourceEntries; }

    // A last button that opens a menu: the resource's buttons to show or hide, reset, and the customize
    // command with the given caption.
    void AddCustomizeButton(unsigned customizeCommand, const QString& caption, const ResourceLibrary& resources);

signals:
    void ResetDone(int id);
    // The toolbar shows a new set of buttons (a reset, a customisation, a restored state).
    void ButtonsChanged(int id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowButton(unsigned id, bool show);
    void FillCustomizeMenu(QMenu& menu, const ResourceLibrary& resources);
    // Drops the dragged button where the mouse was released: before the button there, or off the toolbar.
    void DropButton(unsigned id, const QPoint& globalPos);

    int m_id;
    CommandActions& m_commands;
    std::vector<unsigned> m_resourceEntries;
    QAction* m_customizeButton = nullptr;
    unsigned m_dragged = 0;
};
