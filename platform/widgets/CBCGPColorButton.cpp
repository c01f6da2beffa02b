/*
 * Draws the chosen colour as a swatch beside a drop-down arrow, and on each click builds a fresh
 * palette popup from the current settings: an optional automatic entry, the standard colours in
 * m_columns columns, and an optional entry that opens QColorDialog. Every choice goes through
 * Choose, which closes the popup, stores the colour and emits colorChosen. The popup deletes
 * itself on close, so m_popup, a QPointer, turns null once it has gone.
 */
#include "platform/widgets/CBCGPColorButton.h"

#include "platform/PromptPort.h"

#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

namespace {

// Room kept at the button's right for the arrow; paintEvent ends the swatch this much plus 8
// pixels before the right edge.
constexpr int kArrowWidth = 12;
// Side in pixels of each palette cell's icon; the automatic entry's icon is three of these wide.
constexpr int kSwatchSide = 16;

// Twelve hues in four shades, then two greys per row; as 0xRRGGBB.
constexpr std::array<uint32_t, 56> kStandardRgb{
    0xFF0000, 0xFF8000, 0xFFFF00, 0x80FF00, 0x00FF00, 0x00FF80, 0x00FFFF, 0x0080FF, 0x0000FF, 0x8000FF,
    0xFF00FF, 0xFF0080, 0x000000, 0x404040, 0x800000, 0x804000, 0x808000, 0x408000, 0x008000, 0x008040,
    0x008080, 0x004080, 0x000080, 0x400080, 0x800080, 0x800040, 0x808080, 0xA0A0A0, 0xFF8080, 0xFFC080,
    0xFFFF80, 0xC0FF80, 0x80FF80, 0x80FFC0, 0x80FFFF, 0x80C0FF, 0x8080FF, 0xC080FF, 0xFF80FF, 0xFF80C0,
    0xC0C0C0, 0xE0E0E0, 0xFFC0C0, 0xFFE0C0, 0xFFFFC0, 0xE0FFC0, 0xC0FFC0, 0xC0FFE0, 0xC0FFFF, 0xC0E0FF,
    0xC0C0FF, 0xE0C0FF, 0xFFC0FF, 0xFFC0E0, 0xF0F0F0, 0xFFFFFF};

// Builds the COLORREFs at compile time by handing RGB the three bytes of each entry; each cast
// keeps only the low byte of its shift.
constexpr std::array<COLORREF, kStandardRgb.size()> StandardColorRefs() {
    std::array<COLORREF, kStandardRgb.size()> colors{};
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const uint32_t rgb = kStandardRgb[i];
        colors[i] = RGB(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
    }
    return colors;
}

constexpr std::array<COLORREF, kStandardRgb.size()> kStandardColors = StandardColorRefs();

// The outline rectangle is shrunk by one pixel at the right and bottom so the grey one-pixel
// border falls inside the pixmap.
QIcon Swatch(COLORREF color, QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(ColorRef::ToQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

CBCGPColorButton::CBCGPColorButton(QWidget* parent) : QPushButton(parent) {
    setMinimumWidth(60);
    connect(this, &QPushButton::clicked, this, &CBCGPColorButton::ShowPopup);
}

std::span<const COLORREF> CBCGPColorButton::StandardColors() {
    return kStandardColors;
}

void CBCGPColorButton::SetColor(COLORREF color) {
    m_color = color;
    update();
}

void CBCGPColorButton::EnableAutomaticButton(const QString& label, COLORREF automaticColor, bool enable) {
    m_automaticLabel = label;
    m_automaticColor = automaticColor;
    m_automaticEnabled = enable;
    update();
}

void CBCGPColorButton::EnableOtherButton(const QString& label, bool enable) {
    m_otherLabel = label;
    m_otherEnabled = enable;
}

void CBCGPColorButton::SetColumnsNumber(int columns) {
    m_columns = qMax(1, columns);
}

void CBCGPColorButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    QPainter painter(this);
    // A button left on kAutomatic paints the owner's automatic colour, which is why
    // EnableAutomaticButton repaints.
    const COLORREF shown = m_color == kAutomatic ? m_automaticColor : m_color;
    // Example: on a button 60 pixels wide the swatch spans x 6 to 39, and the 12-pixel arrow
    // starts at x 42.
    const QRect swatch = rect().adjusted(6, 6, -(kArrowWidth + 8), -6);
    painter.fillRect(swatch, ColorRef::ToQColor(shown));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = QRect(width() - kArrowWidth - 6, 0, kArrowWidth, height());
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
}

void CBCGPColorButton::ShowPopup() {
    // A palette still open from an earlier click is deleted first; a closed one has already
    // cleared m_popup, so nothing is deleted.
    delete m_popup.data();
    auto* popup = new QFrame(this, Qt::Popup);
    m_popup = popup;
    popup->setObjectName(QStringLiteral("colorPopup"));
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* layout = new QVBoxLayout(popup);
    const QSize swatchSize(kSwatchSide, kSwatchSide);
    if (m_automaticEnabled) {
        auto* automatic = new QToolButton(popup);
        automatic->setObjectName(QStringLiteral("automaticColor"));
        automatic->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        automatic->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        automatic->setIcon(Swatch(m_automaticColor, QSize(kSwatchSide * 3, kSwatchSide)));
        automatic->setIconSize(QSize(kSwatchSide * 3, kSwatchSide));
        automatic->setText(m_automaticLabel);
        automatic->setCheckable(true);
        automatic->setChecked(m_color == kAutomatic);
        connect(automatic, &QToolButton::clicked, this, [this] { Choose(kAutomatic); });
        layout->addWidget(automatic);
    }
    auto* grid = new QGridLayout;
    grid->setSpacing(1);
    for (std::size_t i = 0; i < kStandardColors.size(); ++i) {
        const COLORREF color = kStandardColors[i];
        auto* cell = new QToolButton(popup);
        cell->setObjectName(QStringLiteral("color%1").arg(i));
        cell->setIcon(Swatch(color, swatchSize));
        cell->setIconSize(swatchSize);
        cell->setAutoRaise(true);
        cell->setCheckable(true);
        cell->setChecked(color == m_color);
        cell->setToolTip(ColorRef::ToQColor(color).name());
        connect(cell, &QToolButton::clicked, this, [this, color] { Choose(color); });
        const int index = static_cast<int>(i);
        // Fills row by row: with 8 columns, colour 13 lands at row 1, column 5, and the 56 colours
        // take 7 rows; SetColumnsNumber keeps m_columns at least 1, so the division is defined.
        grid->addWidget(cell, index / m_columns, index % m_columns);
    }
    layout->addLayout(grid);
    if (m_otherEnabled) {
        auto* other = new QPushButton(m_otherLabel, popup);
        other->setObjectName(QStringLiteral("otherColor"));
        connect(other, &QPushButton::clicked, this, &CBCGPColorButton::ChooseOther);
        layout->addWidget(other);
    }
    popup->adjustSize();
    popup->move(mapToGlobal(rect().bottomLeft()));
    popup->show();
}

void CBCGPColorButton::Choose(COLORREF color) {
    // Closing the popup deletes it through WA_DeleteOnClose; the check covers a choice made once
    // the popup is gone, as from the colour dialog.
    if (m_popup)
        m_popup->close();
    SetColor(color);
    emit colorChosen();
}

void CBCGPColorButton::ChooseOther() {
    if (m_popup)
        m_popup->close();
    // The dialog starts from the colour the button shows; only an accepted dialog calls Choose, so
    // a cancelled one leaves the colour alone and emits nothing.
    QColorDialog dialog(ColorRef::ToQColor(m_color == kAutomatic ? m_automaticColor : m_color), window());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (PromptPort::RunModal(dialog) == QDialog::Accepted)
        Choose(ColorRef::FromQColor(dialog.selectedColor()));
}
