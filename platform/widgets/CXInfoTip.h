#pragma once
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QPoint>
#include <QRegion>
#include <QString>
#include <QTimer>
#include <QWidget>

class QEvent;

// A balloon tooltip: a rounded body with a pointer at its bottom right whose tip touches the anchor, an
// optional icon left of the text, and a table of tool windows that show their text while the mouse rests
// on them. It appears when the show timer fires and hides when the cursor moves on, a mouse button is
// pressed or the mouse moves onto a window that is no tool. GUI thread only.
class CXInfoTip : public QWidget {
public:
    static constexpr int kShowTimer = 100;
    static constexpr int kWatchTimer = 101;
    static constexpr int kWatchInterval = 500;

    CXInfoTip();

    // Makes the tip a popup owned by the parent, drawn in the default GUI font.
    bool Create(QWidget* parent);
    bool IsCreated() const { return m_created; }

    // Registers a window with its text and no icon, replacing an earlier entry of the same window.
    void AddTool(QWidget* window, const QString& text);
    // Icons carry no hot spot here, so the icon is drawn in its own (first) size.
    void SetIcon(const QIcon& icon);
    // The font the tip draws with; the tip is redrawn when it exists.
    void SetFont(const QFont& font);
    const QFont& GetFont() const { return m_font; }
    void SetShowDelay(int milliseconds) { m_showDelay = milliseconds; }
    int GetShowDelay() const { return m_showDelay; }

    // Shows the text after the show delay with the pointer on the anchor (screen coordinates), or on the
    // cursor without one.
    void Show(const QString& text, const QPoint* anchor = nullptr);
    // The text of the last Show.
    const QString& GetText() const { return m_text; }
    // Called by the owner with each event it sees: button presses hide the tip, mouse moves over a tool
    // show that tool's text and moves onto any other window hide it.
    void RelayEvent(const QEvent* event);

    // The timer that runs now, kShowTimer or kWatchTimer, or 0.
    int ActiveTimer() const { return m_timer.isActive() ? m_timerId : 0; }
    int ActiveTimerInterval() const { return m_timer.interval(); }
    void OnTimer(int timerId);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct TipToolInfo {
        QString text;
        QIcon icon;
    };

    // The body's size without the pointer.
    QSize BodySize() const;
    static QRegion Shape(const QSize& body);
    int TextLeft() const;
    void StartTimer(int timerId, int milliseconds);
    void KillTimer();

    bool m_created = false;
    int m_showDelay = 500;
    QPoint m_lastCursor;
    QPoint m_anchor;
    QString m_text;
    int m_timerId = 0;
    QTimer m_timer;
    QIcon m_icon;
    int m_iconWidth = 0;
    int m_iconHeight = 0;
    QFont m_font;
    QHash<const QWidget*, TipToolInfo> m_tools;
};
