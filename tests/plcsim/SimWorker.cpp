/*
 * Serves the simulator's links on one Qt thread: a localhost TCP server, a pseudo-terminal and a
 * USB channel. Each link turns incoming bytes into frames, and serve hands every frame to the
 * shared engine under the core mutex. The reply goes out through a Sink of write and drop
 * callbacks for that link. send adds noise, delay, holding and split writes. Once a reply has gone
 * out it may start a restart, which takes every link offline until finishRestart updates the state
 * and, unless refusing is on, brings the links back.
 */
#include "tests/plcsim/SimWorker.h"

#include "tests/plcsim/FrameBuilder.h"

#include <QHostAddress>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace plcsim {

namespace {

QByteArray withTcpHeader(const QByteArray& frame) {
    // The frame goes after a fixed four-byte prefix and its big-endian length; a 10-byte frame is
    // preceded by 00 00 00 02 00 0A.
    QByteArray wire = QByteArray::fromHex("00000002");
    appendBe16(wire, static_cast<std::uint16_t>(frame.size()));
    return wire + frame;
}

} // namespace

SimWorker::SimWorker(SimCore& core, std::shared_ptr<UsbChannel> usb) : m_core(core), m_usb(std::move(usb)) {
    // The frame is queued onto this object's thread, so USB requests are served on the same thread
    // as the other links.
    m_usb.setReceiver([this](const QByteArray& frame) {
        QMetaObject::invokeMethod(
            this, [this, frame] { handleUsbFrame(frame); }, Qt::QueuedConnection);
    });
}

SimWorker::~SimWorker() {
    // Cleared first, so no new call capturing this is posted once destruction has begun.
    m_usb.setReceiver(nullptr);
    delete m_ptyNotifier;
    if (m_ptySlave >= 0)
        ::close(m_ptySlave);
    if (m_ptyMaster >= 0)
        ::close(m_ptyMaster);
}

// Returns 0 when listen fails. m_port keeps the port actually bound, also when 0 asked for any
// port, so goOnline can listen on the same port again.
quint16 SimWorker::startTcp(quint16 port) {
    if (!m_server) {
        m_server = new QTcpServer(this);
        connect(m_server, &QTcpServer::newConnection, this, &SimWorker::acceptTcp);
    }
    if (!m_server->isListening() && !m_server->listen(QHostAddress::LocalHost, port))
        return 0;
    m_port = m_server->serverPort();
    return m_port;
}

void SimWorker::acceptTcp() {
    // Drains every pending connection. second is computed before the newcomer joins m_tcpFramers,
    // so it only sees earlier clients.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        bool refused = false;
        {
            std::lock_guard lock(m_core.mutex);
            ++m_core.tcpConnections;
            const bool second = clientConnected();
            m_core.secondTcpClients += second ? 1 : 0;
            refused = m_core.state.oneTcpClient && second;
            m_core.refusedTcpClients += refused ? 1 : 0;
        }
        if (refused) {
            // A refused client is aborted at once and never gets a framer, so its bytes are never
            // read.
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_tcpFramers.emplace(socket, TcpFramer{});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readTcp(socket); });
        // Queued, so a hang-up inside a reply never removes the framer being read.
        connect(
            socket, &QTcpSocket::disconnected, this,
            [this, socket] {
                m_tcpFramers.erase(socket);
                socket->deleteLater();
            },
            Qt::QueuedConnection);
    }
}

bool SimWorker::clientConnected() const {
    for (const auto& [socket, framer] : m_tcpFramers) {
        if (socket->state() != QAbstractSocket::ConnectedState)
            continue;
        // A client that hung up before the newcomer connected is gone, even while its hang-up waits in the
        // event queue behind the newcomer.
        char byte = 0;
        const ssize_t peeked = ::recv(static_cast<int>(socket->socketDescriptor()), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        // Waiting data or EAGAIN means the peer is still there; 0 means it closed, and any other
        // error also counts as gone.
        if (peeked > 0 || (peeked < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)))
            return true;
    }
    return false;
}

void SimWorker::readTcp(QTcpSocket* socket) {
    auto it = m_tcpFramers.find(socket);
    if (it == m_tcpFramers.end())
        return;
    // Read even while offline, so bytes sent during a restart are thrown away rather than served
    // later.
    const QByteArray bytes = socket->readAll();
    if (m_offline)
        return;
    TcpFramer& framer = it->second;
    framer.feed(bytes);
    QList<QByteArray> frames;
    while (auto frame = framer.next())
        frames.append(*frame);
    // The whole chunk is logged as Malformed. Frames taken before the break are still served, but
    // the sink skips writing to the aborted socket.
    if (framer.broken()) {
        LoggedRequest entry;
        entry.atMs = m_core.clock.elapsed();
        entry.raw = bytes;
        entry.outcome = LoggedRequest::Malformed;
        m_core.log.append(entry);
        socket->abort();
    }
    // Delayed or held replies may run after the socket is deleted; the guard then makes write and
    // drop do nothing.
    const QPointer<QTcpSocket> guarded(socket);
    const Sink sink{[guarded](const QByteArray& wire) {
                        if (guarded && guarded->state() == QAbstractSocket::ConnectedState) {
                            guarded->write(wire);
                            guarded->flush();
                        }
                    },
                    [guarded] {
                        if (guarded)
                            guarded->disconnectFromHost();
                    }};
    for (const QByteArray& frame : frames)
        serve(frame, Link::Tcp, sink);
}

QString SimWorker::startPty() {
    // An already open terminal only returns its name again; any failure returns an empty string.
    if (m_ptyMaster >= 0)
        return QString::fromLocal8Bit(::ptsname(m_ptyMaster));
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0)
        return {};
    const char* name = (::grantpt(master) == 0 && ::unlockpt(master) == 0) ? ::ptsname(master) : nullptr;
    const int slave = name ? ::open(name, O_RDWR | O_NOCTTY) : -1;
    termios raw{};
    if (slave < 0 || ::tcgetattr(slave, &raw) != 0) {
        if (slave >= 0)
            ::close(slave);
        ::close(master);
        return {};
    }
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    m_ptyMaster = master;
    m_ptySlave = slave;
    m_ptyNotifier = new QSocketNotifier(master, QSocketNotifier::Read, this);
    connect(m_ptyNotifier, &QSocketNotifier::activated, this, &SimWorker::readPty);
    return QString::fromLocal8Bit(name);
}

void SimWorker::readPty() {
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_ptyMaster, buffer, sizeof buffer);
        if (n <= 0)
            break;
        bytes.append(buffer, n);
    }
    if (bytes.isEmpty())
        return;
    // Offline input never reaches the framer, so no partial frame outlives a restart.
    if (m_offline) {
        // Logged, so a test can tell that the input arrived and was lost.
        LoggedRequest entry;
        entry.link = Link::Pty;
        entry.atMs = m_core.clock.elapsed();
        entry.raw = bytes;
        entry.outcome = LoggedRequest::Ignored;
        m_core.log.append(entry);
        return;
    }
    m_ptyFramer.feed(bytes);
    QList<QByteArray> frames;
    while (auto frame = m_ptyFramer.next())
        frames.append(*frame);
    // No drop callback here: a Drop fault on the pseudo-terminal just sends nothing, since send
    // checks sink.drop first.
    const Sink sink{[this](const QByteArray& wire) { writePty(wire); }, {}};
    for (const QByteArray& frame : frames)
        serve(frame, Link::Pty, sink);
}

// On a full buffer, EINTR or a zero-byte write, it waits up to 1 s for room. A timeout or any
// other error drops the rest unsent.
void SimWorker::writePty(const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_ptyMaster, bytes.constData() + done, bytes.size() - done);
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return;
        pollfd p{m_ptyMaster, POLLOUT, 0};
        if (::poll(&p, 1, 1000) <= 0)
            return;
    }
}

void SimWorker::handleUsbFrame(const QByteArray& frame) {
    if (m_offline)
        return;
    serve(frame, Link::Usb, Sink{[this](const QByteArray& bytes) { m_usb.reply(bytes); }, [this] { m_usb.drop(); }});
}

void SimWorker::serve(const QByteArray& frame, Link link, const Sink& sink) {
    Reply reply;
    {
        std::lock_guard lock(m_core.mutex);
        // Two users of one serial line: a request comes while the reply to another is still due.
        if (link == Link::Pty && m_core.ptyOutstanding > 0)
            ++m_core.crossedPtyRequests;
        reply = m_core.engine.handle(frame, link, m_core.clock.elapsed());
        // Only replies that will be written count as outstanding; replySent takes them off after
        // the last byte goes out.
        if (!reply.drop && !reply.frame.isEmpty()) {
            m_core.maxOutstanding = std::max(m_core.maxOutstanding, ++m_core.outstanding);
            m_core.ptyOutstanding += link == Link::Pty ? 1 : 0;
        }
    }
    send(reply, sink, link);
}

void SimWorker::replySent(Link link) {
    std::lock_guard lock(m_core.mutex);
    --m_core.outstanding;
    m_core.ptyOutstanding -= link == Link::Pty ? 1 : 0;
}

void SimWorker::send(const Reply& reply, const Sink& sink, Link link) {
    const bool tcpHeader = link == Link::Tcp;
    // Drop wins over all other reply settings. Noise goes ahead of the TCP header, and a held
    // reply ignores its delay.
    if (reply.drop) {
        if (sink.drop)
            sink.drop();
        return;
    }
    if (reply.frame.isEmpty())
        return;
    const QByteArray wire = reply.noise + (tcpHeader ? withTcpHeader(reply.frame) : reply.frame);
    auto afterSend = [this, reply, link] {
        replySent(link);
        if (reply.restart != Reply::NoRestart)
            beginRestart(reply.restart, reply.versionAfterRestart);
    };
    // The callbacks hold copies of the reply and sink, so they outlive serve. A split reply of 11
    // bytes writes 5 bytes, then 6 after the gap. afterSend runs only after the last part, so
    // outstanding stays raised and a restart begins only once the whole reply is out.
    auto emitReply = [this, wire, reply, sink, afterSend] {
        if (reply.splitGapMs < 0) {
            sink.write(wire);
            afterSend();
            return;
        }
        const qsizetype half = wire.size() / 2;
        sink.write(wire.left(half));
        QTimer::singleShot(reply.splitGapMs, this, [sink, rest = wire.mid(half), afterSend] {
            sink.write(rest);
            afterSend();
        });
    };
    if (reply.held)
        m_heldReplies.append(emitReply);
    else if (reply.delayMs > 0)
        QTimer::singleShot(reply.delayMs, this, emitReply);
    else
        emitReply();
}

void SimWorker::releaseHeldReplies() {
    // The list is emptied before running, so each held reply goes out once, in the order it was
    // held.
    const QList<std::function<void()>> held = std::exchange(m_heldReplies, {});
    for (const auto& emitReply : held)
        emitReply();
}

void SimWorker::beginRestart(Reply::Restart kind, std::uint16_t version) {
    m_pendingRestart = kind;
    m_pendingVersion = version;
    goOffline();
    RestartPlan plan;
    {
        std::lock_guard lock(m_core.mutex);
        plan = m_core.state.restart;
    }
    // With neverReturn or a negative offlineMs, only releaseRestart ends the restart.
    if (!plan.neverReturn && plan.offlineMs >= 0)
        QTimer::singleShot(plan.offlineMs, this, &SimWorker::finishRestart);
}

void SimWorker::finishRestart() {
    // With nothing pending, a late timer or an extra releaseRestart does nothing.
    if (m_pendingRestart == Reply::NoRestart)
        return;
    {
        std::lock_guard lock(m_core.mutex);
        PlcState& s = m_core.state;
        if (m_pendingRestart == Reply::IntoBootLoader) {
            s.mode = s.restart.stayInApplicationOnBoot ? 1 : 0;
        } else {
            s.mode = s.restart.bootAfterUpdate ? 0 : 1;
            s.systemVersion = m_pendingVersion;
        }
        // Either kind of restart comes back with runState 1, which the state marks as stopped.
        s.runState = 1;
        ++m_core.restarts;
    }
    // Signalled even when refusing keeps the links offline, so waiters see that the restart ended.
    m_core.onlineChanged.notify_all();
    m_pendingRestart = Reply::NoRestart;
    if (!m_refusing)
        goOnline();
}

void SimWorker::releaseRestart() {
    finishRestart();
}

void SimWorker::setRefusing(bool refusing) {
    m_refusing = refusing;
    if (refusing)
        goOffline();
    else if (m_pendingRestart == Reply::NoRestart)
        goOnline();
}

void SimWorker::goOffline() {
    m_offline = true;
    // Closing the server refuses new clients while offline. Current clients are disconnected and
    // any partial pseudo-terminal frame is dropped.
    if (m_server)
        m_server->close();
    for (auto& [socket, framer] : m_tcpFramers)
        socket->disconnectFromHost();
    m_ptyFramer.clear();
    m_usb.setOnline(false);
    {
        std::lock_guard lock(m_core.mutex);
        m_core.online = false;
    }
    m_core.onlineChanged.notify_all();
}

void SimWorker::goOnline() {
    m_offline = false;
    // Listens again only if startTcp once succeeded; a failed listen here is ignored.
    if (m_server && m_port && !m_server->isListening())
        m_server->listen(QHostAddress::LocalHost, m_port);
    m_usb.setOnline(true);
    {
        std::lock_guard lock(m_core.mutex);
        m_core.online = true;
    }
    m_core.onlineChanged.notify_all();
}

} // namespace plcsim
