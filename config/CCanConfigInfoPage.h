#pragma once
#include "config/model/CanSettings.h"
#include "platform/widgets/CBCGPPropertyPage.h"

#include <optional>

class QComboBox;
class QLineEdit;

// One CAN port's tab of the CAN page (template 228): baud rate, filter mode, acceptance code and mask. The
// hexadecimal edits refuse a text that is not a number of up to eight digits by putting the last accepted
// text back. Enter inside the page does nothing.
class CCanConfigInfoPage : public CBCGPPropertyPage {
public:
    static constexpr int kTemplateId = 228;

    explicit CCanConfigInfoPage(ResourceLibrary& resources);

    // The values shown when the page is first shown.
    void SetPort(const CanPort& port) { m_port = port; }
    // The page's values as OK stores them; baud rate and filter mode come from the combos once the page has
    // been shown.
    CanPort Collect();

    // The value of an acceptance code or mask text: up to eight characters, read whole as an unsigned
    // hexadecimal number ("0x" allowed); empty is 0. Nothing for any other text.
    static std::optional<uint32_t> ParseHexText(QStringView text);

protected:
    void OnInitDialog() override;

private:
    void OnHexEdited(QLineEdit* edit, uint32_t& value, QString& lastAccepted);

    CanPort m_port;
    QString m_lastCode;
    QString m_lastMask;
    bool m_initialised = false;
    QComboBox* m_baud = nullptr;
    QComboBox* m_filter = nullptr;
};
