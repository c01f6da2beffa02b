/*
 * Looks up a look's Qt style name and palette by command id in a fixed colour table and gives them
 * to the whole application. ForId scans kLooks and builds the palette with PaletteOf. Apply then
 * switches the style if needed and sets that palette. The work-area colour is only carried in the
 * result and is not applied here.
 */
#include "shell/ApplicationLook.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace {

// One row per look: the command id, a QStyleFactory key and 0xRRGGBB colours; QColor built from a
// QRgb ignores the alpha byte, so these alpha-less literals give opaque colours.
struct LookColours {
    unsigned id;
    const char* style;
    QRgb window;
    QRgb button;
    QRgb highlight;
    QRgb base;
    QRgb workspace;
};

// Face, button, selection, edit and work-area colours after the product each look is named for.
constexpr LookColours kLooks[] = {
    {ApplicationLook::kOffice2000, "Windows", 0xd4d0c8, 0xd4d0c8, 0x0a246a, 0xffffff, 0x808080},
    {ApplicationLook::kOfficeXP, "Fusion", 0xf7f6f3, 0xeae8e1, 0xb6bdd2, 0xffffff, 0xc0c0c0},
    {ApplicationLook::kOffice2003, "Fusion", 0xc3daf9, 0xdde9fb, 0xffc669, 0xffffff, 0x6f8fc9},
    {ApplicationLook::kWindowsXP, "Windows", 0xece9d8, 0xf4f3ee, 0x316ac5, 0xffffff, 0xa9a48c},
    {ApplicationLook::kVisualStudio2005, "Fusion", 0xeeede5, 0xf5f4ee, 0xc1d2ee, 0xffffff, 0x5c5c5c},
    {ApplicationLook::kOffice2007, "Fusion", 0xdfe9f5, 0xeef4fb, 0xffd86a, 0xffffff, 0xbfdbff},
};

// Starts from a default palette and overrides only the roles below; alternate rows take the button
// colour.
QPalette PaletteOf(const LookColours& look) {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(look.window));
    palette.setColor(QPalette::Button, QColor(look.button));
    palette.setColor(QPalette::Base, QColor(look.base));
    palette.setColor(QPalette::AlternateBase, QColor(look.button));
    palette.setColor(QPalette::Highlight, QColor(look.highlight));
    // Picks readable selected text: for 0x0a246a the HSL lightness is (106+10)/2 = 58, so the text
    // is white, while for 0xffc669 it is (255+105)/2 = 180, so it is black.
    const bool darkHighlight = QColor(look.highlight).lightness() < 128;
    palette.setColor(QPalette::HighlightedText, darkHighlight ? Qt::white : Qt::black);
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::ToolTipText})
        palette.setColor(role, Qt::black);
    palette.setColor(QPalette::ToolTipBase, QColor(0xffffe1));
    // Only these three text roles get a disabled colour; other disabled roles keep the default
    // palette's.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, Qt::gray);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::gray);
    palette.setColor(QPalette::Disabled, QPalette::Text, Qt::gray);
    return palette;
}

} // namespace

// Linear search: each id that IsLook accepts has exactly one row, and any other id gives none.
std::optional<ApplicationLook> ApplicationLook::ForId(unsigned id) {
    for (const LookColours& look : kLooks)
        if (look.id == id)
            return ApplicationLook{id, QString::fromLatin1(look.style), PaletteOf(look), QColor(look.workspace)};
    return std::nullopt;
}

void ApplicationLook::Apply() const {
    // Compared case-insensitively because a style may report its name in another case than the
    // factory key; an unchanged style is not recreated. If the factory cannot create the style,
    // the current one stays and only the palette changes.
    if (QApplication::style()->name().compare(styleName, Qt::CaseInsensitive) != 0)
        if (QStyle* style = QStyleFactory::create(styleName))
            QApplication::setStyle(style);
    QApplication::setPalette(palette);
}
