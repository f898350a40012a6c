#pragma once

#include "delivery_cutter.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QTcpSocket;

namespace kolvane {

// Writes the console's output to the connection in the chosen delivery.
// Byte and random delivery write one piece per turn of the event loop and
// flush it, so that the pieces leave as separate segments and a reader on
// the other end sees the cuts.
class OutputPacer : public QObject {
    Q_OBJECT

public:
    OutputPacer(QTcpSocket& socket, Delivery delivery, quint32 seed);

    void send(const QByteArray& bytes);
    // Closes the connection in order once everything sent so far is written.
    void closeWhenSent();
    // Drops what is still waiting; the connection is going away.
    void discardWaiting();

private:
    void writeNextPiece();

    QTcpSocket& socket_;
    Delivery delivery_;
    DeliveryCutter cutter_;
    QByteArray waiting_;
    QTimer pieceTimer_;
    bool closeRequested_ = false;
};

} // namespace kolvane
