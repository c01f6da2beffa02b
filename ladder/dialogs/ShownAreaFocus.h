#pragma once
#include <QObject>

class QWidget;

// Keeps the controls of a page that its window cuts off (a collapsed dialog shows only the top of its pages) from
// taking the focus: the user would not see where the focus went. A control gets its focus policy back once the
// page shows it whole again.
class ShownAreaFocus : public QObject {
public:
    // Follows the page's size from now on; the page owns the object.
    static void Install(QWidget& page);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ShownAreaFocus(QWidget& page);
    void Update();

    QWidget& m_page;
};
