/*
 * Queues console output as segments and writes it to a TCP socket from the event loop. A
 * single-shot timer calls pump(), which writes part of the first segment; the timer then brings
 * the next piece, or bytesWritten does for a flood. segmentDone() moves on to the next segment and
 * carries out a requested close once the queue is empty. Whole delivery skips the queue as long as
 * nothing waits in it.
 */
#include "output_pacer.h"

#include <QTcpSocket>

#include <algorithm>
#include <utility>

namespace kolvane {

const QByteArray OutputPacer::kFloodLine =
    "flood 0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz\r\n";

namespace {

// Whole filler lines written by one call.
const QByteArray& floodBlock() {
    // Made of whole lines: 256 lines of 72 bytes are 18432 bytes.
    static const QByteArray block = OutputPacer::kFloodLine.repeated(256);
    return block;
}

} // namespace

OutputPacer::OutputPacer(QTcpSocket& socket, Delivery delivery, quint32 seed)
    : socket_(socket), delivery_(delivery), cutter_(delivery, seed) {
    pieceTimer_.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; a trickle promises its pace.
    pieceTimer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pieceTimer_, &QTimer::timeout, this, &OutputPacer::pump);
    // A flood goes on as the peer takes what was written.
    QObject::connect(&socket_, &QTcpSocket::bytesWritten, this, [this] {
        // Text and trickle are paced by the timer alone, so their own bytesWritten must not bring
        // the next piece early. An active timer means that a pump() is already due.
        if (!queue_.isEmpty() && queue_.first().kind == Segment::Kind::Flood &&
            !pieceTimer_.isActive())
            pump();
    });
}

void OutputPacer::send(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return;
    // With something queued, a direct write would overtake it, so even whole delivery then has to
    // wait its turn.
    if (delivery_ == Delivery::Whole && queue_.isEmpty()) {
        socket_.write(bytes);
        return;
    }
    // The segment being extended is still in the queue, so its next piece is already scheduled and
    // the timer needs no start here.
    if (!queue_.isEmpty() && queue_.last().kind == Segment::Kind::Text) {
        queue_.last().bytes += bytes;
        return;
    }
    enqueue({Segment::Kind::Text, bytes});
}

void OutputPacer::flood(qint64 bytes) {
    // Rounds up to whole lines of 72 bytes: 100 bytes give (100 + 71) / 72 = 2 lines, that is 144
    // bytes.
    const qint64 lines = (bytes + kFloodLine.size() - 1) / kFloodLine.size();
    enqueue({Segment::Kind::Flood, {}, lines * kFloodLine.size()});
}

void OutputPacer::trickle(const QByteArray& bytes, int intervalMs) {
    if (!bytes.isEmpty())
        enqueue({Segment::Kind::Trickle, bytes, 0, intervalMs});
}

void OutputPacer::sendAllNow() {
    pieceTimer_.stop();
    // The queue is emptied before anything is written, so a bytesWritten raised by the flush finds
    // no flood to pump.
    for (Segment& segment : std::exchange(queue_, {})) {
        socket_.write(segment.bytes);
        // remaining is a multiple of the line size and ends at exactly 0; for text and trickle it
        // is 0 from the start.
        for (; segment.remaining > 0; segment.remaining -= kFloodLine.size())
            socket_.write(kFloodLine);
    }
    socket_.flush();
}

void OutputPacer::closeWhenSent() {
    closeRequested_ = true;
    // Otherwise segmentDone() closes after the last segment. disconnectFromHost() itself waits
    // until the socket's buffered bytes are written.
    if (queue_.isEmpty())
        socket_.disconnectFromHost();
}

void OutputPacer::discardWaiting() {
    pieceTimer_.stop();
    queue_.clear();
}

void OutputPacer::enqueue(Segment segment) {
    queue_.append(std::move(segment));
    // Only the first segment needs a start; those behind it are started by segmentDone().
    if (queue_.size() == 1 && !pieceTimer_.isActive())
        pieceTimer_.start(0);
}

// Writes the next piece of the first segment and comes back when the next
// piece is due.
void OutputPacer::pump() {
    if (queue_.isEmpty())
        return;
    Segment& segment = queue_.first();
    switch (segment.kind) {
    case Segment::Kind::Text:
        writeText(segment);
        return;
    case Segment::Kind::Flood:
        writeFlood(segment);
        return;
    case Segment::Kind::Trickle:
        writeTrickle(segment);
        return;
    }
}

void OutputPacer::writeText(Segment& segment) {
    // Whole delivery comes through here too, for text that was queued behind other output.
    const qsizetype length = cutter_.nextPiece(segment.bytes.size());
    writeNow(segment.bytes.left(length));
    segment.bytes.remove(0, length);
    if (segment.bytes.isEmpty())
        segmentDone();
    else
        pieceTimer_.start(0);
}

// Writes while little waits in the socket; bytesWritten brings it back.
void OutputPacer::writeFlood(Segment& segment) {
    // The window is tested before each block, so the last block written may reach beyond it.
    while (segment.remaining > 0 && socket_.bytesToWrite() < kFloodWindow) {
        const qint64 length = std::min<qint64>(segment.remaining, floodBlock().size());
        socket_.write(floodBlock().constData(), length);
        segment.remaining -= length;
    }
    if (segment.remaining == 0)
        segmentDone();
}

void OutputPacer::writeTrickle(Segment& segment) {
    writeNow(segment.bytes.left(1));
    segment.bytes.remove(0, 1);
    const int interval = segment.intervalMs;
    if (segment.bytes.isEmpty())
        segmentDone();
    else
        pieceTimer_.start(interval);
}

void OutputPacer::segmentDone() {
    // Destroys the segment that the write functions hold by reference, so they must not touch it
    // after this call.
    queue_.removeFirst();
    if (!queue_.isEmpty())
        pieceTimer_.start(0);
    else if (closeRequested_)
        socket_.disconnectFromHost();
}

void OutputPacer::writeNow(const QByteArray& bytes) {
    socket_.write(bytes);
    socket_.flush();
}

} // namespace kolvane
