#include "shell/CAboutDlg.h"

#include "platform/ProgramFolder.h"
#include "platform/PromptPort.h"
#include "platform/ResourceLibrary.h"
#include "platform/TextCodec.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QLabel>

CAboutDlg::CAboutDlg(ResourceLibrary& resources, QWidget* parent) {
    QWidget* widget = resources.LoadDialog(kTemplateId, parent);
    m_dialog.reset(qobject_cast<QDialog*>(widget));
    if (!m_dialog) {
        delete widget;
        return;
    }
    if (auto* ok = m_dialog->findChild<QAbstractButton*>(QStringLiteral("c1")))
        QObject::connect(ok, &QAbstractButton::clicked, m_dialog.get(), &QDialog::accept);
    OnInitDialog();
}

CAboutDlg::~CAboutDlg() = default;

int CAboutDlg::DoModal() {
    return m_dialog ? PromptPort::RunModal(*m_dialog) : -1;
}

void CAboutDlg::OnInitDialog() {
    auto* version = m_dialog->findChild<QLabel*>(QStringLiteral("c%1").arg(kVersionTextId));
    if (version == nullptr)
        return;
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
