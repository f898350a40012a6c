// Kolvane: the program's entry point.

#include "application_setup.h"
#include "command_line.h"
#include "main.h"
#include "stored_passwords.h"

#include <desktop_language.h>

#include <QApplication>
#include <QMessageBox>
#include <QTextStream>

#include <fontconfig/fontconfig.h>

#include <exception>
#include <optional>
#include <thread>

namespace {

// The application's error display, for an error that escaped the windows.
void showStartupError(const std::exception& error) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                    QString::fromLocal8Bit(error.what()), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void run(const std::optional<QString>& address) {
    kolvane::TForm1 form1;
    if (address)
        kolvane::setStartAddress(form1, *address);
    kolvane::fillPasswordsOnceShown(form1);
    form1.show();
    QApplication::exec();
}

// --help and --version are answered before Qt looks for a display, so that
// they work on a terminal without one.
void answerInformationRequest(int& argc, char* argv[]) {
    if (!kolvane::CommandLine(kolvane::argumentList(argc, argv)).asksForInformation())
        return;
    QCoreApplication application(argc, argv);
    kolvane::nameApplication();
    kolvane::installTranslators(kolvane::translationsDirectory());
    // Read again, now in the desktop's language.
    kolvane::CommandLine(kolvane::argumentList(argc, argv)).answer();
}

} // namespace

int main(int argc, char* argv[]) {
    answerInformationRequest(argc, argv);
    // Fontconfig reads its configuration and the font caches once, when the
    // window first asks for a font: some 4 ms that a second core can spend
    // while Qt connects to the display. Fontconfig is thread-safe.
    std::jthread fontconfigStart(FcInit);
    QApplication application(argc, argv);
    fontconfigStart.join();
    kolvane::installTranslators(kolvane::translationsDirectory());
    // The QApplication has taken Qt's own options (-platform, -style, ...).
    const kolvane::CommandLine commandLine(QApplication::arguments());
    if (!commandLine.error().isEmpty()) {
        QTextStream(stderr) << "kolvane: " << commandLine.error() << "\n"
                            << kolvane::CommandLine::tr("Try 'kolvane --help'.") << "\n";
        return 1;
    }
    try {
        kolvane::setUpApplication();
        run(commandLine.address());
    } catch (const std::exception& error) {
        showStartupError(error);
    }
    // The exit code is 0 whatever happened: errors have been shown.
    return 0;
}
