// The anchor of kolvanectl's memory figure: the least a Qt Core program
// does, its application object and one turn of the event loop, built with
// Kolvane's flags.
#include <QCoreApplication>
#include <QTimer>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return QCoreApplication::exec();
}
