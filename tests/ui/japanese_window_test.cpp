// The windows under a Japanese desktop (the test runs with
// LANG=ja_JP.UTF-8): every text the user reads is Japanese, Qt's own texts
// too, and a whole session through the Japanese window sends the router
// exactly what the English window sends.

#include "recording_form.h"
#include "window_router.h"

#include <aboutmain.h>
#include <application_setup.h>
#include <console_transcript.h>
#include <test_data.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <memory>

Q_DECLARE_METATYPE(kolvane::Fault)

using namespace kolvane;

namespace {

// Names and numbers, the same in every language.
// Japanese software keeps the copyright formula in English, as it keeps the names.
const QStringList kNeverTranslated = {"Kolvane", "RTA50i", "Ver.",
                                      "1.06",    "OK",     "All rights reserved."};

bool writtenInJapanese(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x3040 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF);
    });
}

// Every text of a window that the user reads or hears from a screen reader,
// each with where it stands.
QList<std::pair<QString, QString>> textsOf(QWidget& window) {
    QList<std::pair<QString, QString>> texts = {{"title", window.windowTitle()}};
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
        const QString name = widget->objectName();
        // Qt's inner widgets (scroll bars, viewports) are Qt's to name.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) {
            continue;
        }
        if (qobject_cast<QLabel*>(widget) != nullptr ||
            qobject_cast<QAbstractButton*>(widget) != nullptr) {
            texts.append({name + " text", widget->property("text").toString()});
        }
        texts.append({name + " hint", widget->toolTip()});
        if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget)) {
            texts.append({name + " accessible name", node->text(QAccessible::Name)});
            texts.append({name + " accessible description", node->text(QAccessible::Description)});
        }
        for (const QAction* action : widget->actions()) {
            texts.append({name + " action", action->text()});
        }
    }
    return texts;
}

// The English texts are the sources: no translator, no translation.
void speakEnglish() {
    const auto translators = qApp->findChildren<QTranslator*>();
    for (QTranslator* translator : translators) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

void speakJapanese() {
    speakEnglish();
    kolvane::installTranslators(QStringLiteral(KOLVANE_BUILT_TRANSLATIONS));
    // Kolvane's and Qt's.
    QCOMPARE(qApp->findChildren<QTranslator*>().size(), 2);
}

// What a user and the router saw of the list read and a provider connected.
struct Session {
    QStringList statuses;
    QStringList providers;
    QString defaultRoute;
    QByteArray transcript;
    QString console;
    qsizetype boxes = 0;
    QString lastRequest;
};

} // namespace

class JapaneseWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void desktopLanguageIsJapanese();
    void everyTextOfTheWindowsIsJapanese();
    void windowKeepsItsDesignedSize();
    void qtOwnTextsAreJapanese();
    void listReadAndProviderConnected();
    void boxesAreJapanese_data();
    void boxesAreJapanese();
    void unsendablePasswordBoxIsJapanese();

private:
    void startForm();
    // Reads the list, then connects the third provider moving the default
    // route to it, in the language now installed.
    void listThenConnect(Session& seen);

    std::unique_ptr<RecordingForm> form_;
    WindowRouter router_;
};

void JapaneseWindowTest::initTestCase() {
    kolvane::setUpApplication();
    QApplication::setQuitOnLastWindowClosed(false);
}

void JapaneseWindowTest::init() {
    speakJapanese();
}

void JapaneseWindowTest::cleanup() {
    form_.reset();
    router_.stop();
}

void JapaneseWindowTest::startForm() {
    form_ = std::make_unique<RecordingForm>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void JapaneseWindowTest::desktopLanguageIsJapanese() {
    QCOMPARE(QLocale::system().language(), QLocale::Japanese);
}

void JapaneseWindowTest::everyTextOfTheWindowsIsJapanese() {
    startForm();
    QCOMPARE(form_->findChild<QLabel*>("StatusText")->text(), QStringLiteral("待機中"));
    TForm2& about = form_->aboutWindow();
    about.show();
    ConsoleWindow& console = form_->consoleWindow();
    console.show();
    QVERIFY(QTest::qWaitForWindowExposed(&console));

    int checked = 0;
    for (QWidget* window : {static_cast<QWidget*>(form_.get()), static_cast<QWidget*>(&about),
                            static_cast<QWidget*>(&console)}) {
        for (const auto& [where, text] : textsOf(*window)) {
            if (text.isEmpty() || kNeverTranslated.contains(text)) {
                continue;
            }
            QVERIFY2(writtenInJapanese(text), qPrintable(where + ": " + text));
            ++checked;
        }
    }
    // Labels, boxes, hints, accessible names and descriptions, titles,
    // actions and buttons of the three windows.
    QVERIFY2(checked >= 40, qPrintable(QString::number(checked)));
}

void JapaneseWindowTest::windowKeepsItsDesignedSize() {
    startForm();
    QCOMPARE(form_->size(), QSize(287, 235));
    QCOMPARE(form_->minimumSize(), QSize(287, 235));
    QCOMPARE(form_->aboutWindow().size(), QSize(233, 54));
}

// The edits' context menus come from Qt, translated by Qt's own files.
void JapaneseWindowTest::qtOwnTextsAreJapanese() {
    startForm();
    std::unique_ptr<QMenu> menu(form_->findChild<QLineEdit*>("Edit1")->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        // Without the shortcut that follows a tab.
        texts.append(action->text().section(QLatin1Char('\t'), 0, 0));
    }
    QVERIFY2(texts.contains(QStringLiteral("元に戻す(&U)")), qPrintable(texts.join(", ")));
    QVERIFY2(texts.contains(QStringLiteral("貼り付け(&P)")), qPrintable(texts.join(", ")));
}

void JapaneseWindowTest::listThenConnect(Session& seen) {
    startForm();
    kolvane::SimulatorOptions options;
    options.listingFile = kolvane::testing::testDataFile("shift-jis-names.txt");
    // The pager asks for a space on the way.
    options.pageLines = 10;
    router_.start(*form_, options);

    form_->SpeedButton3Click();
    router_.waitForSessions(*form_, 1);
    auto& list = *form_->findChild<QComboBox*>("ComboBox1");
    list.setCurrentIndex(2);
    form_->findChild<QCheckBox*>("CheckBox2")->setChecked(true);
    form_->SpeedButton1Click();
    router_.waitForSessions(*form_, 2);

    seen.statuses = form_->statuses;
    for (int i = 0; i < list.count(); ++i) {
        seen.providers.append(list.itemText(i));
    }
    seen.defaultRoute = form_->findChild<QLineEdit*>("Edit4")->text();
    seen.transcript = router_->transcript().text();
    seen.console = consoleTranscript(form_->link().record());
    seen.boxes = form_->boxes.size();
    seen.lastRequest = form_->findChild<QLabel*>("LastRequest")->text();
    form_.reset();
    router_.stop();
}

void JapaneseWindowTest::listReadAndProviderConnected() {
    speakEnglish();
    Session english;
    listThenConnect(english);
    if (QTest::currentTestFailed()) {
        return;
    }
    speakJapanese();
    Session japanese;
    listThenConnect(japanese);
    if (QTest::currentTestFailed()) {
        return;
    }

    const QStringList listing = {"RTA50iに接続中",
                                 "ログインパスワード送信中",
                                 "ユーザログイン済み",
                                 "管理者モードへ移行中",
                                 "管理者パスワード送信中",
                                 "管理者ログイン済み",
                                 "設定取得中",
                                 "完了",
                                 "ログアウト中",
                                 "待機中"};
    const QStringList connecting = {"RTA50iに接続中",
                                    "ログインパスワード送信中",
                                    "ユーザログイン済み",
                                    "管理者モードへ移行中",
                                    "管理者パスワード送信中",
                                    "管理者ログイン済み",
                                    "完了",
                                    "ログアウト中",
                                    "待機中"};
    QCOMPARE(japanese.statuses, listing + connecting);
    QCOMPARE(english.statuses.first(), QStringLiteral("Connect to RTA50i"));

    // What went to the router, byte for byte, and what came from it.
    QVERIFY(japanese.transcript.contains("line admin \"connect 3\""));
    QCOMPARE(japanese.transcript, english.transcript);
    QCOMPARE(japanese.providers, english.providers);
    QCOMPARE(japanese.providers.value(0), QStringLiteral("さくらネット"));
    QCOMPARE(japanese.defaultRoute, english.defaultRoute);
    QCOMPARE(japanese.boxes, 0);
    // The provider, as the list shows it, the request, then the time: the
    // translation puts the words in its own order.
    const QString connected = japanese.providers.value(2) + QStringLiteral("を接続 ");
    QVERIFY2(japanese.lastRequest.startsWith(connected), qPrintable(japanese.lastRequest));
    QCOMPARE(japanese.lastRequest.size(), connected.size() + 8);
    QVERIFY2(english.lastRequest.startsWith(QLatin1String("connect ")),
             qPrintable(english.lastRequest));

    // The Router console names Kolvane's keys and the ends in Japanese; the
    // router's own lines stay as it wrote them.
    for (const char* marker : {"» (パスワード)", "» (Enterキー)", "» (スペースキー)",
                               "=== ルータが接続を閉じました ==="}) {
        QVERIFY2(japanese.console.contains(QString::fromUtf8(marker)), marker);
    }
    for (const char* untranslated : {"(password)", "(Enter)", "(Space)", "Closed by"}) {
        QVERIFY2(!japanese.console.contains(QLatin1String(untranslated)), untranslated);
    }
    QVERIFY(japanese.console.contains(QStringLiteral("» show config")));
    QVERIFY(japanese.console.contains(QStringLiteral("Password:")));
}

void JapaneseWindowTest::boxesAreJapanese_data() {
    QTest::addColumn<QString>("listing");
    QTest::addColumn<kolvane::Fault>("fault");
    // Typed over the right one, if not empty.
    QTest::addColumn<QString>("wrongPasswordField");
    // Caption, text and informative text of each box in turn; {port} is
    // the router's.
    QTest::addColumn<QStringList>("boxes");

    QTest::newRow("listing without providers")
        << "no-providers.txt" << kolvane::Fault::None << ""
        << QStringList{"エラー",
                       "プロバイダ一覧を取得できませんでした。設定にプロバイダが見つかりません。",
                       ""};
    QTest::newRow("router closing mid-listing")
        << "three-providers.txt" << kolvane::Fault::CloseMidListing << ""
        << QStringList{"エラー", "プロバイダ一覧を読み終える前に、RTA50iが接続を閉じました。", ""};
    QTest::newRow("connection refused, with the socket layer's report")
        << "three-providers.txt" << kolvane::Fault::Refuse << ""
        << QStringList{"Kolvane", "RTA50iと通信できませんでした。",
                       "接続を拒否されました (127.0.0.1:{port})"};
    QTest::newRow("user password refused")
        << "three-providers.txt" << kolvane::Fault::None << "Edit2"
        << QStringList{
               "エラー",
               "RTA50iがユーザパスワードを受け付けませんでした。パスワードを確認してください。",
               ""};
    QTest::newRow("administrator password refused")
        << "three-providers.txt" << kolvane::Fault::None << "Edit3"
        << QStringList{
               "エラー",
               "RTA50iが管理者パスワードを受け付けませんでした。パスワードを確認してください。",
               ""};
}

void JapaneseWindowTest::boxesAreJapanese() {
    QFETCH(QString, listing);
    QFETCH(kolvane::Fault, fault);
    QFETCH(QString, wrongPasswordField);
    QFETCH(QStringList, boxes);
    startForm();
    kolvane::SimulatorOptions options;
    options.listingFile = kolvane::testing::testDataFile(listing);
    options.fault = fault;
    router_.start(*form_, options);
    if (!wrongPasswordField.isEmpty()) {
        form_->findChild<QLineEdit*>(wrongPasswordField)->setText(QStringLiteral("wrong"));
    }

    form_->SpeedButton3Click();
    QTRY_COMPARE_WITH_TIMEOUT(form_->boxes.size() * 3, boxes.size(), WindowRouter::kSessionMs);
    const QString port = QString::number(router_->port());
    for (qsizetype i = 0; i < form_->boxes.size(); ++i) {
        QCOMPARE(form_->boxes.at(i).caption, boxes.at(3 * i));
        QCOMPARE(form_->boxes.at(i).text, boxes.at(3 * i + 1));
        QCOMPARE(form_->boxes.at(i).informativeText,
                 QString(boxes.at(3 * i + 2)).replace(QLatin1String("{port}"), port));
        QCOMPARE(form_->boxes.at(i).icon, QMessageBox::Critical);
    }
    QTRY_COMPARE(form_->statuses.last(), QStringLiteral("待機中"));
}

void JapaneseWindowTest::unsendablePasswordBoxIsJapanese() {
    startForm();
    form_->findChild<QLineEdit*>("Edit2")->setText(QStringLiteral("pass€"));
    form_->SpeedButton3Click();

    QCOMPARE(form_->boxes.size(), 1);
    QCOMPARE(form_->boxes.first().text,
             QStringLiteral("ユーザパスワードの「€」はShift JISで表せない文字のため、"
                            "ルータのコンソールに送れません。何も送信していません。"));
    QVERIFY(!form_->link().socket().isActive());
}

QTEST_MAIN(JapaneseWindowTest)
#include "japanese_window_test.moc"
