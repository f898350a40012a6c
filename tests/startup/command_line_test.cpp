// Kolvane's command line, and the address it puts into the main window.

#include <application_setup.h>
#include <command_line.h>
#include <main.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <optional>

using namespace kolvane;

Q_DECLARE_METATYPE(std::optional<QString>)

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void readsTheOptions_data();
    void readsTheOptions();
    void addressOnlyFillsTheAddressField_data();
    void addressOnlyFillsTheAddressField();
};

void CommandLineTest::readsTheOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("information");
    QTest::addColumn<std::optional<QString>>("address");
    QTest::addColumn<QString>("errorMentions"); // empty: no error

    const std::optional<QString> none;
    const auto at = [](const char* text) {
        return std::optional<QString>(QString::fromUtf8(text));
    };
    QTest::newRow("no options") << QStringList{} << false << none << QString();
    QTest::newRow("address") << QStringList{"--address", "10.0.0.5"} << false << at("10.0.0.5")
                             << QString();
    QTest::newRow("address with = and a port")
        << QStringList{"--address=[::1]:2323"} << false << at("[::1]:2323") << QString();
    QTest::newRow("empty address") << QStringList{"--address="} << false << at("") << QString();
    QTest::newRow("the last address counts")
        << QStringList{"--address", "10.0.0.5", "--address", "10.0.0.6:23"} << false
        << at("10.0.0.6:23") << QString();
    QTest::newRow("version") << QStringList{"--version"} << true << none << QString();
    QTest::newRow("-v") << QStringList{"-v"} << true << none << QString();
    QTest::newRow("help") << QStringList{"--help"} << true << none << QString();
    QTest::newRow("-h") << QStringList{"-h"} << true << none << QString();
    QTest::newRow("help-all") << QStringList{"--help-all"} << true << none << QString();
    QTest::newRow("address without its value")
        << QStringList{"--address"} << false << none << QString("address");
    QTest::newRow("no password option")
        << QStringList{"--password", "secret"} << false << none << QString("password");
    QTest::newRow("no admin password option")
        << QStringList{"--admin-password=secret"} << false << none << QString("admin-password");
    QTest::newRow("an address without --address")
        << QStringList{"192.168.0.1"} << false << none << QString("192.168.0.1");
}

void CommandLineTest::readsTheOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, information);
    QFETCH(std::optional<QString>, address);
    QFETCH(QString, errorMentions);

    const kolvane::CommandLine commandLine(QStringList{"kolvane"} + arguments);
    QCOMPARE(commandLine.asksForInformation(), information);
    if (errorMentions.isEmpty()) {
        QCOMPARE(commandLine.error(), QString());
        QCOMPARE(commandLine.address(), address);
    } else {
        QVERIFY2(commandLine.error().contains(errorMentions), qPrintable(commandLine.error()));
    }
}

void CommandLineTest::addressOnlyFillsTheAddressField_data() {
    QTest::addColumn<QString>("address");
    QTest::newRow("host and port") << QStringLiteral("127.0.0.1:2323");
    QTest::newRow("IPv6 with port") << QStringLiteral("[::1]:2323");
    QTest::newRow("empty") << QString();
}

void CommandLineTest::addressOnlyFillsTheAddressField() {
    QFETCH(QString, address);
    TForm1 form;
    kolvane::setStartAddress(form, address);

    const auto field = [&form](const char* name) {
        return form.findChild<QLineEdit*>(QLatin1String(name))->text();
    };
    QCOMPARE(field("Edit1"), address);
    QCOMPARE(field("Edit2"), QString());
    QCOMPARE(field("Edit3"), QString());
}

QTEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
