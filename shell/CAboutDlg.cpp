#include "shell/CAboutDlg.h"

#include "platform/ProgramFolder.h"
#include "platform/PromptResponder.h"
#include "platform/TextCodec.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>

CAboutDlg::CAboutDlg(ResourceLibrary& resources, QWidget* parent) : m_template(resources, kTemplateId, parent) {
    QObject::connect(m_template.Control<QPushButton>(IDOK), &QPushButton::clicked, &m_template.Dialog(),
                     &QDialog::accept);
    OnInitDialog();
}

void CAboutDlg::OnInitDialog() {
    auto* version = m_template.Control<QLabel>(kVersionTextId);
    version->setTextFormat(Qt::PlainText);
    QFile file(ProgramFolder::File(QStringLiteral("version.txt")));
    if (!file.open(QIODevice::ReadOnly)) {
        version->setText(QStringLiteral("Version:1.0.0.0"));
        return;
    }
    // An empty file converts to nothing, so the template's text stays.
    const QByteArray bytes = file.read(kMaxVersionFileSize);
    if (!bytes.isEmpty())
        version->setText(TextCodec::FromAnsi(bytes));
}
