#include "ctl_command_line.h"

#include "ctl_failure.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>

#include <unistd.h>

namespace kolvane {

namespace {

using Command = CtlRequest::Command;

// What --help tells besides the options. Each part is translated whole, so
// that a translation can lay out its own columns.
QString helpDescription() {
    return CtlText::tr("Lists, connects and disconnects the providers of an RTA50i ISDN router "
                       "through its telnet console.") +
           QStringLiteral("\n\n") +
           CtlText::tr("Commands:\n"
                       "  list                          print the router's providers\n"
                       "  connect PROVIDER              connect a provider (pp number or name)\n"
                       "  disconnect PROVIDER           disconnect a provider\n"
                       "  passwords store               keep the two passwords in the desktop "
                       "keyring\n"
                       "  passwords forget              drop them from the keyring") +
           QStringLiteral("\n") +
           CtlText::tr("  schedule connect PROVIDER --at HH:MM\n"
                       "  schedule disconnect PROVIDER --at HH:MM\n"
                       "                                a systemd user timer that runs it daily\n"
                       "  schedule list                 the timers and their next run\n"
                       "  schedule remove connect|disconnect|all\n"
                       "                                stop and delete them") +
           QStringLiteral("\n\n") +
           CtlText::tr("The passwords come from --password-file when it is given, else from the "
                       "desktop\nkeyring, else from a prompt on the terminal; never from the "
                       "command line or\nthe environment.") +
           QStringLiteral("\n\n") +
           CtlText::tr("Exit codes:\n"
                       "  0  done\n"
                       "  1  bad usage\n"
                       "  2  cannot connect, or no end within the time limit\n"
                       "  3  password refused\n"
                       "  4  no provider list\n"
                       "  5  no such provider\n"
                       "  6  no passwords available\n"
                       "  7  the router has the provider switched off: its settings went out,\n"
                       "     but no connect or disconnect command\n"
                       "  8  schedule: nothing was changed (no user manager, a unit that is not\n"
                       "     Kolvane's, or systemctl failed)\n"
                       "  128+N  stopped by SIGHUP (129), SIGINT (130) or SIGTERM (143): the\n"
                       "     connection was closed; standard error tells what had been sent");
}

// A day: longer would be no limit for a timer, and stays within a Qt timer's
// milliseconds.
constexpr int kMaxTimeLimitSeconds = 86'400;

// Made once the translators are in, so that --help speaks the desktop's language.
struct Options {
    QCommandLineOption address{QStringLiteral("address"),
                               CtlText::tr("The router at HOST[:PORT] (default 192.168.0.1, "
                                           "port 23)."),
                               QStringLiteral("host[:port]"), QStringLiteral("192.168.0.1")};
    QCommandLineOption json{QStringLiteral("json"), CtlText::tr("list: print JSON.")};
    QCommandLineOption changeDefaultRoute{
        QStringLiteral("change-default-route"),
        CtlText::tr("connect: move the router's default route to the provider.")};
    QCommandLineOption autoDisconnectOff{
        QStringLiteral("auto-disconnect-off"),
        CtlText::tr("connect: switch the router's automatic disconnection off for the "
                    "provider; disconnect: put the router's own setting back.")};
    QCommandLineOption passwordFile{
        QStringLiteral("password-file"),
        CtlText::tr("Read the user and the administrator password from the first two "
                    "lines of FILE, which only its owner may read."),
        // Qt lines the descriptions up by characters, not by columns: a
        // value name stays ASCII.
        QStringLiteral("file")};
    QCommandLineOption sameAsUser{QStringLiteral("same-as-user"),
                                  CtlText::tr("The administrator password is the user password.")};
    QCommandLineOption timeLimit{
        QStringLiteral("time-limit"),
        CtlText::tr("Give up when the run has not ended within this many seconds (default "
                    "%1); the keyring may take half of them.")
            .arg(CtlRequest::kDefaultTimeLimitSeconds),
        QStringLiteral("seconds"), QString::number(CtlRequest::kDefaultTimeLimitSeconds)};
    QCommandLineOption at{QStringLiteral("at"),
                          CtlText::tr("schedule connect, disconnect: run daily at this time "
                                      "(24-hour HH:MM)."),
                          QStringLiteral("HH:MM")};
    QCommandLineOption notify{
        QStringLiteral("notify"),
        CtlText::tr("list, connect, disconnect: tell the desktop how the run ended: never, on "
                    "failure, or always (default: failure when standard error is not a "
                    "terminal, else never)."),
        QStringLiteral("when")};
    QCommandLineOption verbose{QStringLiteral("verbose"),
                               CtlText::tr("Print the Router console's record of each "
                                           "connection on standard error.")};
};

[[noreturn]] void badUsage(const QString& why) {
    throw CtlFailure(ExitCode::BadUsage,
                     why + QLatin1Char('\n') + CtlText::tr("Try 'kolvanectl --help'."));
}

Command commandOf(const QStringList& words) {
    const QString& first = words.first();
    if (first == QLatin1String("list"))
        return Command::List;
    if (first == QLatin1String("connect"))
        return Command::Connect;
    if (first == QLatin1String("disconnect"))
        return Command::Disconnect;
    if (first == QLatin1String("schedule") && words.size() >= 2) {
        static const QStringList actions{QStringLiteral("connect"), QStringLiteral("disconnect"),
                                         QStringLiteral("list"), QStringLiteral("remove")};
        if (actions.contains(words.at(1)))
            return Command::Schedule;
    }
    if (first == QLatin1String("passwords") && words.size() >= 2) {
        if (words.at(1) == QLatin1String("store"))
            return Command::StorePasswords;
        if (words.at(1) == QLatin1String("forget"))
            return Command::ForgetPasswords;
    }
    badUsage(CtlText::tr("unknown command '%1'").arg(words.join(QLatin1Char(' '))));
}

// How many words the command is written with, its provider included.
qsizetype wordsOf(Command command, const QStringList& words) {
    if (command == Command::Schedule)
        return words.at(1) == QLatin1String("list") ? 2 : 3;
    return command == Command::List ? 1 : 2;
}

void checkOptionsFit(const QCommandLineParser& parser, const Options& o, Command command,
                     const QString& scheduleAction) {
    const bool timed =
        command == Command::Schedule && (scheduleAction == QLatin1String("connect") ||
                                         scheduleAction == QLatin1String("disconnect"));
    const struct {
        const QCommandLineOption& option;
        bool fits;
    } rules[] = {
        {o.json, command == Command::List},
        {o.changeDefaultRoute,
         command == Command::Connect || (timed && scheduleAction == QLatin1String("connect"))},
        {o.autoDisconnectOff,
         command == Command::Connect || command == Command::Disconnect || timed},
        {o.at, timed},
        {o.notify,
         command == Command::List || command == Command::Connect || command == Command::Disconnect},
    };
    for (const auto& rule : rules) {
        if (parser.isSet(rule.option) && !rule.fits)
            badUsage(
                CtlText::tr("--%1 does not go with this command").arg(rule.option.names().first()));
    }
}

int timeLimitOf(const QString& value) {
    bool number = false;
    const int seconds = value.toInt(&number);
    if (!number || seconds < 1 || seconds > kMaxTimeLimitSeconds) {
        badUsage(CtlText::tr("--time-limit takes a whole number of seconds from 1 to %1, not '%2'")
                     .arg(kMaxTimeLimitSeconds)
                     .arg(value));
    }
    return seconds;
}

// HH:MM, 00:00 to 23:59: a timer's time of day as people write it.
void readTime(const QString& value, CtlRequest& request) {
    static const QRegularExpression form(QStringLiteral("^([01][0-9]|2[0-3]):([0-5][0-9])$"));
    const QRegularExpressionMatch match = form.match(value);
    if (!match.hasMatch())
        badUsage(
            CtlText::tr("--at takes a time of day as HH:MM, 00:00 to 23:59, not '%1'").arg(value));
    request.atHour = match.captured(1).toInt();
    request.atMinute = match.captured(2).toInt();
}

CtlRequest::Notify notifyOf(const QCommandLineParser& parser, const QCommandLineOption& option) {
    if (!parser.isSet(option)) {
        // Someone at a terminal reads standard error; a timer's journal is
        // read by nobody until the line is dead.
        return isatty(STDERR_FILENO) ? CtlRequest::Notify::Never : CtlRequest::Notify::Failure;
    }
    const QString value = parser.value(option);
    if (value == QLatin1String("never"))
        return CtlRequest::Notify::Never;
    if (value == QLatin1String("failure"))
        return CtlRequest::Notify::Failure;
    if (value == QLatin1String("always"))
        return CtlRequest::Notify::Always;
    badUsage(CtlText::tr("--notify takes never, failure or always, not '%1'").arg(value));
}

} // namespace

CtlRequest readCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(helpDescription());
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"),
                                 CtlText::tr("list, connect, disconnect, passwords or schedule."),
                                 CtlText::tr("COMMAND [PROVIDER]"));
    const Options o;
    parser.addOptions({o.address, o.json, o.changeDefaultRoute, o.autoDisconnectOff, o.passwordFile,
                       o.sameAsUser, o.timeLimit, o.at, o.notify, o.verbose});
    if (!parser.parse(arguments))
        badUsage(parser.errorText());
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    // --help-all also lists Qt's own options, which only process() prints.
    if (parser.isSet(QStringLiteral("help-all")))
        parser.process(arguments);

    const QStringList words = parser.positionalArguments();
    if (words.isEmpty())
        badUsage(CtlText::tr("no command given"));
    CtlRequest request;
    request.command = commandOf(words);
    if (request.command == Command::Schedule)
        request.scheduleAction = words.at(1);
    if (words.size() != wordsOf(request.command, words)) {
        const QString& action = request.scheduleAction;
        if (action == QLatin1String("connect") || action == QLatin1String("disconnect"))
            badUsage(CtlText::tr("schedule %1 takes one provider").arg(action));
        if (action == QLatin1String("remove"))
            badUsage(CtlText::tr("schedule remove takes connect, disconnect or all"));
        badUsage(request.command == Command::Connect || request.command == Command::Disconnect
                     ? CtlText::tr("%1 takes one provider").arg(words.first())
                     : CtlText::tr("too many words: '%1'").arg(words.join(QLatin1Char(' '))));
    }
    if (request.command == Command::Schedule) {
        const QString& action = request.scheduleAction;
        if (action == QLatin1String("remove")) {
            request.scheduleRemoves = words.at(2);
            if (!QStringList{QStringLiteral("connect"), QStringLiteral("disconnect"),
                             QStringLiteral("all")}
                     .contains(request.scheduleRemoves))
                badUsage(CtlText::tr("schedule remove takes connect, disconnect or all"));
        } else if (action != QLatin1String("list")) {
            request.provider = words.at(2);
            if (request.provider.isEmpty())
                badUsage(CtlText::tr("schedule %1 takes a pp number or a provider's name, not an "
                                     "empty word")
                             .arg(action));
            // A unit file's line ends at a line break.
            for (const QChar c : request.provider) {
                if (c.category() == QChar::Other_Control)
                    badUsage(CtlText::tr("a provider's name with a control character cannot "
                                         "go into a timer"));
            }
            if (!parser.isSet(o.at))
                badUsage(CtlText::tr("schedule %1 needs --at HH:MM").arg(action));
            readTime(parser.value(o.at), request);
        }
    }
    if (request.command == Command::Connect || request.command == Command::Disconnect) {
        request.provider = words.at(1);
        // An empty word names no provider; from a script it is an unset variable.
        if (request.provider.isEmpty())
            badUsage(CtlText::tr("%1 takes a pp number or a provider's name, not an empty word")
                         .arg(words.first()));
    }
    checkOptionsFit(parser, o, request.command, request.scheduleAction);
    request.address = parser.value(o.address);
    request.json = parser.isSet(o.json);
    request.changeDefaultRoute = parser.isSet(o.changeDefaultRoute);
    request.autoDisconnectOff = parser.isSet(o.autoDisconnectOff);
    request.verbose = parser.isSet(o.verbose);
    request.sameAsUser = parser.isSet(o.sameAsUser);
    request.timeLimitSeconds = timeLimitOf(parser.value(o.timeLimit));
    request.timeLimitGiven = parser.isSet(o.timeLimit);
    request.notify = notifyOf(parser, o.notify);
    if (parser.isSet(o.passwordFile))
        request.passwordFile = parser.value(o.passwordFile);
    return request;
}

} // namespace kolvane
