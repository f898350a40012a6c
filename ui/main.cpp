#include "main.h"

#include "aboutmain.h"
#include "design_size.h"
#include "last_request_label.h"
#include "outcome_text.h"
#include "pictures.h"
#include "pixel_art_icon.h"
#include "readable_colours.h"
#include "shift_jis.h"
#include "text_fit.h"
#include "ui_main.h"

#include <view_text.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShortcut>

#include <algorithm>

namespace kolvane {

namespace {

QString fromCore(std::string_view text) {
    return shift_jis::decode(text);
}

// The core's own texts are English and marked for translation there.
QString translatedFromCore(std::string_view text) {
    return QCoreApplication::translate(kViewTextContext, std::string(text).c_str());
}

QByteArray bytesOf(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), ui_(std::make_unique<Ui::TForm1>()) {
    ui_->setupUi(this);
    applyDesignSize(*this);
    // Sizeable, with minimise but no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    ui_->StatusBar1->setSizeGripEnabled(true);
    // A label rather than the bar's message, which would hide the label
    // beside it while shown.
    statusText_ = new QLabel(ui_->StatusBar1);
    statusText_->setObjectName(QStringLiteral("StatusText"));
    statusText_->setTextFormat(Qt::PlainText);
    ui_->StatusBar1->addWidget(statusText_);
    // A whole session passes in a blink and ends on "No Login": this label
    // tells whether the request was carried out.
    lastRequest_ = new LastRequestLabel(ui_->StatusBar1);
    ui_->StatusBar1->addWidget(lastRequest_, 1);
    // Smaller than drawn, controls would vanish under the status bar.
    setMinimumSize(size());
    fitControlsToText(*this);
    // Builds the list's popup too, so that it takes its colours with the rest.
    fitProviderPopup();
    applyReadableColours(*this);
    showPictures();
    connectEvents();
    addConsoleAction();
    addStopAction();
    // One of the core's texts, translated with them.
    setStatusText("No Login");
}

TForm1::~TForm1() = default;

void TForm1::addConsoleAction() {
    link_.record().setChangeListener([this] {
        if (consoleWindow_ != nullptr) {
            consoleWindow_->recordChanged();
        }
    });
    // F12 opens the console in the usual desktop tools (a browser's
    // developer tools among them); like F1 it works from any field and takes
    // nothing from typing or from the buttons' Alt keys.
    auto* action = new QAction(tr("Router console"), this);
    action->setObjectName(QStringLiteral("ConsoleAction"));
    action->setShortcut(QKeySequence(Qt::Key_F12));
    QObject::connect(action, &QAction::triggered, this, &TForm1::showConsoleWindow);
    ui_->StatusBar1->addAction(action);
    ui_->StatusBar1->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TForm1::addStopAction() {
    // Escape gives up, as in a browser: a router that never answers, or a
    // peer that is no router, would otherwise hold the window for good.
    auto* action = new QAction(tr("Stop"), this);
    action->setObjectName(QStringLiteral("StopAction"));
    action->setShortcut(QKeySequence(Qt::Key_Escape));
    QObject::connect(action, &QAction::triggered, this, &TForm1::stopSession);
    ui_->StatusBar1->addAction(action);
}

void TForm1::stopSession() {
    link_.guarded([this] {
        if (link_.socket().isActive()) {
            link_.console().stopSession();
        }
    });
}

// Made when first asked for: most runs never open it, and its fixed-width
// font and widgets would only slow the start.
ConsoleWindow& TForm1::consoleWindow() {
    if (consoleWindow_ == nullptr) {
        consoleWindow_ = new ConsoleWindow(link_.record(), this);
    }
    return *consoleWindow_;
}

void TForm1::showConsoleWindow() {
    ConsoleWindow& window = consoleWindow();
    window.show();
    // Brought forward when it is open behind; a compositor may flag a
    // request for the window that has the keyboard already as urgent.
    if (!window.isActiveWindow()) {
        window.raise();
        window.activateWindow();
    }
}

void TForm1::connectEvents() {
    QObject::connect(ui_->SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    QObject::connect(ui_->SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    QObject::connect(ui_->SpeedButton3, &QToolButton::clicked, this, &TForm1::SpeedButton3Click);
    // toggled, not clicked: a box set from code must move its flag as well,
    // so that box and flag never disagree.
    QObject::connect(ui_->CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
    QObject::connect(ui_->CheckBox2, &QCheckBox::toggled, this, &TForm1::CheckBox2Click);
    QObject::connect(ui_->CheckBox3, &QCheckBox::toggled, this, &TForm1::CheckBox3Click);
    QObject::connect(ui_->Label6, &ClickLabel::clicked, this, &TForm1::Label6Click);
    // The buttons' own keys are in the window's description; F1 is the
    // desktop's key for help.
    auto* about = new QShortcut(QKeySequence(Qt::Key_F1), this);
    QObject::connect(about, &QShortcut::activated, this, &TForm1::Label6Click);
}

void TForm1::showPictures() {
    const QColor ink = ui_->SpeedButton2->palette().color(QPalette::ButtonText);
    const auto show = [ink](QToolButton& button, const char* const picture[]) {
        button.setIcon(pixelArtIcon(picture, ink, button.iconSize() * button.devicePixelRatioF()));
    };
    show(*ui_->SpeedButton1, pictures::kTelephone);
    show(*ui_->SpeedButton2, pictures::kCross);
    show(*ui_->SpeedButton3, pictures::kHand);
}

void TForm1::fitProviderPopup() {
    QAbstractItemView& view = *ui_->ComboBox1->view();
    int width = view.sizeHintForColumn(0) + 2 * view.frameWidth();
    if (ui_->ComboBox1->count() > ui_->ComboBox1->maxVisibleItems()) {
        width += view.verticalScrollBar()->sizeHint().width();
    }
    view.setMinimumWidth(width);
}

TForm2& TForm1::aboutWindow() {
    if (aboutWindow_ == nullptr) {
        aboutWindow_ = new TForm2(*this);
    }
    return *aboutWindow_;
}

void TForm1::SpeedButton1Click() {
    press(Button::Connect, &SessionConsole::SpeedButton1Click);
}

void TForm1::SpeedButton2Click() {
    press(Button::Disconnect, &SessionConsole::SpeedButton2Click);
}

void TForm1::SpeedButton3Click() {
    press(Button::GetProviderList, &SessionConsole::SpeedButton3Click);
}

void TForm1::press(Button button, void (SessionConsole::*action)()) {
    link_.guarded([&] {
        SessionConsole& console = link_.console();
        if (console.sendsPasswords(button) && !passwordsSendable()) {
            return;
        }
        (console.*action)();
    });
}

bool TForm1::passwordsSendable() {
    const struct {
        const QLineEdit* edit;
        QString refusal;
    } fields[] = {
        {ui_->Edit2, tr("The user password contains \"%1\", which the router's console cannot "
                        "receive (it has no Shift JIS form). Nothing was sent.")},
        {ui_->Edit3, tr("The administrator password contains \"%1\", which the router's console "
                        "cannot receive (it has no Shift JIS form). Nothing was sent.")},
    };
    for (const auto& field : fields) {
        if (const auto character = shift_jis::firstUnencodable(field.edit->text())) {
            showBox({QMessageBox::Warning,
                     QApplication::applicationName(),
                     field.refusal.arg(*character),
                     {}});
            return false;
        }
    }
    return true;
}

void TForm1::CheckBox1Click() {
    link_.guarded([this] {
        const bool sameAsUser = ui_->CheckBox1->isChecked();
        // A disabled edit drops out of the tab order by itself.
        ui_->Edit3->setEnabled(!sameAsUser);
        ui_->Label2->setEnabled(!sameAsUser);
        link_.console().CheckBox1Click(sameAsUser);
    });
}

void TForm1::CheckBox2Click() {
    link_.guarded([this] { link_.console().CheckBox2Click(ui_->CheckBox2->isChecked()); });
}

void TForm1::CheckBox3Click() {
    link_.guarded([this] { link_.console().CheckBox3Click(ui_->CheckBox3->isChecked()); });
}

void TForm1::Label6Click() {
    link_.guarded([this] {
        TForm2& about = aboutWindow();
        // Modal to this window: it takes no input meanwhile but keeps its
        // look, and the keyboard goes to the About window at once, with or
        // without a window manager to hand it over.
        about.show();
        about.raise();
        about.activateWindow();
    });
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    QMainWindow::closeEvent(event);
}

void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyReadableColours(*this);
        showPictures();
    }
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // A window resized before it is shown reports no old size: its controls
    // are still where they were drawn, for the smallest width.
    const int from = event->oldSize().isValid() ? event->oldSize().width() : minimumWidth();
    const int gained = width() - from;
    ui_->ComboBox1->resize(ui_->ComboBox1->width() + gained, ui_->ComboBox1->height());
    ui_->SpeedButton1->move(ui_->SpeedButton1->pos() + QPoint(gained, 0));
    ui_->SpeedButton2->move(ui_->SpeedButton2->pos() + QPoint(gained, 0));
}

void TForm1::FormClose() {
    // Nothing goes to the router: on a live connection only the disconnect
    // event runs.
    link_.guarded([this] { link_.console().closeConnection(); });
    if (consoleWindow_ != nullptr) {
        consoleWindow_->close();
    }
}

void TForm1::setStatusText(std::string_view text) {
    statusText_->setText(translatedFromCore(text));
}

void TForm1::addProvider(std::string_view name) {
    // The item keeps the router's bytes: the core gets back exactly what it
    // gave, whatever the decoder made of them.
    ui_->ComboBox1->addItem(fromCore(name), bytesOf(name));
    fitProviderPopup();
}

void TForm1::selectProvider(int index) {
    ui_->ComboBox1->setCurrentIndex(index);
}

int TForm1::selectedProvider() const {
    return ui_->ComboBox1->currentIndex();
}

std::string TForm1::providerText(int index) const {
    if (index < 0 || index >= ui_->ComboBox1->count()) {
        return {};
    }
    return ui_->ComboBox1->itemData(index).toByteArray().toStdString();
}

void TForm1::setDefaultRouteText(std::string_view text) {
    ui_->Edit4->setText(fromCore(text));
}

void TForm1::showOutcome(const SessionOutcome& outcome) {
    if (outcome.isFault()) {
        // A socket error is the application's, as the others are the router's.
        const QString caption =
            outcome.ending == Ending::SocketError ? QApplication::applicationName() : tr("Error");
        showBox({QMessageBox::Critical, caption, faultText(outcome),
                 QString::fromStdString(outcome.socketReport)});
    }
    // What the press came to has been told; a later failure is the box's.
    if (!outcome.afterRequestEnded) {
        // The name as the list shows it; none for a row it does not have.
        lastRequest_->showOutcome(outcome, ui_->ComboBox1->itemText(outcome.row));
    }
}

void TForm1::showRefusal(const QString& report) {
    showBox({QMessageBox::Critical, QApplication::applicationName(),
             faultText({.ending = Ending::SocketError}), report});
}

std::string TForm1::routerAddress() const {
    return ui_->Edit1->text().toStdString();
}

std::string TForm1::userPassword() const {
    return shift_jis::encode(ui_->Edit2->text());
}

std::string TForm1::adminPassword() const {
    return shift_jis::encode(ui_->Edit3->text());
}

void TForm1::showBox(const DueBox& box) {
    // One already waiting would tell the user nothing more, and a peer that
    // logs in again and again must not pile boxes up.
    if (std::find(dueBoxes_.begin(), dueBoxes_.end(), box) == dueBoxes_.end()) {
        dueBoxes_.push_back(box);
    }
    if (openBox_ == nullptr) {
        showNextBox();
    }
}

void TForm1::showNextBox() {
    if (dueBoxes_.empty()) {
        return;
    }
    const DueBox next = dueBoxes_.front();
    dueBoxes_.pop_front();
    auto* box = new QMessageBox(next.icon, next.caption, next.text, QMessageBox::Ok, this);
    box->setInformativeText(next.informativeText);
    // Texts may carry what the user typed or the system said: never markup.
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    openBox_ = box;
    QObject::connect(box, &QDialog::finished, this, [this] {
        openBox_ = nullptr;
        showNextBox();
    });
    openBox(*box);
}

void TForm1::openBox(QMessageBox& box) {
    box.show();
}

} // namespace kolvane
