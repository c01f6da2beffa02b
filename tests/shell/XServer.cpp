/*
 * Starts an Xvfb server that picks a free display itself and writes its number on standard output
 * (-displayfd 1), turns that line into ":N", and ends the server with the object; Installed looks
 * for Xvfb on the executable path.
 */
#include "tests/shell/XServer.h"

#include "tests/support/EventLoop.h"

#include <QStandardPaths>
#include <QStringList>

XServer::XServer() {
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1024x768x24")});
    if (m_server.waitForStarted() &&
        ProcessEventsUntil([&] { return m_server.canReadLine() || m_server.state() == QProcess::NotRunning; })) {
        const QString number = QString::fromLatin1(m_server.readLine().trimmed());
        // A server that ended without writing its number leaves the display empty.
        if (!number.isEmpty())
            m_display = u':' + number;
    }
}

XServer::~XServer() {
    m_server.terminate();
    m_server.waitForFinished();
}

bool XServer::Installed() {
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty();
}
