#pragma once

#include "delivery_cutter.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>

class QTcpSocket;

namespace kolvane {

// Writes the console's output to the connection in the chosen delivery.
// Byte and random delivery write one piece per turn of the event loop and
// flush it, so that the pieces leave as separate segments and a reader on
// the other end sees the cuts.
//
// Besides text, the output can hold a flood (filler lines written as fast
// as the peer takes them) and a trickle (bytes one at a time, a pause after
// each). What is sent after either goes out once it is over.
class OutputPacer : public QObject {
    Q_OBJECT

public:
    // One filler line of a flood: no prompt, pager or keyword a client
    // reacts to.
    static const QByteArray kFloodLine;
    // Bytes a flood keeps waiting in the socket at most.
    static constexpr qint64 kFloodWindow = 64 * 1024;

    OutputPacer(QTcpSocket& socket, Delivery delivery, quint32 seed);

    void send(const QByteArray& bytes);
    // At least `bytes` bytes of whole filler lines, at the peer's pace.
    void flood(qint64 bytes);
    // The bytes one per write, with intervalMs between writes.
    void trickle(const QByteArray& bytes, int intervalMs);
    // Writes all waiting output at once, whatever the delivery, and flushes
    // it to the kernel.
    void sendAllNow();
    // Closes the connection in order once everything sent so far is written.
    void closeWhenSent();
    // Drops what is still waiting; the connection is going away.
    void discardWaiting();

private:
    struct Segment {
        enum class Kind { Text, Flood, Trickle };
        Kind kind = Kind::Text;
        QByteArray bytes;
        // Flood: filler bytes still to write.
        qint64 remaining = 0;
        int intervalMs = 0;
    };

    void enqueue(Segment segment);
    void pump();
    void writeText(Segment& segment);
    void writeFlood(Segment& segment);
    void writeTrickle(Segment& segment);
    void segmentDone();
    void writeNow(const QByteArray& bytes);

    QTcpSocket& socket_;
    Delivery delivery_;
    DeliveryCutter cutter_;
    QList<Segment> queue_;
    QTimer pieceTimer_;
    bool closeRequested_ = false;
};

} // namespace kolvane
