#pragma once
#include <QProcess>
#include <QString>

// An X server of the test's own (Xvfb), on a display it picks, ended with the object.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    static bool Installed();
    // ":N", empty when the server did not start.
    QString Display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};
