/*
 * Builds the About dialog from template 100, lets OK accept it and fills the version label from
 * "version.txt" in the program folder. If the file cannot be opened, fixed text is shown instead.
 */
#include "shell/CAboutDlg.h"

#include "platform/ProgramFolder.h"
#include "platform/PromptResponder.h"
#include "platform/RegularFile.h"
#include "platform/TextCodec.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <limits>

CAboutDlg::CAboutDlg(ResourceLibrary& resources, QWidget* parent) : m_template(resources, kTemplateId, parent) {
    QObject::connect(m_template.Control<QPushButton>(IDOK), &QPushButton::clicked, &m_template.Dialog(),
                     &QDialog::accept);
    OnInitDialog();
}

void CAboutDlg::OnInitDialog() {
    auto* version = m_template.Control<QLabel>(kVersionTextId);
    // Plain text, so the file's content is shown as written and not read as markup.
    version->setTextFormat(Qt::PlainText);
    // Only the beginning is read, so any length will do.
    QFile file;
    if (RegularFile::Open(file, ProgramFolder::File(QStringLiteral("version.txt")),
                          std::numeric_limits<qint64>::max()) != RegularFile::Status::Opened) {
        version->setText(QStringLiteral("Version:1.0.0.0"));
        return;
    }
    // An empty file converts to nothing, so the template's text stays.
    const QByteArray bytes = file.read(kMaxVersionFileSize);
    // At most kMaxVersionFileSize bytes are read and converted from the ANSI code page.
    if (!bytes.isEmpty())
        version->setText(TextCodec::FromAnsi(bytes));
}
