#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TForm2;
}

namespace kolvane {

// The About window: name, version and rights notice. It is created once and
// kept; closing it only hides it. It is modal to the main window: while it
// is open the main window takes no input but keeps its look, and closing it
// gives the keyboard back to the main window.
class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(QWidget& mainWindow);
    ~TForm2() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Button1Click();
    void FormClose();

    std::unique_ptr<Ui::TForm2> ui_;
    QWidget& mainWindow_;
    bool shownBefore_ = false;
};

} // namespace kolvane
