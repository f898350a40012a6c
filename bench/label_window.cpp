// The anchor of the start-up and memory figures: the least a Qt Widgets
// program does to show a window, built with Kolvane's flags. It shows the
// text given, so that it can show the same script as Kolvane does.
// Usage: kolvane_label_window [TEXT]
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    QLabel label(arguments.size() > 1 ? arguments.at(1) : QStringLiteral("Kolvane"));
    label.show();
    return QApplication::exec();
}
