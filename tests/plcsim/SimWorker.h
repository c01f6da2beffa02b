#pragma once

#include "tests/plcsim/Reply.h"
#include "tests/plcsim/RequestLog.h"
#include "tests/plcsim/SimCore.h"
#include "tests/plcsim/StreamFramer.h"
#include "tests/plcsim/UsbLink.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <unordered_map>

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;

namespace plcsim {

// Lives on the simulator's thread: serves the TCP port, the pseudo-terminal and the fake USB
// device, times delayed and split replies and runs restarts.
class SimWorker : public QObject {
    Q_OBJECT
public:
    SimWorker(SimCore& core, std::shared_ptr<UsbChannel> usb);
    ~SimWorker() override;

    quint16 startTcp(quint16 port);
    QString startPty();
    void handleUsbFrame(const QByteArray& frame);
    void releaseRestart();
    void releaseHeldReplies();
    int heldReplies() const { return static_cast<int>(m_heldReplies.size()); }
    void setRefusing(bool refusing);

private:
    // Where a reply goes: writes and an optional hang-up, bound to one connection.
    struct Sink {
        std::function<void(const QByteArray&)> write;
        std::function<void()> drop;
    };

    void acceptTcp();
    // Whether a TCP client is connected that has not hung up.
    bool clientConnected() const;
    void readTcp(QTcpSocket* socket);
    void readPty();
    void writePty(const QByteArray& bytes);
    void serve(const QByteArray& frame, Link link, const Sink& sink);
    void send(const Reply& reply, const Sink& sink, Link link);
    void replySent(Link link);
    void beginRestart(Reply::Restart kind, std::uint16_t version);
    void finishRestart();
    void goOffline();
    void goOnline();

    SimCore& m_core;
    QTcpServer* m_server = nullptr;
    quint16 m_port = 0;
    std::unordered_map<QTcpSocket*, TcpFramer> m_tcpFramers;
    int m_ptyMaster = -1;
    int m_ptySlave = -1; // kept open so the host's opens and closes never hang up the master
    QSocketNotifier* m_ptyNotifier = nullptr;
    PtyFramer m_ptyFramer;
    UsbDeviceSide m_usb;
    bool m_offline = false;
    bool m_refusing = false;
    QList<std::function<void()>> m_heldReplies;
    Reply::Restart m_pendingRestart = Reply::NoRestart;
    std::uint16_t m_pendingVersion = 0;
};

} // namespace plcsim
