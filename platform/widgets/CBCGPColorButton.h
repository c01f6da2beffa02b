#pragma once
#include "platform/ColorRef.h"

#include <QPointer>
#include <QPushButton>
#include <span>

class QFrame;

// A button that shows a colour and, when clicked, a palette to choose another: an automatic entry carrying a
// colour of the owner's, the standard colours in a number of columns, and an entry that opens the colour
// dialog. Choosing emits colorChosen.
class CBCGPColorButton : public QPushButton {
    Q_OBJECT
public:
    // The colour value of the automatic entry.
    static constexpr COLORREF kAutomatic = static_cast<COLORREF>(-1);

    explicit CBCGPColorButton(QWidget* parent = nullptr);

    // kAutomatic while the automatic entry is chosen.
    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF color);
    COLORREF GetAutomaticColor() const { return m_automaticColor; }
    void EnableAutomaticButton(const QString& label, COLORREF automaticColor, bool enable = true);
    void EnableOtherButton(const QString& label, bool enable = true);
    void SetColumnsNumber(int columns);

    // The standard colours, in palette order.
    static std::span<const COLORREF> StandardColors();
    // The palette while it is open, else null.
    QFrame* Popup() const { return m_popup; }

signals:
    void colorChosen();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowPopup();
    void Choose(COLORREF color);
    void ChooseOther();

    COLORREF m_color = kAutomatic;
    COLORREF m_automaticColor = 0;
    bool m_automaticEnabled = false;
    QString m_automaticLabel;
    bool m_otherEnabled = false;
    QString m_otherLabel;
    int m_columns = 8;
    QPointer<QFrame> m_popup;
};
