// Kolvane: the program's entry point.

#include "aboutmain.h"
#include "application_setup.h"
#include "main.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

namespace {

// The application's error display, for an error that escaped the windows.
void showStartupError(const std::exception& error) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                    QString::fromLocal8Bit(error.what()), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void run() {
    TForm1 form1;
    TForm2 form2(form1);
    form1.setAboutWindow(form2);
    form1.show();
    QApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    try {
        kolvane::setUpApplication();
        run();
    } catch (const std::exception& error) {
        showStartupError(error);
    }
    // The exit code is 0 whatever happened: errors have been shown.
    return 0;
}
