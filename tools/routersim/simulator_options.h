#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>

namespace kolvane {

enum class QuitStyle {
    // "quit" in administrator mode asks whether to save, and takes one key.
    YesNoQuestion,
    // "quit" in administrator mode goes straight back to the user prompt.
    Prompt,
};

enum class Delivery {
    // Each answer of the console in one write.
    Whole,
    // One byte per write.
    Byte,
    // The output stream cut into pieces of 1 to 12 bytes, chosen by a seeded
    // generator; cuts fall inside telnet commands and two-byte characters.
    Random,
};

enum class Fault {
    None,
    // Nothing listens on the port: connections are refused.
    Refuse,
    // The connection is closed in order after part of the listing.
    CloseMidListing,
    // The connection is reset (RST) after part of the listing.
    ResetMidListing,
    // The connection is reset at the first byte of the second non-empty
    // administrator command line (after a listing: the first command after it).
    ResetWhileTyping,
    // The connection is reset right after the administrator prompt that
    // answers the first empty administrator line: the client has just seen
    // the prompt at which it types its commands or "show config".
    ResetBeforeCommands,
    // floodBytes of filler lines at full speed before the login prompt.
    FloodBeforeLogin,
    // floodBytes of filler lines at full speed before the listing.
    FloodInListing,
    // After the listing's closing "# ", trickleBytes dots, one per write,
    // trickleIntervalMs apart; the answers due meanwhile follow them.
    TrickleAfterListing,
    // Each listing line goes out after IAC and a byte that is no telnet
    // command ('x').
    StrayIac,
    // The listing follows IAC SB 5 and 64 KiB of filler that no IAC SE ends.
    EndlessSubnegotiation,
};

struct SimulatorOptions {
    QHostAddress listenAddress{QHostAddress::LocalHost};
    // 0 picks a free port; RouterSimulator::port() tells which.
    quint16 port = 2323;
    // Compared byte for byte with what the client types before "\r".
    QByteArray userPassword;
    QByteArray adminPassword;
    // Lines end in LF or CR LF in the file; each is sent ending in "\r\n".
    QString listingFile;
    // Listing lines per page; 0 prints the listing without pausing.
    int pageLines = 24;
    QByteArray pagerPrompt = "Press SPACE to continue --";
    QuitStyle quitStyle = QuitStyle::YesNoQuestion;
    Delivery delivery = Delivery::Whole;
    // Connection n cuts its output with the generator seeded seed + n - 1.
    quint32 seed = 1;
    Fault fault = Fault::None;
    // How many connections the fault hits, from the start; 0 means all.
    // Refuse ignores it: the port stays closed until the fault is changed.
    int faultConnections = 0;
    // Listing lines printed before CloseMidListing closes or ResetMidListing
    // resets; -1 means half the
    // listing (at least one line).
    int closeAfterLines = -1;
    // FloodBeforeLogin, FloodInListing: at least this many bytes, in whole lines.
    qint64 floodBytes = qint64(1) << 30;
    // TrickleAfterListing.
    int trickleBytes = 200;
    int trickleIntervalMs = 2;
    // Empty: the transcript is kept in memory only.
    QString transcriptFile;
};

} // namespace kolvane
