/*
 * Edits a copy of the project settings. The constructor shows the archive date and MD5, loads the
 * version, upload flag, password and description into their controls, and wires the buttons. The
 * upload flag goes into the copy as soon as the box is clicked. Version, password and description
 * are read back only in OnOK, after the empty-password check passes.
 */
#include "project/dialogs/CProjectSettingDlg.h"

#include "platform/PromptPort.h"
#include "platform/widgets/ResourceLibrary.h"
#include "project/FormatNumbers.h"
#include "project/MultiLineText.h"
#include "project/dialogs/PlainTextLengthLimit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QValidator>
#include <algorithm>

namespace {

constexpr int kVersionId = 1306;
constexpr int kDateId = 1250;
constexpr int kMd5Id = 1251;
constexpr int kAllowUploadId = 1305;
constexpr int kPasswordId = 1297;
constexpr int kDescriptionId = 1309;
constexpr int kEmptyPasswordText = 564;
constexpr int kDateFormatText = 676;
constexpr int kUnsavedText = 677;

// Digits only, 0 to 65535, never empty: the version field cannot hold a value the project would refuse.
class VersionValidator : public QValidator {
public:
    using QValidator::QValidator;

    // Returning Invalid rejects the keystroke itself, so the field cannot be emptied and "65536"
    // cannot be typed. The length check runs first, so toUInt never sees more than five digits.
    State validate(QString& input, int&) const override {
        if (input.isEmpty() || input.size() > 5)
            return Invalid;
        for (const QChar c : input) {
            if (c < u'0' || c > u'9')
                return Invalid;
        }
        return input.toUInt() <= 0xFFFF ? Acceptable : Invalid;
    }
};

} // namespace

CProjectSettingDlg::CProjectSettingDlg(ResourceLibrary& resources, const ProjectSettingValues& setting,
                                       bool projectHasPath, QWidget* parent)
    : m_template(resources, kTemplateId, parent), m_setting(setting),
      m_version(m_template.Control<QLineEdit>(kVersionId)),
      m_allowUpload(m_template.Control<QCheckBox>(kAllowUploadId)),
      m_password(m_template.Control<QLineEdit>(kPasswordId)),
      m_description(m_template.Control<QPlainTextEdit>(kDescriptionId)) {
    QDialog& dialog = m_template.Dialog();
    ShowArchiveInfo(resources, projectHasPath);

    // The validator is parented to the edit, which deletes it.
    m_version->setValidator(new VersionValidator(m_version));
    m_version->setText(QString::number(m_setting.Version));
    // The upload password is a secret: never shown in clear.
    m_password->setEchoMode(QLineEdit::Password);
    // A longer password from elsewhere (the installation's default) is kept, not cut, unless the user edits it.
    m_password->setMaxLength(std::max<int>(kMaxPasswordLength, static_cast<int>(m_setting.UploadPassword.size())));
    m_password->setText(m_setting.UploadPassword);
    // The text is loaded before the limit is attached, so the limit starts from this text and a
    // longer stored description stays until the user shortens it.
    m_description->setPlainText(MultiLineText::ToEditLines(m_setting.Description));
    new PlainTextLengthLimit(m_description, kMaxDescriptionLength);
    m_allowUpload->setChecked(m_setting.AllowUpload);
    // The password field follows the upload flag from the start; OnAllowUpload keeps the two
    // together afterwards.
    m_password->setEnabled(m_setting.AllowUpload);

    QObject::connect(m_allowUpload, &QCheckBox::clicked, &dialog, [this](bool checked) { OnAllowUpload(checked); });
    QObject::connect(m_template.Control<QPushButton>(IDOK), &QPushButton::clicked, &dialog, [this] { OnOK(); });
    QObject::connect(m_template.Control<QPushButton>(IDCANCEL), &QPushButton::clicked, &dialog, &QDialog::reject);
}

// Both fields show the unsaved text until the project has a path. After that, the six date parts
// are formatted through the loaded format string and the stored MD5 is shown.
void CProjectSettingDlg::ShowArchiveInfo(ResourceLibrary& resources, bool projectHasPath) {
    QString date = resources.LoadString(kUnsavedText);
    QString md5 = date;
    if (projectHasPath) {
        const ProjectSettingValues::ArchiveDate& d = m_setting.Date;
        date =
            FormatNumbers(resources.LoadString(kDateFormatText), {d.Year, d.Month, d.Day, d.Hour, d.Minute, d.Second});
        md5 = m_setting.Md5;
    }
    m_template.Control<QLineEdit>(kDateId)->setText(date);
    m_template.Control<QLineEdit>(kMd5Id)->setText(md5);
}

void CProjectSettingDlg::OnAllowUpload(bool allowed) {
    m_setting.AllowUpload = allowed;
    m_password->setEnabled(allowed);
}

void CProjectSettingDlg::OnOK() {
    // A password is required only while upload is allowed. A disabled field's text is still saved
    // below as it stands.
    if (m_setting.AllowUpload && m_password->text().isEmpty()) {
        PromptPort::MessageBox(kEmptyPasswordText);
        m_password->setFocus();
        return;
    }
    // Typed text passes the validator and so holds at most 65535, which the cast keeps unchanged.
    m_setting.Version = static_cast<uint16_t>(m_version->text().toUInt());
    m_setting.UploadPassword = m_password->text();
    m_setting.Description = MultiLineText::ToStoredLines(m_description->toPlainText());
    m_template.Dialog().accept();
}
