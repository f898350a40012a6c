// kolvane-routersim: plays an RTA50i router's telnet console, so that
// Kolvane can be tried and tested without a router.

#include "router_simulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringEncoder>
#include <QStringList>
#include <QTextStream>

#include <initializer_list>
#include <optional>
#include <utility>

using namespace kolvane;

namespace {

// The ":/" prefix names a Qt resource built into the program, so the default listing needs no file
// on disk and can be opened with QFile like any other path.
const QString builtInListing = QStringLiteral(":/listings/three-providers.txt");

// Holds each option's name, help text and default in one place; readOptions() looks values up
// through these members instead of repeating the names. Defaults are text and pass the same checks
// as typed values, so a default outside its range would stop the program whenever the option is
// left out. A new option needs a member here, an entry in addTo() and a read in readOptions().
struct Options {
    QCommandLineOption listen{"listen", "Address to listen on (default 127.0.0.1).", "address",
                              "127.0.0.1"};
    QCommandLineOption port{"port", "TCP port (default 2323; 0 picks a free one and prints it).",
                            "port", "2323"};
    QCommandLineOption userPassword{
        "user-password",
        "Login password (default: empty). Passwords and the pager prompt are compared and "
        "sent as Shift JIS, as the router does.",
        "text", ""};
    QCommandLineOption adminPassword{"admin-password", "Administrator password (default: empty).",
                                     "text", ""};
    // Has no default value here; readOptions() asks isSet() and falls back to builtInListing.
    QCommandLineOption listing{"listing",
                               "Listing printed by \"show config\", one line per line of the "
                               "file, LF or CR LF (default: a built-in listing with three "
                               "providers, the same as tests/data/three-providers.txt).",
                               "file"};
    QCommandLineOption pageLines{"page-lines",
                                 "Listing lines per page before the pager waits for a space "
                                 "(default 24; 0: no pager).",
                                 "lines", "24"};
    QCommandLineOption pagerPrompt{"pager-prompt",
                                   "Pager prompt; should contain \"--\" (default \"Press SPACE "
                                   "to continue --\"). Other keys than space typed at it are "
                                   "kept and read after the listing.",
                                   "text", "Press SPACE to continue --"};
    QCommandLineOption quitStyle{"quit-style",
                                 "What \"quit\" in administrator mode does: yn asks \"Save new "
                                 "configuration ? (Y/N)\" and takes one key; prompt goes "
                                 "straight back to \"> \" (default yn).",
                                 "style", "yn"};
    // The 12 in the help text repeats DeliveryCutter::longestRandomPiece and has to change with
    // it.
    QCommandLineOption delivery{"delivery",
                                "How output is written: whole (each answer in one write), "
                                "byte (one byte per write), random (pieces of 1 to 12 bytes "
                                "cut at random, also inside telnet commands and two-byte "
                                "characters) (default whole).",
                                "mode", "whole"};
    QCommandLineOption seed{"seed",
                            "Seed for random delivery; connection n uses seed + n - 1 "
                            "(default 1).",
                            "number", "1"};
    // The names in this help text must match the choices in readOptions(), which are what is
    // really accepted. The 64 KiB repeats ConsoleSession::endlessSubnegotiationBytes.
    QCommandLineOption fault{"fault",
                             "Fail on purpose: refuse (the port refuses connections), "
                             "close-mid-listing (orderly close after part of the listing), "
                             "reset-mid-listing (reset after part of the listing), "
                             "reset-while-typing (reset the connection at the first byte of "
                             "the second non-empty administrator command line, which after a "
                             "listing is the first command after it), reset-before-commands "
                             "(reset the connection right after the administrator prompt that "
                             "answers the first empty administrator line, where the client "
                             "types its commands), flood-before-login and flood-in-listing "
                             "(--flood-bytes of filler lines at full speed before the login "
                             "prompt or before the listing), trickle-after-listing (after the "
                             "listing's closing \"# \", --trickle-bytes dots one at a time), "
                             "stray-iac (IAC and 'x' before each listing line), "
                             "endless-subnegotiation (IAC SB 5 and 64 KiB of filler without "
                             "IAC SE before the listing) (default none).",
                             "fault", "none"};
    QCommandLineOption faultConnections{"fault-connections",
                                        "The fault hits only the first n connections "
                                        "(default 0: all). Refuse refuses for the whole run.",
                                        "n", "0"};
    // The default of -1 is a marker, not a count: closingLine() takes a negative value as half the
    // listing. A typed 0 is a real limit and ends the listing before its first line.
    QCommandLineOption closeAfterLines{"close-after-lines",
                                       "Listing lines printed before close-mid-listing closes or "
                                       "reset-mid-listing resets "
                                       "(default: half the listing).",
                                       "lines", "-1"};
    // The default is 2^30 bytes. Rounded up as the help says, it becomes 14913081 lines of 72
    // bytes, 1073741832 bytes in all.
    QCommandLineOption floodBytes{"flood-bytes",
                                  "Bytes of a flood, rounded up to whole 72-byte lines "
                                  "(default 1073741824).",
                                  "bytes", "1073741824"};
    // With the default interval of 2 ms, 200 dots take about 0.4 seconds.
    QCommandLineOption trickleBytes{"trickle-bytes",
                                    "Dots trickled after the listing (default 200).", "n", "200"};
    QCommandLineOption trickleInterval{
        "trickle-interval", "Milliseconds between trickled dots (default 2).", "ms", "2"};
    QCommandLineOption transcript{"transcript",
                                  "Write every byte received to this file, one entry per line "
                                  "(telnet answers, typed lines, pager and question keys, "
                                  "connections and how they ended).",
                                  "file"};

    // An option missing from this list is unknown to the parser, and process() would then end the
    // program as soon as somebody gives it.
    void addTo(QCommandLineParser& parser) const {
        for (const QCommandLineOption* option :
             {&listen, &port, &userPassword, &adminPassword, &listing, &pageLines, &pagerPrompt,
              &quitStyle, &delivery, &seed, &fault, &faultConnections, &closeAfterLines,
              &floodBytes, &trickleBytes, &trickleInterval, &transcript})
            parser.addOption(*option);
    }
};

// Turns option texts into checked values and keeps the first complaint. A reader that fails still
// returns some value, so readOptions() can read one option after another and look at error() once
// at the end; nothing read may be used before that check. Holds only a reference to the parser,
// which must outlive it.
class OptionReader {
public:
    explicit OptionReader(const QCommandLineParser& parser) : parser_(parser) {}

    QString error() const { return error_; }

    // Both bounds are allowed values. Text that is no number, or too big for 64 bits, clears ok
    // and fails like a value out of range. Callers narrow the result with a cast, so their bounds
    // must fit the target type: without the check, port 70000 would become 70000 - 65536 = 4464.
    qint64 number(const QCommandLineOption& option, qint64 lowest, qint64 highest) {
        bool ok = false;
        const qint64 value = parser_.value(option).toLongLong(&ok);
        if (!ok || value < lowest || value > highest)
            fail(option, QStringLiteral("a number from %1 to %2").arg(lowest).arg(highest));
        return value;
    }

    // The console works on raw bytes, so the text is encoded once here.
    QByteArray shiftJis(const QCommandLineOption& option) {
        QStringEncoder encoder("Shift_JIS");
        // The encoding runs as the result is converted to QByteArray, so hasError() has an answer
        // only after this line. isValid() is false when this Qt has no Shift JIS converter, and
        // that ends in the same message.
        QByteArray bytes = encoder(parser_.value(option));
        if (!encoder.isValid() || encoder.hasError())
            fail(option, QStringLiteral("text that Shift JIS can hold"));
        return bytes;
    }

    // Compares the whole name with case, so Byte is not accepted for byte. The names passed over
    // are gathered for the message, as in: --quit-style wants yn or prompt, not "no". After a
    // failure the first choice is returned just to have a value, so the list must not be empty.
    template <typename T>
    T choice(const QCommandLineOption& option,
             std::initializer_list<std::pair<const char*, T>> choices) {
        QStringList names;
        for (const auto& [name, value] : choices) {
            if (parser_.value(option) == QLatin1String(name))
                return value;
            names.append(QLatin1String(name));
        }
        fail(option, names.join(QStringLiteral(" or ")));
        return choices.begin()->second;
    }

private:
    // Later complaints are dropped, so the user sees the first one in the order in which
    // readOptions() reads, not in the order typed.
    void fail(const QCommandLineOption& option, const QString& wanted) {
        if (error_.isEmpty())
            error_ = QStringLiteral("--%1 wants %2, not \"%3\"")
                         .arg(option.names().constFirst(), wanted, parser_.value(option));
    }

    const QCommandLineParser& parser_;
    QString error_;
};

// Returns the options only when all of them passed; otherwise it returns nothing and *error holds
// one message.
std::optional<SimulatorOptions> readOptions(const QCommandLineParser& parser, const Options& o,
                                            QString* error) {
    OptionReader reader(parser);
    SimulatorOptions options;
    // QHostAddress parses numeric addresses and looks no names up, so localhost gives a null
    // address and is refused below.
    options.listenAddress = QHostAddress(parser.value(o.listen));
    if (options.listenAddress.isNull()) {
        *error = QStringLiteral("--listen wants a numeric address, not \"%1\"")
                     .arg(parser.value(o.listen));
        return std::nullopt;
    }
    options.port = quint16(reader.number(o.port, 0, 65535));
    options.userPassword = reader.shiftJis(o.userPassword);
    options.adminPassword = reader.shiftJis(o.adminPassword);
    options.listingFile = parser.isSet(o.listing) ? parser.value(o.listing) : builtInListing;
    options.pageLines = int(reader.number(o.pageLines, 0, 100000));
    options.pagerPrompt = reader.shiftJis(o.pagerPrompt);
    options.quitStyle = reader.choice<QuitStyle>(
        o.quitStyle, {{"yn", QuitStyle::YesNoQuestion}, {"prompt", QuitStyle::Prompt}});
    options.delivery = reader.choice<Delivery>(
        o.delivery,
        {{"whole", Delivery::Whole}, {"byte", Delivery::Byte}, {"random", Delivery::Random}});
    // The upper bound of 2^31 - 1 leaves room in quint32 for the connection number that
    // ConsoleSession adds: even 2147483647 + 2147483646 stays below 2^32.
    options.seed = quint32(reader.number(o.seed, 0, 2147483647));
    options.fault =
        reader.choice<Fault>(o.fault, {{"none", Fault::None},
                                       {"refuse", Fault::Refuse},
                                       {"close-mid-listing", Fault::CloseMidListing},
                                       {"reset-mid-listing", Fault::ResetMidListing},
                                       {"reset-while-typing", Fault::ResetWhileTyping},
                                       {"reset-before-commands", Fault::ResetBeforeCommands},
                                       {"flood-before-login", Fault::FloodBeforeLogin},
                                       {"flood-in-listing", Fault::FloodInListing},
                                       {"trickle-after-listing", Fault::TrickleAfterListing},
                                       {"stray-iac", Fault::StrayIac},
                                       {"endless-subnegotiation", Fault::EndlessSubnegotiation}});
    options.faultConnections = int(reader.number(o.faultConnections, 0, 2147483647));
    options.closeAfterLines = int(reader.number(o.closeAfterLines, -1, 2147483647));
    // The 1 is widened before the shift, because 1 << 50 does not fit a 32-bit int.
    options.floodBytes = reader.number(o.floodBytes, 0, qint64(1) << 50);
    options.trickleBytes = int(reader.number(o.trickleBytes, 0, 1000000));
    options.trickleIntervalMs = int(reader.number(o.trickleInterval, 0, 60000));
    options.transcriptFile = parser.value(o.transcript);
    *error = reader.error();
    if (!error->isEmpty())
        return std::nullopt;
    return options;
}

// Prints one line per session event for whoever watches the output. Qt::endl flushes, so the line
// also gets through a pipe at once.
void reportSessions(const RouterSimulator& simulator) {
    QObject::connect(&simulator, &RouterSimulator::sessionStarted, &simulator,
                     [] { QTextStream(stdout) << "session started" << Qt::endl; });
    QObject::connect(&simulator, &RouterSimulator::sessionClosed, &simulator, [&simulator] {
        // Counts on ConsoleSession::finish() recording the end entry last; its detail is the
        // reason, such as quit, reset or peer-closed. constLast() needs a transcript that is not
        // empty.
        const TranscriptEntry& end = simulator.transcript().entries().constLast();
        QTextStream(stdout) << "session ended: " << end.detail << Qt::endl;
    });
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kolvane-routersim"));
    // KOLVANE_VERSION must be defined as a string literal, quotes included, for QStringLiteral to
    // take it.
    QCoreApplication::setApplicationVersion(QStringLiteral(KOLVANE_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Plays an RTA50i router's telnet console for Kolvane: telnet negotiation, "
        "\"Password: \", the user prompt \"> \", \"administrator\", the administrator prompt "
        "\"# \", \"show config\" through a pager, the provider commands, and \"quit\". Serves "
        "one connection at a time until it is stopped.");
    parser.addHelpOption();
    parser.addVersionOption();
    const Options options;
    options.addTo(parser);
    // Handles --help, --version and unknown options itself and ends the program there, so the
    // name, the version and the options have to be set before this call.
    parser.process(app);

    QString error;
    const std::optional<SimulatorOptions> chosen = readOptions(parser, options, &error);
    if (!chosen) {
        QTextStream(stderr) << "kolvane-routersim: " << error << Qt::endl;
        return 1;
    }
    RouterSimulator simulator(*chosen);
    if (!simulator.start()) {
        QTextStream(stderr) << "kolvane-routersim: " << simulator.errorString() << Qt::endl;
        return 1;
    }
    // Prints the simulator's port rather than the chosen one, because with --port 0 the number is
    // known only after start(). With the refuse fault the program keeps running, and the line says
    // refusing.
    QTextStream(stdout) << (chosen->fault == Fault::Refuse ? "refusing" : "listening") << " on "
                        << chosen->listenAddress.toString() << " port " << simulator.port()
                        << Qt::endl;
    // Connected before exec(), since the sockets deliver their events through the event loop that
    // starts there.
    reportSessions(simulator);
    return app.exec();
}
