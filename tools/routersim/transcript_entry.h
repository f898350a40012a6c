#pragma once

#include <QByteArray>

namespace kolvane {

// One entry of the simulator's transcript.
struct TranscriptEntry {
    enum class Kind {
        // A connection was accepted; detail is its number, counting from 1.
        Connection,
        // One telnet command received; bytes are the whole command from IAC on.
        Telnet,
        // A line typed before "\r" (bytes, without the "\r"); detail is the
        // mode it was typed in: "user-password", "user", "admin-password",
        // "admin".
        Line,
        // Bytes of a line that no "\r" ended before the connection did;
        // detail is the mode, as for Line.
        Partial,
        // Bytes typed while the pager waited that the console never got to
        // read, because the connection ended first.
        TypeAhead,
        // The space that turned a page.
        PagerKey,
        // A key typed while the quit question waited.
        QuestionKey,
        // A line feed or NUL right after a "\r", which ends no further line.
        Ignored,
        // Whether the client answered one of the opening telnet requests as
        // expected; bytes are the expected answer, detail is "answered",
        // "different" or "missing".
        Negotiation,
        // The connection ended; detail is why: "quit", "peer-closed",
        // "closed-mid-listing" or "reset".
        End,
    };

    Kind kind = Kind::Line;
    QByteArray bytes;
    QByteArray detail;

    bool operator==(const TranscriptEntry&) const = default;
};

} // namespace kolvane
