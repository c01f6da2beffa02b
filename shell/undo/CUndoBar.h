#pragma once
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

class CUndoListBox;

// The content of the undo drop-down, always 160 by 115 pixels: the list of step names above a sunken caption
// that tells how many steps a click undoes or redoes.
class CUndoBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 115;
    static constexpr int kMargin = 5;

    // `captionOf` gives the caption for a number of selected names; `chosen` hears the steps of a click.
    CUndoBar(std::function<QString(int count)> captionOf, std::function<void(int steps)> chosen,
             QWidget* parent = nullptr);

    void SetNames(const QStringList& names);
    CUndoListBox& ListBox() const { return *m_list; }
    const QString& Caption() const { return m_caption; }
    QRect CaptionRect() const { return m_captionRect; }

    QSize sizeHint() const override { return {kWidth, kHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetCaption(const QString& caption);

    CUndoListBox* m_list;
    QRect m_captionRect;
    int m_captionHeight;
    QString m_caption;
};
