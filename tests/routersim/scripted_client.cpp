#include "scripted_client.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QSignalSpy>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int waitLimitMs = 10000;
constexpr char IAC = char(255), SB = char(250), SE = char(240);

} // namespace

QByteArray ScriptedClient::kolvaneAnswer(const QByteArray& command) {
    if (command[1] == SB) {
        if (command[2] == 24)
            return QByteArray("\xff\xfa\x18\x00UNKNOWN\xff\xf0", 13);
        if (command[2] == 32)
            return QByteArray("\xff\xfa\x20\x00"
                              "9600,9600\xff\xf0",
                              15);
        return {};
    }
    if (command.size() != 3)
        return {};
    const auto verb = static_cast<unsigned char>(command[1]);
    const char option = command[2];
    if (option == 35 || option == 36 || option == 39)
        return QByteArray("\xff\xfc", 2) + option;
    // WILL -> DO, WONT -> DONT, DO -> WILL, DONT -> WONT.
    const char answer = char(verb == 251 ? 253 : verb == 252 ? 254 : verb == 253 ? 251 : 252);
    return QByteArray(1, IAC) + answer + option;
}

ScriptedClient::ScriptedClient(Answerer answerer) : answerer_(std::move(answerer)) {
    QObject::connect(&socket_, &QTcpSocket::readyRead, this, &ScriptedClient::readAvailable);
    QObject::connect(&socket_, &QTcpSocket::errorOccurred, this,
                     [this](QAbstractSocket::SocketError error) { lastError_ = error; });
    QObject::connect(&socket_, &QTcpSocket::stateChanged, this, &ScriptedClient::changed);
}

ScriptedClient::~ScriptedClient() {
    if (descriptorCopy_ >= 0)
        ::close(descriptorCopy_);
}

bool ScriptedClient::connectTo(quint16 port) {
    socket_.connectToHost(QHostAddress::LocalHost, port);
    const bool settled = waitUntil([this] {
        return socket_.state() == QAbstractSocket::ConnectedState ||
               socket_.state() == QAbstractSocket::UnconnectedState;
    });
    if (!settled || socket_.state() != QAbstractSocket::ConnectedState)
        return false;
    descriptorCopy_ = ::dup(int(socket_.socketDescriptor()));
    return true;
}

int ScriptedClient::tcpState() const {
    tcp_info info{};
    socklen_t length = sizeof info;
    if (::getsockopt(descriptorCopy_, IPPROTO_TCP, TCP_INFO, &info, &length) != 0)
        return -1;
    return info.tcpi_state;
}

void ScriptedClient::type(const QByteArray& bytes) {
    socket_.write(bytes);
}

bool ScriptedClient::waitFor(const QByteArray& text) {
    const bool found = waitUntil([&] { return consoleText_.indexOf(text, searchFrom_) >= 0; });
    if (found)
        searchFrom_ = consoleText_.indexOf(text, searchFrom_) + text.size();
    return found;
}

bool ScriptedClient::waitForDisconnected() {
    return waitUntil([this] { return socket_.state() == QAbstractSocket::UnconnectedState; });
}

bool ScriptedClient::close() {
    socket_.disconnectFromHost();
    if (!waitForDisconnected())
        return false;
    // Only the last descriptor's close sends the FIN.
    ::close(descriptorCopy_);
    descriptorCopy_ = -1;
    return true;
}

void ScriptedClient::reset() {
    socket_.flush();
    // Lingering for no time makes the last close send RST instead of FIN.
    const linger abortive{1, 0};
    ::setsockopt(descriptorCopy_, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
    socket_.abort();
    ::close(descriptorCopy_);
    descriptorCopy_ = -1;
}

bool ScriptedClient::waitUntil(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(waitLimitMs);
    QSignalSpy progress(this, &ScriptedClient::changed);
    while (!done()) {
        if (!progress.wait(int(deadline.remainingTime())))
            return false;
    }
    return true;
}

void ScriptedClient::readAvailable() {
    const QByteArray bytes = socket_.readAll();
    received_ += bytes;
    for (const char byte : bytes)
        take(byte);
    if (state_ != State::Text)
        ++readsEndingInsideCommand_;
    else if (secondByte_)
        ++readsEndingInsideCharacter_;
    emit changed();
}

void ScriptedClient::take(char byte) {
    switch (state_) {
    case State::Text:
        if (byte == IAC) {
            command_ = QByteArray(1, byte);
            state_ = State::Iac;
        } else {
            textByte(byte);
        }
        return;
    case State::Iac:
        if (byte == IAC) {
            state_ = State::Text;
            textByte(byte);
            return;
        }
        command_ += byte;
        if (static_cast<unsigned char>(byte) >= 251)
            state_ = State::Verb;
        else if (byte == SB)
            state_ = State::Subnegotiation;
        else
            completeCommand();
        return;
    case State::Verb:
        command_ += byte;
        completeCommand();
        return;
    case State::Subnegotiation:
        command_ += byte;
        if (byte == IAC)
            state_ = State::SubnegotiationIac;
        return;
    case State::SubnegotiationIac:
        command_ += byte;
        if (byte == SE)
            completeCommand();
        else
            state_ = State::Subnegotiation;
        return;
    }
}

void ScriptedClient::textByte(char byte) {
    consoleText_ += byte;
    if (secondByte_)
        secondByte_ = false;
    else if (static_cast<unsigned char>(byte) >= 0x80)
        secondByte_ = true;
}

void ScriptedClient::completeCommand() {
    state_ = State::Text;
    const QByteArray answer = answerer_(command_);
    if (!answer.isEmpty())
        socket_.write(answer);
}
