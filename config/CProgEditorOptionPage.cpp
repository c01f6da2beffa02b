/*
 * Edits the ladder editor's display options and item colours. OnInitDialog copies the project's
 * colours into m_colors, sets each button's automatic entry to that colour, and fills the mode
 * list and flag boxes from the options. Each colour choice updates m_colors. OnOK sets the mode
 * and flags, writes only the colours that differ from the project's to the config file, and copies
 * them into the project options.
 */
#include "config/CProgEditorOptionPage.h"

#include "config/model/CProgEditorOption.h"
#include "config/model/ConfigIni.h"
#include "platform/widgets/CBCGPColorButton.h"
#include "platform/ProfileFile.h"
#include "platform/PromptPort.h"
#include "platform/widgets/ResourceLibrary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>

namespace {

constexpr int kModeComboId = 1059;
constexpr std::array<int, 3> kFlagCheckIds{1057, 1243, 1244}; // bits 0, 1, 2
constexpr std::array<int, CProgEditorOptionPage::kColorCount> kColorButtonIds{1344, 1345, 1346, 1347, 1348};
constexpr std::array<int, 3> kModeTexts{631, 632, 633};
constexpr int kPaletteColumns = 14;
constexpr int kColorsNotWrittenText = 941;
// Masks a chosen colour to its low 24 bits, so only red, green and blue remain.
constexpr COLORREF kColorBits = 0xFFFFFF;

// The colours in the order of their buttons and of ConfigIni::kColorKeys.
constexpr std::array<COLORREF CProgEditorOption::*, CProgEditorOptionPage::kColorCount> kColorMembers{
    &CProgEditorOption::progTitleColor, &CProgEditorOption::networkTitleColor, &CProgEditorOption::networkCommentColor,
    &CProgEditorOption::symbolColor, &CProgEditorOption::addrColor};

} // namespace

CProgEditorOptionPage::CProgEditorOptionPage(ResourceLibrary& resources, CProgEditorOption& option)
    : CBCGPPropertyPage(resources, kTemplateId), m_option(option) {}

void CProgEditorOptionPage::OnInitDialog() {
    for (int i = 0; i < kColorCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        m_colors[index] = m_option.*kColorMembers[index];
        CBCGPColorButton* button = Control<CBCGPColorButton>(kColorButtonIds[index]);
        button->EnableAutomaticButton(QString(), m_colors[index]);
        button->EnableOtherButton(QStringLiteral("Other"));
        // Each button starts on its automatic entry, which stands for the project colour, so an
        // untouched button keeps that colour.
        button->SetColor(CBCGPColorButton::kAutomatic);
        button->SetColumnsNumber(kPaletteColumns);
        // i is captured by value so each button reports its own index.
        QObject::connect(button, &CBCGPColorButton::colorChosen, button, [this, i] { OnColorChosen(i); });
        m_colorButtons[index] = button;
    }
    m_mode = Control<QComboBox>(kModeComboId);
    for (int text : kModeTexts)
        m_mode->addItem(Resources().LoadString(text));
    const int mode = m_option.displayMode;
    // The combo index equals the mode value; any other stored mode, for example 7, shows as
    // ShowSymbols.
    m_mode->setCurrentIndex(mode == CProgEditorOption::ShowAddresses ||
                                    mode == CProgEditorOption::ShowSymbolsAndAddresses
                                ? mode
                                : CProgEditorOption::ShowSymbols);
    for (std::size_t bit = 0; bit < kFlagCheckIds.size(); ++bit) {
        m_flags[bit] = Control<QCheckBox>(kFlagCheckIds[bit]);
        // Check box n shows bit n: flags 5 check the first and third boxes.
        m_flags[bit]->setChecked((m_option.displayFlags >> bit) & 1);
    }
}

void CProgEditorOptionPage::OnColorChosen(int index) {
    const CBCGPColorButton& button = *m_colorButtons[static_cast<std::size_t>(index)];
    // The automatic entry stands for the colour the page started with.
    const COLORREF color =
        button.GetColor() == CBCGPColorButton::kAutomatic ? button.GetAutomaticColor() : button.GetColor();
    m_colors[static_cast<std::size_t>(index)] = color & kColorBits;
}

bool CProgEditorOptionPage::WriteChangedColors() {
    ProfileFile config(ConfigIni::Path());
    // A missing file gets the full default set first, so the changed colours are not the only keys
    // in it.
    if (!config.Exists())
        ConfigIni::WriteDefaults(config, ConfigIni::Writer::Startup);
    bool written = true;
    for (std::size_t i = 0; i < kColorMembers.size(); ++i) {
        COLORREF& projectColor = m_option.*kColorMembers[i];
        if (m_colors[i] == projectColor)
            continue;
        // The value is lowercase hex without padding: green 0x00FF00 is written as 0xff00.
        const QString value = QStringLiteral("0x") + QString::number(m_colors[i], 16);
        // WriteString is evaluated before the &&, so a failed write does not skip the later
        // colours.
        written = config.WriteString(ConfigIni::kItemColorSection, QString::fromLatin1(ConfigIni::kColorKeys[i].key),
                                     value) &&
                  written;
        // The project colour takes the new value even when its write failed.
        projectColor = m_colors[i];
    }
    return written;
}

void CProgEditorOptionPage::OnOK() {
    // An empty selection (index -1) leaves the stored mode unchanged.
    if (m_mode->currentIndex() >= 0)
        m_option.displayMode = m_mode->currentIndex();
    int flags = 0;
    for (std::size_t bit = 0; bit < m_flags.size(); ++bit)
        flags |= m_flags[bit]->isChecked() ? 1 << bit : 0;
    m_option.displayFlags = flags;
    if (!WriteChangedColors()) {
        PromptPort::MessageBox(
            Resources().LoadString(kColorsNotWrittenText).arg(QDir::toNativeSeparators(ConfigIni::Path())),
            MB_OK | MB_ICONWARNING);
    }
}
