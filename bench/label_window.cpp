// The anchor of the start-up and memory figures: the least a Qt Widgets
// program does to show a window, built with Kolvane's flags.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Kolvane"));
    label.show();
    return QApplication::exec();
}
