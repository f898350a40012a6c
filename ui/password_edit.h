#pragma once

#include <QLineEdit>

namespace kolvane {

// A password field that keeps its characters to itself on the accessibility
// bus as well as on the screen. Qt's line edit announces every character
// typed, and the old text when the field is cleared, to any program of the
// session that listens; here screen readers hear one "*" per character, as
// from a desktop's own password entries. Reading the field is Qt's own
// answer: no text at all.
class PasswordEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit PasswordEdit(QWidget* parent = nullptr);
};

} // namespace kolvane
