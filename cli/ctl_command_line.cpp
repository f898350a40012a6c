#include "ctl_command_line.h"

#include "ctl_failure.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace kolvane {

namespace {

using Command = CtlRequest::Command;

const char kCommands[] =
    "Commands:\n"
    "  list                          print the router's providers\n"
    "  connect PROVIDER              connect a provider (pp number or name)\n"
    "  disconnect PROVIDER           disconnect a provider\n"
    "  passwords store               keep the two passwords in the desktop keyring\n"
    "  passwords forget              drop them from the keyring\n"
    "\n"
    "The passwords come from the desktop keyring, then from --password-file, then\n"
    "from a prompt on the terminal; never from the command line or the environment.\n"
    "Exit codes: 0 done, 1 bad usage, 2 cannot connect, 3 password refused,\n"
    "4 no provider list, 5 no such provider, 6 no passwords available.";

struct Options {
    QCommandLineOption address{QStringLiteral("address"),
                               QStringLiteral("The router at HOST[:PORT] (default 192.168.0.1, "
                                              "port 23)."),
                               QStringLiteral("host[:port]"), QStringLiteral("192.168.0.1")};
    QCommandLineOption json{QStringLiteral("json"), QStringLiteral("list: print JSON.")};
    QCommandLineOption changeDefaultRoute{
        QStringLiteral("change-default-route"),
        QStringLiteral("connect: move the router's default route to the provider.")};
    QCommandLineOption autoDisconnectOff{
        QStringLiteral("auto-disconnect-off"),
        QStringLiteral("connect: switch the router's automatic disconnection off for the "
                       "provider; disconnect: put the router's own setting back.")};
    QCommandLineOption passwordFile{
        QStringLiteral("password-file"),
        QStringLiteral("Read the user and the administrator password from the first two "
                       "lines of FILE, which only its owner may read."),
        QStringLiteral("file")};
    QCommandLineOption sameAsUser{
        QStringLiteral("same-as-user"),
        QStringLiteral("The administrator password is the user password.")};
    QCommandLineOption verbose{QStringLiteral("verbose"),
                               QStringLiteral("Print the Router console's record of each "
                                              "connection on standard error.")};
};

[[noreturn]] void badUsage(const QString& why) {
    throw CtlFailure(ExitCode::BadUsage, why + QStringLiteral("\nTry 'kolvanectl --help'."));
}

Command commandOf(const QStringList& words) {
    const QString& first = words.first();
    if (first == QLatin1String("list"))
        return Command::List;
    if (first == QLatin1String("connect"))
        return Command::Connect;
    if (first == QLatin1String("disconnect"))
        return Command::Disconnect;
    if (first == QLatin1String("passwords") && words.size() >= 2) {
        if (words.at(1) == QLatin1String("store"))
            return Command::StorePasswords;
        if (words.at(1) == QLatin1String("forget"))
            return Command::ForgetPasswords;
    }
    badUsage(QStringLiteral("unknown command '%1'").arg(words.join(QLatin1Char(' '))));
}

// How many words the command is written with, its provider included.
qsizetype wordsOf(Command command) {
    return command == Command::List ? 1 : 2;
}

void checkOptionsFit(const QCommandLineParser& parser, const Options& o, Command command) {
    const struct {
        const QCommandLineOption& option;
        bool fits;
    } rules[] = {
        {o.json, command == Command::List},
        {o.changeDefaultRoute, command == Command::Connect},
        {o.autoDisconnectOff, command == Command::Connect || command == Command::Disconnect},
    };
    for (const auto& rule : rules) {
        if (parser.isSet(rule.option) && !rule.fits)
            badUsage(QStringLiteral("--%1 does not go with this command")
                         .arg(rule.option.names().first()));
    }
}

} // namespace

CtlRequest readCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Lists, connects and disconnects the providers of an RTA50i ISDN "
                       "router through its telnet console.\n\n") +
        QLatin1String(kCommands));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("list, connect, disconnect or passwords."),
                                 QStringLiteral("COMMAND [PROVIDER]"));
    const Options o;
    parser.addOptions({o.address, o.json, o.changeDefaultRoute, o.autoDisconnectOff, o.passwordFile,
                       o.sameAsUser, o.verbose});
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
        badUsage(QStringLiteral("no command given"));
    CtlRequest request;
    request.command = commandOf(words);
    if (words.size() != wordsOf(request.command)) {
        badUsage(request.command == Command::Connect || request.command == Command::Disconnect
                     ? QStringLiteral("%1 takes one provider").arg(words.first())
                     : QStringLiteral("too many words: '%1'").arg(words.join(QLatin1Char(' '))));
    }
    if (request.command == Command::Connect || request.command == Command::Disconnect)
        request.provider = words.at(1);
    checkOptionsFit(parser, o, request.command);
    request.address = parser.value(o.address);
    request.json = parser.isSet(o.json);
    request.changeDefaultRoute = parser.isSet(o.changeDefaultRoute);
    request.autoDisconnectOff = parser.isSet(o.autoDisconnectOff);
    request.verbose = parser.isSet(o.verbose);
    request.sameAsUser = parser.isSet(o.sameAsUser);
    if (parser.isSet(o.passwordFile))
        request.passwordFile = parser.value(o.passwordFile);
    return request;
}

} // namespace kolvane
