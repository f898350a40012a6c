/*
 * Accepts TCP connections and runs one ConsoleSession at a time on them. start() loads what the
 * sessions share, the listing and the transcript, before it listens. takeNextConnection() runs on
 * newConnection and again after each session, so connections that arrived meanwhile are served in
 * turn. The fault is settled per connection, just before its session is created.
 */
#include "router_simulator.h"

#include "console_session.h"
#include "listing_file.h"

#include <QTcpSocket>

namespace kolvane {

RouterSimulator::RouterSimulator(SimulatorOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)) {
    QObject::connect(&server_, &QTcpServer::newConnection, this,
                     &RouterSimulator::takeNextConnection);
}

RouterSimulator::~RouterSimulator() {
    // The session must go while the transcript it writes to still exists.
    delete session_;
}

bool RouterSimulator::start() {
    auto listing = readListingFile(options_.listingFile, &error_);
    if (!listing)
        return false;
    listing_ = std::move(*listing);
    if (!options_.transcriptFile.isEmpty() &&
        !transcript_.writeTo(options_.transcriptFile, &error_))
        return false;
    if (!listen(options_.port))
        return false;
    // Has to be read before close(), since a server that is not listening reports port 0.
    port_ = server_.serverPort();
    if (options_.fault == Fault::Refuse)
        server_.close();
    return true;
}

bool RouterSimulator::setFault(Fault fault) {
    options_.fault = fault;
    faultedConnections_ = 0;
    if (fault == Fault::Refuse) {
        server_.close();
        return true;
    }
    // Uses port_ and not options_.port: with 0 in the options, listening again would pick a
    // different port.
    return server_.isListening() || listen(port_);
}

bool RouterSimulator::listen(quint16 port) {
    if (server_.listen(options_.listenAddress, port))
        return true;
    error_ = QStringLiteral("cannot listen on %1 port %2: %3")
                 .arg(options_.listenAddress.toString())
                 .arg(port)
                 .arg(server_.errorString());
    return false;
}

void RouterSimulator::takeNextConnection() {
    // The connection stays pending in server_ until endSession() fetches it.
    if (session_)
        return;
    QTcpSocket* socket = server_.nextPendingConnection();
    if (!socket)
        return;
    ++connections_;
    const SessionSetup setup{connections_, faultForNextConnection()};
    session_ = new ConsoleSession(socket, options_, listing_, setup, transcript_, this);
    QObject::connect(session_, &ConsoleSession::finished, this, &RouterSimulator::endSession);
    session_->start();
    emit sessionStarted();
}

void RouterSimulator::endSession() {
    lastCheck_ = session_->negotiationCheck();
    // The session is still on the stack: it emitted the signal we are in.
    session_->deleteLater();
    // Must be cleared before takeNextConnection(), which returns at once while session_ is set.
    session_ = nullptr;
    emit sessionClosed();
    takeNextConnection();
}

Fault RouterSimulator::faultForNextConnection() {
    if (options_.fault == Fault::None || options_.fault == Fault::Refuse)
        return Fault::None;
    // With faultConnections = 2, the first two connections since the last setFault() get the fault
    // and the third gets None.
    if (options_.faultConnections > 0 && faultedConnections_ >= options_.faultConnections)
        return Fault::None;
    ++faultedConnections_;
    return options_.fault;
}

} // namespace kolvane
