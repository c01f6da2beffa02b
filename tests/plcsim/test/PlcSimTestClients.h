#pragma once

#include <QByteArray>
#include <QString>
#include <QTcpSocket>

// Blocking clients the tests drive the simulator with, and frames spelled out byte by byte.
namespace plcsimtest {

// Command frame with its checksum, built here rather than by the simulator.
QByteArray command(int station, int code, const QByteArray& payload = {});
// Modbus frame with its CRC (low byte first), built here rather than by the simulator.
QByteArray modbus(const QByteArray& body);
QByteArray tcpHeader(int length);

// A TCP connection to 127.0.0.1 that sends frames with their header and reads whole replies.
class TcpClient {
public:
    bool connectTo(quint16 port);
    void sendFrame(const QByteArray& frame);
    void sendRaw(const QByteArray& bytes);
    // Everything that arrives until `count` bytes are there or `timeoutMs` passes.
    QByteArray readBytes(int count, int timeoutMs = 5000);
    // One reply frame without its header; empty when none arrives.
    QByteArray readFrame(int timeoutMs = 5000);
    // True when the peer closed the connection within the wait.
    bool waitClosed(int timeoutMs = 5000);
    QTcpSocket& socket() { return m_socket; }

private:
    QTcpSocket m_socket;
};

// The host end of the pseudo-terminal.
class PtyClient {
public:
    explicit PtyClient(const QString& path);
    ~PtyClient();
    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    void write(const QByteArray& bytes);
    QByteArray read(int count, int timeoutMs = 5000);
    // Bytes already waiting, without blocking.
    QByteArray readAvailable();

private:
    int m_fd = -1;
};

} // namespace plcsimtest
