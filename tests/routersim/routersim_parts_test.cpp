// The simulator's parts that need no connection: the transcript's text
// form, the telnet reader and negotiator, the listing file and the cutter.

#include "delivery_cutter.h"
#include "listing_file.h"
#include "telnet_negotiator.h"
#include "telnet_reader.h"
#include "transcript.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kolvane;

// Lets a TranscriptEntry travel through a test table as a column of its own.
Q_DECLARE_METATYPE(kolvane::TranscriptEntry)

namespace {

using Kind = TranscriptEntry::Kind;

// Takes plain ints so that values above 127 and zero bytes can be written in decimal: bytes({255,
// 253, 0}) gives three bytes, the last of them zero.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray result;
    for (const int value : values)
        result += char(value);
    return result;
}

} // namespace

// Table-driven tests: Qt Test calls the slot ending in _data first, then runs the slot of the same
// name once for each row.
class RouterSimulatorParts : public QObject {
    Q_OBJECT

private slots:
    void transcriptEntryText_data();
    void transcriptEntryText();
    void telnetReader_data();
    void telnetReader();
    void negotiatorAnswersWithoutLoops_data();
    void negotiatorAnswersWithoutLoops();
    void listingFileLineEnds_data();
    void listingFileLineEnds();
    void randomCutsFallInsideCommands();
};

// An entry is given as kind, bytes and word, but the text puts the word before the bytes: Line,
// "pp select 1" and "admin" become line admin "pp select 1".
void RouterSimulatorParts::transcriptEntryText_data() {
    QTest::addColumn<TranscriptEntry>("entry");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("connection") << TranscriptEntry{Kind::Connection, {}, "2"}
                                << QByteArray("connection 2\n");
    // Telnet commands are written as decimal numbers without quotes, unlike typed text.
    QTest::newRow("telnet") << TranscriptEntry{Kind::Telnet,
                                               bytes({255, 250, 32, 0, 57, 255, 240}),
                                               {}}
                            << QByteArray("telnet 255 250 32 0 57 255 240\n");
    QTest::newRow("line") << TranscriptEntry{Kind::Line, "pp select 1", "admin"}
                          << QByteArray("line admin \"pp select 1\"\n");
    // An empty line keeps its pair of quotes, so it still shows as an entry with no text.
    QTest::newRow("empty line") << TranscriptEntry{Kind::Line, "", "user"}
                                << QByteArray("line user \"\"\n");
    // A quote and a backslash each get a backslash in front; the bytes 1, 127 and 255 become \x
    // and two lower-case hex digits.
    QTest::newRow("escapes") << TranscriptEntry{Kind::Line, "a\"b\\c\x01\x7f\xff", "user-password"}
                             << QByteArray("line user-password \"a\\\"b\\\\c\\x01\\x7f\\xff\"\n");
    // The second byte of this character is 0x5c, the backslash itself. The text is escaped byte by
    // byte, so it is doubled while 0x83 turns into hex.
    QTest::newRow("Shift JIS") << TranscriptEntry{Kind::Partial, "\x83\x5c", "admin"}
                               << QByteArray("partial admin \"\\x83\\\\\"\n");
    QTest::newRow("type-ahead") << TranscriptEntry{Kind::TypeAhead, "\r", {}}
                                << QByteArray("type-ahead \"\\x0d\"\n");
    QTest::newRow("pager key") << TranscriptEntry{Kind::PagerKey, " ", {}}
                               << QByteArray("pager-key \" \"\n");
    QTest::newRow("question key") << TranscriptEntry{Kind::QuestionKey, "N", {}}
                                  << QByteArray("question-key \"N\"\n");
    // Built with a count, since a string literal holding only a zero byte would give an empty
    // array.
    QTest::newRow("ignored") << TranscriptEntry{Kind::Ignored, QByteArray(1, '\0'), {}}
                             << QByteArray("ignored \"\\x00\"\n");
    QTest::newRow("negotiation") << TranscriptEntry{Kind::Negotiation, bytes({255, 251, 24}),
                                                    "missing"}
                                 << QByteArray("negotiation missing 255 251 24\n");
    QTest::newRow("end") << TranscriptEntry{Kind::End, {}, "closed-mid-listing"}
                         << QByteArray("end closed-mid-listing\n");
}

void RouterSimulatorParts::transcriptEntryText() {
    QFETCH(TranscriptEntry, entry);
    QFETCH(QByteArray, text);
    QCOMPARE(Transcript::entryText(entry), text);
}

void RouterSimulatorParts::telnetReader_data() {
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArrayList>("commands");
    // The literal is split before "b", which would otherwise be read as one more hex digit of
    // \x18. The length 8 is given because the last byte is zero and would be lost.
    QTest::newRow("verbs and text")
        << QByteArray("a\xff\xfb\x18"
                      "b\xff\xfd\x00",
                      8)
        << QByteArray("ab") << QByteArrayList{bytes({255, 251, 24}), bytes({255, 253, 0})};
    // The first 255 may start a command, so it yields nothing yet; the second shows that it was
    // data, and a single 255 comes out.
    QTest::newRow("escaped 255 is data")
        << bytes({'x', 255, 255, 'y'}) << bytes({'x', 255, 'y'}) << QByteArrayList{};
    // 241 and 249 take no option byte, so the command ends there and the "q" after 241 is text
    // again.
    QTest::newRow("two-byte commands") << bytes({255, 241, 'q', 255, 249}) << QByteArray("q")
                                       << QByteArrayList{bytes({255, 241}), bytes({255, 249})};
    // Within a subnegotiation a doubled 255 does not end the command and stays doubled in its
    // bytes. Only 255 240 ends it, so the "\r" that follows is data.
    QTest::newRow("subnegotiation with an escaped 255")
        << bytes({255, 250, 24, 0, 'A', 255, 255, 'B', 255, 240, '\r'}) << QByteArray("\r")
        << QByteArrayList{bytes({255, 250, 24, 0, 'A', 255, 255, 'B', 255, 240})};
}

void RouterSimulatorParts::telnetReader() {
    QFETCH(QByteArray, stream);
    QFETCH(QByteArray, data);
    QFETCH(QByteArrayList, commands);
    // One reader takes the whole stream, as it has to remember a command begun by earlier bytes.
    TelnetReader reader;
    QByteArray foundData;
    QByteArrayList foundCommands;
    for (const char byte : stream) {
        switch (reader.feed(byte)) {
        case TelnetReader::Result::DataByte:
            // The byte just fed is the data byte, also for a doubled 255, where the second one is
            // reported.
            foundData += byte;
            break;
        case TelnetReader::Result::Command:
            // The command is fetched as soon as it is reported, before the next byte is fed.
            foundCommands.append(reader.command());
            break;
        case TelnetReader::Result::Pending:
            break;
        }
    }
    QCOMPARE(foundData, data);
    QCOMPARE(foundCommands, commands);
}

void RouterSimulatorParts::negotiatorAnswersWithoutLoops_data() {
    // Each row: the client's commands after the opening, and the answer to each.
    QTest::addColumn<QByteArrayList>("received");
    QTest::addColumn<QByteArrayList>("answers");
    // These seven commands reply to what the opening asked or offered, so each expects an empty
    // answer. Answering a reply could make both sides go on for ever.
    QTest::newRow("Kolvane's answers are acknowledgements")
        << QByteArrayList{bytes({255, 251, 24}), bytes({255, 251, 32}), bytes({255, 252, 35}),
                          bytes({255, 252, 39}), bytes({255, 253, 1}),  bytes({255, 253, 3}),
                          bytes({255, 251, 31})}
        << QByteArrayList(7);
    // The first 253 0 is a new request and is granted with 251 0. The same bytes again change
    // nothing, so they get no answer.
    QTest::newRow("binary granted once, its acknowledgement not answered")
        << QByteArrayList{bytes({255, 253, 0}), bytes({255, 253, 0})}
        << QByteArrayList{bytes({255, 251, 0}), {}};
    // The offer 251 5 is turned down with 254 5, and the client's 252 5 only confirms that.
    QTest::newRow("unwanted offer refused, refusal's answer not answered")
        << QByteArrayList{bytes({255, 251, 5}), bytes({255, 252, 5})}
        << QByteArrayList{bytes({255, 254, 5}), {}};
    QTest::newRow("unknown request refused")
        << QByteArrayList{bytes({255, 253, 7}), bytes({255, 254, 7})}
        << QByteArrayList{bytes({255, 252, 7}), {}};
    // The opening offered option 1, so 253 1 merely accepts it. The first 254 1 changes the state
    // and is confirmed with 252 1; the repeated one finds the option off already.
    QTest::newRow("echo switched off after it was on")
        << QByteArrayList{bytes({255, 253, 1}), bytes({255, 254, 1}), bytes({255, 254, 1})}
        << QByteArrayList{{}, bytes({255, 252, 1}), {}};
    QTest::newRow("subnegotiation gets no answer")
        << QByteArrayList{bytes({255, 250, 24, 0, 'X', 255, 240})} << QByteArrayList(1);
}

void RouterSimulatorParts::negotiatorAnswersWithoutLoops() {
    QFETCH(QByteArrayList, received);
    QFETCH(QByteArrayList, answers);
    // One negotiator serves the whole row, because the answer to a command depends on those before
    // it.
    TelnetNegotiator negotiator;
    // Seven commands of 3 bytes and two of 6, 33 bytes in all; randomCutsFallInsideCommands()
    // relies on these lengths.
    QCOMPARE(negotiator.opening(), bytes({255, 253, 24,  255, 253, 32,  255, 253, 35,  255, 253,
                                          39,  255, 251, 1,   255, 251, 3,   255, 253, 31,  255,
                                          250, 24,  1,   255, 240, 255, 250, 32,  1,   255, 240}));
    QByteArrayList given;
    // Empty answers are kept in the list, so that each answer stays at the position of its
    // command.
    for (const QByteArray& command : received)
        given.append(negotiator.answer(command));
    QCOMPARE(given, answers);
}

void RouterSimulatorParts::listingFileLineEnds_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArrayList>("lines");
    // The empty line, the leading space and the two raw bytes of the name must all survive
    // reading. A line end after the last line must not add a fourth, empty line.
    const QByteArrayList lines{"login timer 300", "", " pp name \x83\x5c"};
    QTest::newRow("LF") << QByteArray("login timer 300\n\n pp name \x83\x5c\n") << lines;
    QTest::newRow("CR LF") << QByteArray("login timer 300\r\n\r\n pp name \x83\x5c\r\n") << lines;
    QTest::newRow("no line end after the last line")
        << QByteArray("login timer 300\n\n pp name \x83\x5c") << lines;
}

void RouterSimulatorParts::listingFileLineEnds() {
    QFETCH(QByteArray, content);
    QFETCH(QByteArrayList, lines);
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath(QStringLiteral("listing.txt"));
    QFile file(path);
    // Opened without text mode, so that the line ends reach the disk exactly as the row gives
    // them.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing writes out what is still buffered; otherwise the reader could find the file empty.
    file.close();

    QString error;
    const std::optional<QByteArrayList> read = readListingFile(path, &error);
    QVERIFY2(read.has_value(), qPrintable(error));
    QCOMPARE(*read, lines);
    // A file that cannot be read gives no value, not an empty list, and the message has to name
    // it.
    QVERIFY(!readListingFile(directory.filePath(QStringLiteral("missing.txt")), &error));
    QVERIFY(error.contains(QLatin1String("missing.txt")));
}

void RouterSimulatorParts::randomCutsFallInsideCommands() {
    // The opening negotiation: nine commands of 3 or 6 bytes.
    const QByteArray stream = TelnetNegotiator().opening();
    QList<qsizetype> commandEnds;
    // Appends 3, 6, 9 and so on up to 21, the ends of the seven short commands; the two long ones
    // end at 27 and 33.
    for (qsizetype end = 0; end < 21;)
        commandEnds.append(end += 3);
    commandEnds << 27 << 33;

    int cutsInsideCommands = 0;
    for (quint32 seed = 1; seed <= 10; ++seed) {
        DeliveryCutter cutter(Delivery::Random, seed);
        // A second cutter with the same seed must cut alike, so that a failing seed can be run
        // again with the same pieces.
        DeliveryCutter again(Delivery::Random, seed);
        qsizetype position = 0;
        while (position < stream.size()) {
            const qsizetype piece = cutter.nextPiece(stream.size() - position);
            // A piece of 0 bytes would keep this loop from ending.
            QVERIFY(piece >= 1 && piece <= DeliveryCutter::longestRandomPiece);
            QCOMPARE(again.nextPiece(stream.size() - position), piece);
            position += piece;
            // A position of 4 lies within the second command and counts; 6 is a command's end and
            // does not. The end of the stream, 33, is in the list too, so reaching it is never
            // counted.
            if (!commandEnds.contains(position))
                ++cutsInsideCommands;
        }
        // The pieces must add up to the stream exactly, with none reaching past its end.
        QCOMPARE(position, stream.size());
    }
    // One such cut over the ten seeds is enough. Without any, random delivery would never split a
    // command of the opening between two pieces.
    QVERIFY(cutsInsideCommands > 0);
}

QTEST_GUILESS_MAIN(RouterSimulatorParts)
#include "routersim_parts_test.moc"
