#pragma once
#include "platform/widgets/CBCGPPropertyPage.h"
#include "platform/ColorRef.h"

#include <array>

class CBCGPColorButton;
class CProgEditorOption;
class QCheckBox;
class QComboBox;

// The ladder editor's display options (template 187): operands as symbols, addresses or both, which titles and
// comments show, and the colours of five kinds of text. OK sets the project's options and writes the colours
// that changed to "config.ini"; it does not mark the project modified.
class CProgEditorOptionPage : public CBCGPPropertyPage {
public:
    static constexpr int kTemplateId = 187;
    static constexpr int kColorCount = 5;

    CProgEditorOptionPage(ResourceLibrary& resources, CProgEditorOption& option);

    void OnOK() override;

protected:
    void OnInitDialog() override;

private:
    void OnColorChosen(int index);
    // Writes the changed colours, after the defaults when the file is missing; false when a changed colour
    // could not be written.
    bool WriteChangedColors();

    CProgEditorOption& m_option;
    QComboBox* m_mode = nullptr;
    std::array<QCheckBox*, 3> m_flags{};
    std::array<CBCGPColorButton*, kColorCount> m_colorButtons{};
    std::array<COLORREF, kColorCount> m_colors{};
};
