// The client socket's own rules, against a bare QTcpServer on the loopback.

#include <client_socket.h>
#include <host_lookup.h>
#include <socket_endpoint.h>
#include <socket_error.h>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <charconv>
#include <linux/sockios.h>
#include <memory>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace kolvane;

namespace {

constexpr int kWaitMs = 5000;

// "0 1 2 3 …" up to at least size bytes, so that a lost or repeated piece
// shows. Built without a temporary per number: the volumes are megabytes.
QByteArray numberedText(int size) {
    QByteArray text;
    text.reserve(size + 16);
    char number[16];
    for (int i = 0; text.size() < size; ++i) {
        const char* end = std::to_chars(number, number + sizeof number, i).ptr;
        text.append(number, end - number).append(' ');
    }
    return text;
}

// Ends the peer's side with RST instead of FIN.
bool resetByPeer(QTcpSocket& peer) {
    const linger abortive{1, 0};
    if (::setsockopt(static_cast<int>(peer.socketDescriptor()), SOL_SOCKET, SO_LINGER, &abortive,
                     sizeof abortive) != 0) {
        return false;
    }
    peer.abort();
    return true;
}

// Hands the bytes to the peer's kernel and waits, with no event loop
// running, until the client's kernel has acknowledged them all; then closes
// in order or resets. The client has read nothing yet: the end waits in its
// kernel behind every byte.
bool sendThenEnd(QTcpSocket& peer, const QByteArray& bytes, bool reset) {
    const int descriptor = static_cast<int>(peer.socketDescriptor());
    const QDeadlineTimer deadline(kWaitMs);
    qsizetype sent = 0;
    int unacknowledged = 0;
    while (sent < bytes.size() ||
           (::ioctl(descriptor, SIOCOUTQ, &unacknowledged) == 0 && unacknowledged > 0)) {
        const ssize_t n = sent < bytes.size()
                              ? ::send(descriptor, bytes.constData() + sent,
                                       static_cast<std::size_t>(bytes.size() - sent), MSG_NOSIGNAL)
                              : 0;
        if (n > 0) {
            sent += n;
        } else if (deadline.hasExpired()) {
            return false;
        } else {
            QThread::usleep(500);
        }
    }
    if (reset) {
        return resetByPeer(peer);
    }
    peer.disconnectFromHost();
    return true;
}

// Writes down every event of a ClientSocket in order, and lets a test give
// the read and error events a handler, as the session would.
class EventLog : public QObject {
public:
    explicit EventLog(ClientSocket& socket) : socket_(socket) {
        QObject::connect(&socket, &ClientSocket::connected, this, [this] { add("connected"); });
        QObject::connect(&socket, &ClientSocket::readyRead, this, &EventLog::onRead);
        QObject::connect(&socket, &ClientSocket::disconnected, this,
                         [this] { add("disconnected"); });
        QObject::connect(&socket, &ClientSocket::errorEvent, this, &EventLog::onError);
    }

    // What the session's error handler does: deactivate, then close.
    bool deactivateOnError = true;
    // Bytes a read event takes; the session takes a console line's worth.
    qint64 readSize = ClientSocket::kMaxRead;

    QStringList events;
    QByteArray received;

    bool waitFor(const QString& event, int count = 1) {
        return QTest::qWaitFor([&] { return events.count(event) >= count; }, kWaitMs);
    }
    QStringList reports() const { return events.filter("report: "); }

private:
    void add(const QString& event) { events.append(event); }

    void onRead() {
        QByteArray chunk(readSize, '\0');
        const qint64 n = socket_.receiveBuf(chunk.data(), chunk.size());
        received.append(chunk.first(n));
        add(QStringLiteral("read %1").arg(n));
    }

    // The report is written down after the handler, as the session shows
    // it once the connection is cleaned up.
    void onError(const QString& report) {
        add("error");
        if (deactivateOnError) {
            socket_.deactivate();
            socket_.close();
            add("error handled");
        }
        add("report: " + report);
    }

    ClientSocket& socket_;
};

} // namespace

Q_DECLARE_METATYPE(NameResolver)

class ClientSocketTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void parsesTypedAddresses_data();
    void parsesTypedAddresses();
    void connectsToTypedAddress_data();
    void connectsToTypedAddress();
    void connectsToScopedLinkLocalAddress();
    void refusesActivationWithoutUsableAddress_data();
    void refusesActivationWithoutUsableAddress();
    void refusesAddressChangeWhileActive();
    void sendsNothingUntilEstablished();
    void deactivateGivesOneDisconnectWithinTheCall();
    void deactivateAbandonsAttemptSilently();
    void replacedAttemptStaysSilent_data();
    void replacedAttemptStaysSilent();
    void orderlyCloseIsDisconnectAfterBufferedBytes_data();
    void orderlyCloseIsDisconnectAfterBufferedBytes();
    void readEventsDrainBufferedBytes();
    void boundedBufferLosesNothing_data();
    void boundedBufferLosesNothing();
    void peerEndComesAfterEveryReceivedByte_data();
    void peerEndComesAfterEveryReceivedByte();
    void sendOnLostConnectionFails_data();
    void sendOnLostConnectionFails();
    void answersLeaveWithinTheReadEvent();
    void sendsKeepTheirOrderWhenTheKernelIsFull();
    void connectionRefusedIsErrorThenReport();
    void failedLookupIsErrorThenReport_data();
    void failedLookupIsErrorThenReport();
    void hostNameTriesEachAddress_data();
    void hostNameTriesEachAddress();
    void abandonedLookupStaysSilent_data();
    void abandonedLookupStaysSilent();
    void resetByPeerIsError_data();
    void resetByPeerIsError();

private:
    QString serverAddress() const {
        return QStringLiteral("127.0.0.1:%1").arg(server_->serverPort());
    }
    QTcpSocket* accept();
    // Connects the socket to the test's server and returns the server's end;
    // nullptr when either side did not come up.
    QTcpSocket* connectToPeer();
    // A loopback port on which nothing listens.
    static quint16 closedPort();
    // The addresses the system gives for localhost; empty when it gives none.
    static QList<QHostAddress> localhostAddresses();

    std::unique_ptr<QTcpServer> server_;
    std::unique_ptr<ClientSocket> socket_;
    std::unique_ptr<EventLog> log_;
};

void ClientSocketTest::init() {
    server_ = std::make_unique<QTcpServer>();
    QVERIFY(server_->listen(QHostAddress::LocalHost, 0));
    socket_ = std::make_unique<ClientSocket>();
    log_ = std::make_unique<EventLog>(*socket_);
}

void ClientSocketTest::cleanup() {
    log_.reset();
    socket_.reset();
    server_.reset();
}

QTcpSocket* ClientSocketTest::accept() {
    if (!server_->hasPendingConnections() && !server_->waitForNewConnection(kWaitMs)) {
        return nullptr;
    }
    return server_->nextPendingConnection();
}

QTcpSocket* ClientSocketTest::connectToPeer() {
    socket_->setAddress(serverAddress());
    socket_->activate();
    return log_->waitFor("connected") ? accept() : nullptr;
}

quint16 ClientSocketTest::closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

QList<QHostAddress> ClientSocketTest::localhostAddresses() {
    return QHostInfo::fromName(QStringLiteral("localhost")).addresses();
}

void ClientSocketTest::parsesTypedAddresses_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");

    QTest::newRow("IPv4") << "192.168.0.1" << true << "192.168.0.1" << 23;
    QTest::newRow("IPv4 with port") << "192.168.0.1:2323" << true << "192.168.0.1" << 2323;
    QTest::newRow("white space around") << " 10.0.0.1:80 " << true << "10.0.0.1" << 80;
    QTest::newRow("host name") << "router.lan" << true << "router.lan" << 23;
    QTest::newRow("host name with port") << "router.lan:8023" << true << "router.lan" << 8023;
    QTest::newRow("bare IPv6") << "::1" << true << "::1" << 23;
    QTest::newRow("bare IPv6, last group") << "fe80::1:2323" << true << "fe80::1:2323" << 23;
    QTest::newRow("bracketed IPv6") << "[::1]" << true << "::1" << 23;
    QTest::newRow("bracketed IPv6 with port") << "[::1]:2323" << true << "::1" << 2323;
    QTest::newRow("highest port") << "10.0.0.1:65535" << true << "10.0.0.1" << 65535;
    QTest::newRow("port 0") << "10.0.0.1:0" << false << "" << 0;
    QTest::newRow("port too high") << "10.0.0.1:65536" << false << "" << 0;
    QTest::newRow("port not a number") << "10.0.0.1:telnet" << false << "" << 0;
    QTest::newRow("signed port") << "10.0.0.1:+23" << false << "" << 0;
    QTest::newRow("empty port") << "10.0.0.1:" << false << "" << 0;
    QTest::newRow("port only") << ":23" << false << "" << 0;
    QTest::newRow("empty brackets") << "[]:23" << false << "" << 0;
    QTest::newRow("unclosed bracket") << "[::1:23" << false << "" << 0;
    QTest::newRow("junk after bracket") << "[::1]23" << false << "" << 0;
    QTest::newRow("stray bracket") << "10.0.0.1]" << false << "" << 0;
    QTest::newRow("empty") << "" << false << "" << 0;
}

void ClientSocketTest::parsesTypedAddresses() {
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    const auto endpoint = SocketEndpoint::parse(typed);
    QCOMPARE(endpoint.has_value(), valid);
    if (valid) {
        QFETCH(QString, host);
        QFETCH(int, port);
        QCOMPARE(endpoint->host, host);
        QCOMPARE(endpoint->port, port);
    }
}

void ClientSocketTest::connectsToTypedAddress_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("listenOn");

    QTest::newRow("IPv4 with port") << "127.0.0.1:%1"
                                    << "127.0.0.1";
    QTest::newRow("upper-case host name") << "LOCALHOST:%1"
                                          << "127.0.0.1";
    QTest::newRow("bracketed IPv6") << "[::1]:%1"
                                    << "::1";
}

void ClientSocketTest::connectsToTypedAddress() {
    QFETCH(QString, pattern);
    QFETCH(QString, listenOn);
    QTcpServer server;
    if (!server.listen(QHostAddress(listenOn), 0)) {
        QSKIP("This machine cannot listen on that loopback address");
    }
    if (pattern.startsWith(QLatin1String("LOCALHOST")) && localhostAddresses().isEmpty()) {
        QSKIP("This machine cannot look up localhost (no /etc/hosts entry)");
    }
    socket_->setAddress(pattern.arg(server.serverPort()));
    socket_->activate();
    QVERIFY(log_->events.isEmpty());
    QVERIFY(log_->waitFor("connected"));
    QVERIFY(server.hasPendingConnections() || server.waitForNewConnection(kWaitMs));
    QCOMPARE(log_->events, QStringList{"connected"});
}

// A link-local address means something only with its interface, typed by
// name: without the interface's index the kernel refuses the connect.
void ClientSocketTest::connectsToScopedLinkLocalAddress() {
    QTcpServer server;
    QString typed;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            QHostAddress address = entry.ip();
            if (typed.isEmpty() && address.isLinkLocal() &&
                address.protocol() == QAbstractSocket::IPv6Protocol) {
                address.setScopeId(interface.name());
                if (server.listen(address, 0)) {
                    typed = QStringLiteral("[%1%%2]:%3")
                                .arg(address.toString().section(u'%', 0, 0), interface.name())
                                .arg(server.serverPort());
                }
            }
        }
    }
    if (typed.isEmpty()) {
        QSKIP("This machine has no IPv6 link-local address to listen on");
    }
    socket_->setAddress(typed);
    socket_->activate();
    QVERIFY2(log_->waitFor("connected"), qPrintable(log_->events.join(", ")));
    QVERIFY(server.hasPendingConnections() || server.waitForNewConnection(kWaitMs));
}

void ClientSocketTest::refusesActivationWithoutUsableAddress_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("report");

    QTest::newRow("empty") << ""
                           << "Cannot connect: no address given";
    QTest::newRow("blank") << "   "
                           << "Cannot connect: no address given";
    QTest::newRow("bad port") << "127.0.0.1:99999"
                              << "Cannot connect: \"127.0.0.1:99999\" is not a valid address";
}

void ClientSocketTest::refusesActivationWithoutUsableAddress() {
    QFETCH(QString, typed);
    QFETCH(QString, report);
    socket_->setAddress(typed);
    try {
        socket_->activate();
        QFAIL("activation accepted");
    } catch (const SocketError& e) {
        QCOMPARE(e.report(), report);
    }
    QVERIFY(!socket_->isActive());
    QVERIFY(!server_->waitForNewConnection(50));
    QVERIFY(log_->events.isEmpty());
}

void ClientSocketTest::refusesAddressChangeWhileActive() {
    socket_->setAddress("LocalHost:1");
    socket_->setAddress(serverAddress()); // inactive: any change is taken
    socket_->activate();
    // Connecting counts as active already.
    QVERIFY_THROWS_EXCEPTION(SocketError, socket_->setAddress("10.0.0.1"));
    QVERIFY(log_->waitFor("connected"));
    try {
        socket_->setAddress("192.168.0.1");
        QFAIL("address change accepted");
    } catch (const SocketError& e) {
        QCOMPARE(e.report(), "Cannot change the address while the socket is active (in use: " +
                                 serverAddress() + ", new: 192.168.0.1)");
    }
    socket_->setAddress(serverAddress()); // the same address is no change
    QCOMPARE(socket_->address(), serverAddress());
    QVERIFY(socket_->isEstablished());
    QCOMPARE(log_->events, QStringList{"connected"});

    socket_->deactivate();
    socket_->setAddress("192.168.0.1");
    QCOMPARE(socket_->address(), "192.168.0.1");
}

void ClientSocketTest::sendsNothingUntilEstablished() {
    QCOMPARE(socket_->sendText("idle"), 0);
    socket_->setAddress(serverAddress());
    socket_->activate();
    QCOMPARE(socket_->sendText("connecting"), 0);
    QVERIFY(log_->waitFor("connected"));
    QCOMPARE(socket_->sendText("first"), 5);
    QCOMPARE(socket_->sendBuf("\xff\xfd\x00", 3), 3);

    QTcpSocket* peer = accept();
    QVERIFY(peer != nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(peer->bytesAvailable(), 8, kWaitMs);
    QCOMPARE(peer->readAll(), QByteArray("first\xff\xfd\x00", 8));
    QCOMPARE(log_->events, QStringList{"connected"});
}

void ClientSocketTest::deactivateGivesOneDisconnectWithinTheCall() {
    // A disconnect handler that closes once more must not get a second event.
    QObject::connect(socket_.get(), &ClientSocket::disconnected, log_.get(),
                     [this] { socket_->close(); });
    QTcpSocket* peer = connectToPeer();
    QVERIFY(peer != nullptr);
    QCOMPARE(socket_->sendText("bye"), 3);

    socket_->deactivate();
    QCOMPARE(log_->events, (QStringList{"connected", "disconnected"}));
    QVERIFY(!socket_->isActive());
    QCOMPARE(socket_->sendText("after"), 0);
    socket_->close();
    socket_->deactivate();

    // The peer gets what was sent before, then the close, and nothing more.
    QTRY_VERIFY_WITH_TIMEOUT(peer->state() == QAbstractSocket::UnconnectedState, kWaitMs);
    QCOMPARE(peer->readAll(), QByteArray("bye"));
    QCOMPARE(log_->events, (QStringList{"connected", "disconnected"}));
}

void ClientSocketTest::deactivateAbandonsAttemptSilently() {
    socket_->setAddress(serverAddress());
    socket_->activate();
    socket_->deactivate();
    QVERIFY(!socket_->isActive());
    // The server saw the attempt come and go; the client reported nothing.
    QTcpSocket* peer = accept();
    QVERIFY(peer != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(peer->state() == QAbstractSocket::UnconnectedState, kWaitMs);
    QCoreApplication::processEvents();
    QVERIFY(log_->events.isEmpty());
}

void ClientSocketTest::replacedAttemptStaysSilent_data() {
    QTest::addColumn<bool>("listening");
    QTest::newRow("accepted") << true;
    QTest::newRow("refused") << false;
}

void ClientSocketTest::replacedAttemptStaysSilent() {
    QFETCH(bool, listening);
    const quint16 port = listening ? server_->serverPort() : closedPort();
    socket_->setAddress(QStringLiteral("127.0.0.1:%1").arg(port));
    socket_->activate();
    socket_->activate(); // a second press before the first attempt is through

    if (listening) {
        QVERIFY(log_->waitFor("connected"));
        // Both attempts reached the server; the abandoned one is closed.
        QTcpSocket* first = accept();
        QTcpSocket* second = accept();
        QVERIFY(first != nullptr && second != nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(first->state() == QAbstractSocket::UnconnectedState, kWaitMs);
        QCOMPARE(second->state(), QAbstractSocket::ConnectedState);
        QCoreApplication::processEvents();
        QCOMPARE(log_->events, QStringList{"connected"});
    } else {
        const QString report =
            QStringLiteral("report: Connection refused (127.0.0.1:%1)").arg(port);
        QVERIFY(log_->waitFor(report));
        // Both refusals come back from the loopback at once.
        QCoreApplication::processEvents();
        QCOMPARE(log_->events, (QStringList{"error", "error handled", report}));
    }
}

void ClientSocketTest::orderlyCloseIsDisconnectAfterBufferedBytes_data() {
    QTest::addColumn<QString>("host");
    // A numeric address is connected at once; a host name once its look-up
    // is through.
    QTest::newRow("numeric address") << "127.0.0.1";
    QTest::newRow("host name") << "localhost";
}

void ClientSocketTest::orderlyCloseIsDisconnectAfterBufferedBytes() {
    QFETCH(QString, host);
    if (host == QLatin1String("localhost") && localhostAddresses().isEmpty()) {
        QSKIP("This machine cannot look up localhost (no /etc/hosts entry)");
    }
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::Any, 0));
    socket_->setAddress(QStringLiteral("%1:%2").arg(host).arg(server.serverPort()));
    socket_->activate();
    QVERIFY(log_->waitFor("connected"));
    QVERIFY(server.hasPendingConnections() || server.waitForNewConnection(kWaitMs));
    QTcpSocket* peer = server.nextPendingConnection();
    QCOMPARE(socket_->sendText("hello"), 5);
    QTRY_COMPARE_WITH_TIMEOUT(peer->bytesAvailable(), 5, kWaitMs);
    QCOMPARE(peer->readAll(), QByteArray("hello"));

    const QByteArray farewell(1500, 'x');
    peer->write(farewell);
    peer->disconnectFromHost();

    QVERIFY(log_->waitFor("disconnected"));
    // Every byte sent before the close is read first; no error at all.
    QCOMPARE(log_->received, farewell);
    QCOMPARE(log_->events.last(), "disconnected");
    QCOMPARE(log_->events.count("disconnected"), 1);
    QVERIFY(!log_->events.contains("error"));
    QVERIFY(log_->reports().isEmpty());
    QVERIFY(!socket_->isActive());
}

void ClientSocketTest::readEventsDrainBufferedBytes() {
    log_->readSize = 1000;
    QTcpSocket* peer = connectToPeer();
    QVERIFY(peer != nullptr);
    QByteArray burst;
    for (int i = 0; i < 5000; ++i) {
        burst.append(char('a' + i % 26));
    }
    // One write: Qt buffers it all and announces it once; the other read
    // events are the layer's.
    peer->write(burst);
    QTRY_COMPARE_WITH_TIMEOUT(log_->received.size(), burst.size(), kWaitMs);
    QCOMPARE(log_->received, burst);
    QVERIFY(!log_->events.contains("read 0"));
}

void ClientSocketTest::boundedBufferLosesNothing_data() {
    QTest::addColumn<qint64>("readSize");
    QTest::addColumn<int>("volume");

    // Reads that leave a rest in the buffer, reads that empty it exactly,
    // and reads larger than the whole buffer.
    QTest::newRow("console-sized reads") << ClientSocket::kMaxRead << (3 << 20);
    QTest::newRow("reads dividing the buffer") << qint64(1024) << (3 << 20);
    QTest::newRow("reads of the whole buffer") << ClientSocket::kReadBufferSize << (3 << 20);
    QTest::newRow("tiny reads") << qint64(7) << (1 << 17);
}

void ClientSocketTest::boundedBufferLosesNothing() {
    QFETCH(qint64, readSize);
    QFETCH(int, volume);
    log_->readSize = readSize;
    QTcpSocket* peer = connectToPeer();
    QVERIFY(peer != nullptr);
    // Far more than the read buffer and the kernel's buffers hold, written
    // at once and closed after: Qt stops reading while its buffer is full,
    // and must read on, and see the close, only after every byte.
    const QByteArray sent = numberedText(volume);
    peer->write(sent);
    peer->disconnectFromHost();

    // qWaitFor sleeps between turns of the loop; thousands of read events
    // need a loop that runs on.
    QEventLoop loop;
    QObject::connect(socket_.get(), &ClientSocket::disconnected, &loop, &QEventLoop::quit);
    QTimer::singleShot(6 * kWaitMs, &loop, &QEventLoop::quit);
    loop.exec();
    QCOMPARE(log_->received.size(), sent.size());
    QVERIFY(log_->received == sent);
    QCOMPARE(log_->events.last(), "disconnected");
    QVERIFY(!log_->events.contains("read 0"));
    QVERIFY(!log_->events.contains("error"));
}

void ClientSocketTest::peerEndComesAfterEveryReceivedByte_data() {
    QTest::addColumn<bool>("reset");
    QTest::addColumn<int>("volume");
    QTest::addColumn<bool>("stalled");
    // 64 KiB fill the read buffer, so the end waits in the kernel behind
    // bytes the layer has not read yet.
    constexpr int full = ClientSocket::kReadBufferSize;
    QTest::newRow("reset after 64 KiB") << true << full << false;
    QTest::newRow("reset after 64 KiB, handler stalled") << true << full << true;
    QTest::newRow("close after 64 KiB, handler stalled") << false << full << true;
    QTest::newRow("reset after a line, handler stalled") << true << 80 << true;
    QTest::newRow("close after a line, handler stalled") << false << 80 << true;
}

// The peer's close or reset is told only once every byte received before it
// has been taken, also by a read handler that took nothing for a while.
void ClientSocketTest::peerEndComesAfterEveryReceivedByte() {
    QFETCH(bool, reset);
    QFETCH(int, volume);
    QFETCH(bool, stalled);
    QTcpSocket* peer = connectToPeer();
    QVERIFY(peer != nullptr);
    const QByteArray sent = numberedText(volume).first(volume);
    if (stalled) {
        log_->readSize = 0;
    }
    QVERIFY2(sendThenEnd(*peer, sent, reset), "the loopback did not take the bytes at once");

    const QString end = reset ? "error" : "disconnected";
    if (stalled) {
        // Asked again and again meanwhile; the end waits for the bytes.
        QTest::qWait(100);
        QVERIFY(log_->events.count("read 0") >= 2);
        QVERIFY(!log_->events.contains(end));
        log_->readSize = ClientSocket::kMaxRead;
    }
    QVERIFY(log_->waitFor(end));
    QCOMPARE(log_->received.size(), sent.size());
    QVERIFY(log_->received == sent);
    const QString report = QStringLiteral("report: Connection reset by peer (127.0.0.1:%1)")
                               .arg(server_->serverPort());
    const QStringList ending =
        reset ? QStringList{"error", "disconnected", "error handled", report} : QStringList{end};
    QCOMPARE(log_->events.mid(log_->events.indexOf(end)), ending);
    QVERIFY(!socket_->isActive());
}

void ClientSocketTest::sendOnLostConnectionFails_data() {
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QString>("reason");
    QTest::newRow("reset by the peer") << true << "Connection reset by peer";
    QTest::newRow("closed by the peer") << false << "The remote host closed the connection";
}

void ClientSocketTest::sendOnLostConnectionFails() {
    QFETCH(bool, reset);
    QFETCH(QString, reason);
    QTcpSocket* peer = connectToPeer();
    QVERIFY(peer != nullptr);
    if (reset) {
        QVERIFY(resetByPeer(*peer));
    } else {
        peer->disconnectFromHost();
    }
    // The kernel has the news; Qt has not looked yet, as when the session
    // sends from a read event that came before it.
    QTest::qSleep(50);
    QVERIFY(socket_->isEstablished());
    try {
        socket_->sendText("connect 1\r");
        QFAIL("the send succeeded");
    } catch (const SocketError& e) {
        QCOMPARE(e.report(), QStringLiteral("Send failed: %1 (%2:%3)")
                                 .arg(reason, QStringLiteral("127.0.0.1"))
                                 .arg(server_->serverPort()));
    }
    // The error event came first, with the same report, and ended the
    // connection; the read side's late news of the loss never reaches the
    // handlers.
    const QStringList events = {"connected", "error", "disconnected", "error handled",
                                "report: " + QStringLiteral("Send failed: %1 (%2:%3)")
                                                 .arg(reason, QStringLiteral("127.0.0.1"))
                                                 .arg(server_->serverPort())};
    QCOMPARE(log_->events, events);
    QCoreApplication::processEvents();
    QTest::qWait(20);
    QCOMPARE(log_->events, events);
    QVERIFY(!socket_->isActive());
}

// What a read handler sends is on its way at once, without waiting for
// another pass through the event loop.
void ClientSocketTest::answersLeaveWithinTheReadEvent() {
    QTcpSocket* peer = connectToPeer();
    QVERIFY(peer != nullptr);
    QEventLoop loop;
    QObject::connect(socket_.get(), &ClientSocket::readyRead, &loop, [&] {
        socket_->sendText("answer");
        loop.quit();
    });
    peer->write("question");
    QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
    loop.exec();
    QVERIFY(log_->events.contains("read 8"));
    // Only the peer's socket waits now; the client's loop does not run.
    QVERIFY(peer->waitForReadyRead(kWaitMs));
    QCOMPARE(peer->readAll(), QByteArray("answer"));
}

// Far more than the kernel takes at once, from a read handler and from
// outside one: what it cannot take waits, and later sends queue behind it.
void ClientSocketTest::sendsKeepTheirOrderWhenTheKernelIsFull() {
    QTcpSocket* peer = connectToPeer();
    QVERIFY(peer != nullptr);
    const QByteArray bulk = numberedText(8 << 20);
    bool answered = false;
    QObject::connect(socket_.get(), &ClientSocket::readyRead, log_.get(), [&] {
        if (!answered) {
            answered = true;
            QCOMPARE(socket_->sendText(bulk), bulk.size());
            QCOMPARE(socket_->sendText("|read event end"), 15);
        }
    });
    peer->write("go");
    QVERIFY(QTest::qWaitFor([&] { return answered; }, kWaitMs));
    // The peer takes some, so the kernel has room again while the rest of
    // the read handler's answer still waits for the client's next turn.
    QByteArray arrived;
    while (arrived.size() < (1 << 20) && peer->waitForReadyRead(kWaitMs)) {
        arrived += peer->readAll();
    }
    QCOMPARE(socket_->sendText("|click"), 6);

    const QByteArray expected = bulk + "|read event end|click";
    QVERIFY(QTest::qWaitFor(
        [&] {
            arrived += peer->readAll();
            return arrived.size() >= expected.size();
        },
        6 * kWaitMs));
    QVERIFY(arrived == expected);
    QVERIFY(!log_->events.contains("error"));
}

void ClientSocketTest::connectionRefusedIsErrorThenReport() {
    const quint16 port = closedPort();
    socket_->setAddress(QStringLiteral("127.0.0.1:%1").arg(port));
    socket_->activate();
    QVERIFY(log_->events.isEmpty()); // activation itself never reports
    QVERIFY(log_->waitFor(QStringLiteral("report: Connection refused (127.0.0.1:%1)").arg(port)));
    QCOMPARE(log_->events.first(), "error");
    QVERIFY(!log_->events.contains("disconnected"));
    QVERIFY(!socket_->isActive());
}

namespace {

// Stand-ins for getaddrinfo that fail as a name server can.
int unknownName(const char*, const char*, const addrinfo*, addrinfo**) {
    return EAI_NONAME;
}
int nameServerUnreachable(const char*, const char*, const addrinfo*, addrinfo**) {
    return EAI_AGAIN;
}

} // namespace

void ClientSocketTest::failedLookupIsErrorThenReport_data() {
    QTest::addColumn<NameResolver>("resolver");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unknown name") << &unknownName << "Name or service not known";
    QTest::newRow("temporary failure")
        << &nameServerUnreachable << "Temporary failure in name resolution";
}

void ClientSocketTest::failedLookupIsErrorThenReport() {
    QFETCH(NameResolver, resolver);
    QFETCH(QString, reason);
    socket_->setNameResolver(resolver);
    socket_->setAddress("no-such-router.invalid");
    socket_->activate();
    QVERIFY(QTest::qWaitFor([this] { return !log_->reports().isEmpty(); }, 3 * kWaitMs));
    QCOMPARE(log_->events, (QStringList{"error", "error handled",
                                        "report: " + reason + " (no-such-router.invalid:23)"}));
}

// A host name with several addresses: each is tried in turn and the first
// that accepts carries the session; when none does, the last one's failure
// is the report. Runs where localhost is both ::1 and 127.0.0.1 (ctest runs
// it so once more, in a namespace with its own hosts file).
void ClientSocketTest::hostNameTriesEachAddress_data() {
    QTest::addColumn<QString>("listenOn");
    QTest::newRow("only ::1 listens") << "::1";
    QTest::newRow("only 127.0.0.1 listens") << "127.0.0.1";
    QTest::newRow("none listens") << "";
}

void ClientSocketTest::hostNameTriesEachAddress() {
    QFETCH(QString, listenOn);
    const QList<QHostAddress> addresses = localhostAddresses();
    if (!addresses.contains(QHostAddress::LocalHostIPv6) ||
        !addresses.contains(QHostAddress::LocalHost)) {
        QSKIP("localhost is not both ::1 and 127.0.0.1 here");
    }
    QTcpServer server;
    if (!listenOn.isEmpty() && !server.listen(QHostAddress(listenOn), 0)) {
        QSKIP("This machine cannot listen on that loopback address");
    }
    const quint16 port = listenOn.isEmpty() ? closedPort() : server.serverPort();
    socket_->setAddress(QStringLiteral("localhost:%1").arg(port));
    socket_->activate();

    if (listenOn.isEmpty()) {
        const QString report =
            QStringLiteral("report: Connection refused (localhost:%1)").arg(port);
        QVERIFY(log_->waitFor(report));
        QCOMPARE(log_->events, (QStringList{"error", "error handled", report}));
        return;
    }
    QVERIFY(log_->waitFor("connected"));
    QVERIFY(server.hasPendingConnections() || server.waitForNewConnection(kWaitMs));
    QTcpSocket* peer = server.nextPendingConnection();
    QCOMPARE(socket_->sendText("hello"), 5);
    QTRY_COMPARE_WITH_TIMEOUT(peer->bytesAvailable(), 5, kWaitMs);
    peer->write("welcome");
    QVERIFY(log_->waitFor("read 7"));
    QCOMPARE(log_->received, QByteArray("welcome"));
    QCOMPARE(log_->events, (QStringList{"connected", "read 7"}));
}

// A look-up still under way when its attempt ends: its answer, however late,
// reaches no handler and makes no connection.
void ClientSocketTest::abandonedLookupStaysSilent_data() {
    QTest::addColumn<QString>("ending");
    QTest::newRow("deactivated") << "deactivate";
    QTest::newRow("replaced by a fresh attempt") << "activate";
    QTest::newRow("socket destroyed") << "destroy";
}

void ClientSocketTest::abandonedLookupStaysSilent() {
    QFETCH(QString, ending);
    if (localhostAddresses().isEmpty()) {
        QSKIP("This machine cannot look up localhost (no /etc/hosts entry)");
    }
    socket_->setAddress(QStringLiteral("localhost:%1").arg(server_->serverPort()));
    socket_->activate();
    if (ending == QLatin1String("deactivate")) {
        socket_->deactivate();
        QVERIFY(!socket_->isActive());
    } else if (ending == QLatin1String("activate")) {
        socket_->activate();
    } else {
        socket_.reset();
    }
    // Long enough for a look-up in the hosts file and a loopback connect.
    QTest::qWait(300);
    if (ending == QLatin1String("activate")) {
        // Only the fresh attempt connects, once.
        QCOMPARE(log_->events, QStringList{"connected"});
        QVERIFY(accept() != nullptr);
    } else {
        QVERIFY(log_->events.isEmpty());
    }
    QVERIFY(!server_->hasPendingConnections());
}

void ClientSocketTest::resetByPeerIsError_data() {
    QTest::addColumn<bool>("deactivateOnError");
    QTest::newRow("error handler deactivates") << true;
    QTest::newRow("error handler leaves it") << false;
}

void ClientSocketTest::resetByPeerIsError() {
    QFETCH(bool, deactivateOnError);
    log_->deactivateOnError = deactivateOnError;
    QTcpSocket* peer = connectToPeer();
    QVERIFY(peer != nullptr);
    QVERIFY(resetByPeer(*peer));

    const QString report = QStringLiteral("report: Connection reset by peer (%1:%2)")
                               .arg("127.0.0.1")
                               .arg(server_->serverPort());
    QVERIFY(log_->waitFor(report));
    const QStringList expected =
        deactivateOnError
            ? QStringList{"connected", "error", "disconnected", "error handled", report}
            : QStringList{"connected", "error", report, "disconnected"};
    QCOMPARE(log_->events, expected);
    QVERIFY(!socket_->isActive());
}

QTEST_GUILESS_MAIN(ClientSocketTest)
#include "client_socket_test.moc"
