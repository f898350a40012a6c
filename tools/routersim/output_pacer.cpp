#include "output_pacer.h"

#include <QTcpSocket>

namespace kolvane {

OutputPacer::OutputPacer(QTcpSocket& socket, Delivery delivery, quint32 seed)
    : socket_(socket), delivery_(delivery), cutter_(delivery, seed) {
    pieceTimer_.setSingleShot(true);
    pieceTimer_.setInterval(0);
    QObject::connect(&pieceTimer_, &QTimer::timeout, this, &OutputPacer::writeNextPiece);
}

void OutputPacer::send(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return;
    if (delivery_ == Delivery::Whole) {
        socket_.write(bytes);
        return;
    }
    waiting_ += bytes;
    if (!pieceTimer_.isActive())
        pieceTimer_.start();
}

void OutputPacer::closeWhenSent() {
    closeRequested_ = true;
    if (waiting_.isEmpty())
        socket_.disconnectFromHost();
}

void OutputPacer::discardWaiting() {
    pieceTimer_.stop();
    waiting_.clear();
}

void OutputPacer::writeNextPiece() {
    if (waiting_.isEmpty())
        return;
    const qsizetype length = cutter_.nextPiece(waiting_.size());
    socket_.write(waiting_.left(length));
    socket_.flush();
    waiting_.remove(0, length);
    if (!waiting_.isEmpty())
        pieceTimer_.start();
    else if (closeRequested_)
        socket_.disconnectFromHost();
}

} // namespace kolvane
