#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

namespace kolvane {

// Kolvane's options: --help, --version and --address HOST[:PORT]. The
// passwords are never options: other users of the computer can read a
// command line.
class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    // Reads the arguments, the program's name first. Its texts are those of
    // the translations installed when it is made.
    explicit CommandLine(const QStringList& arguments);

    // Why the arguments cannot be used; empty when they can.
    QString error() const { return error_; }
    // --help or --version: answered on the terminal, with no window.
    bool asksForInformation() const;
    // Prints the help or the version and ends the process with exit code 0.
    // Needs a QCoreApplication for the program's name and version.
    [[noreturn]] void answer();
    // The text the address field starts with instead of its own.
    std::optional<QString> address() const;

private:
    QCommandLineParser parser_;
    QCommandLineOption addressOption_;
    QCommandLineOption helpOption_;
    QCommandLineOption versionOption_;
    QStringList arguments_;
    QString error_;
};

// The process's arguments as texts, before any application object exists.
QStringList argumentList(int argc, char* argv[]);

} // namespace kolvane
