/*
 * Parses the options once, in the constructor, and answers questions about the result afterwards.
 * A command line that cannot be used ends up as text in error_, because parse(), unlike process(),
 * neither prints nor exits. Printing and ending the process are left to answer().
 */
#include "command_line.h"

#include <cstdlib>

namespace kolvane {

namespace {

// Qt's own Japanese lacks the descriptions of the help options it adds;
// Kolvane's translations carry them under Qt's context.
[[maybe_unused]] const char* const kQtHelpTexts[] = {
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help on commandline options."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help including Qt specific options."),
};

} // namespace

// parser_ is declared before the options, so it already exists when the initialisers call
// addHelpOption() and addVersionOption() on it.
CommandLine::CommandLine(const QStringList& arguments)
    : addressOption_(QStringLiteral("address"),
                     tr("Start with HOST[:PORT] in the router address field instead of "
                        "192.168.0.1. The passwords are typed in the window only."),
                     QStringLiteral("host[:port]")),
      helpOption_(parser_.addHelpOption()), versionOption_(parser_.addVersionOption()),
      arguments_(arguments) {
    parser_.setApplicationDescription(
        tr("Connects and disconnects the providers of an RTA50i ISDN router through its telnet "
           "console."));
    parser_.addOption(addressOption_);
    if (!parser_.parse(arguments_)) {
        error_ = parser_.errorText();
    } else if (!parser_.positionalArguments().isEmpty()) {
        error_ = tr("Kolvane takes no arguments, only options: '%1'. A router address goes "
                    "after --address.")
                     .arg(parser_.positionalArguments().join(QLatin1Char(' ')));
    }
}

bool CommandLine::asksForInformation() const {
    // addHelpOption() returns only the option for --help, so --help-all has to be asked for by
    // name.
    return parser_.isSet(helpOption_) || parser_.isSet(QStringLiteral("help-all")) ||
           parser_.isSet(versionOption_);
}

void CommandLine::answer() {
    // showVersion() and showHelp() end the process, so the version wins when both options are
    // given.
    if (parser_.isSet(versionOption_))
        parser_.showVersion();
    if (parser_.isSet(helpOption_))
        parser_.showHelp(0);
    // --help-all also lists Qt's own options, which only process() prints.
    parser_.process(arguments_);
    // Keeps the [[noreturn]] promise should process() come back.
    std::exit(0);
}

std::optional<QString> CommandLine::address() const {
    if (!parser_.isSet(addressOption_))
        return std::nullopt;
    // For a repeated option value() gives the last one; "--address=" gives an empty text, not
    // nullopt.
    return parser_.value(addressOption_);
}

QStringList argumentList(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace kolvane
