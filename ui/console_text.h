#pragma once

#include <QPlainTextEdit>

namespace kolvane {

// The Router console's text: read-only, with a caret that the arrows move.
// Screen readers see it as a document, to be read line by line, not as a
// field to type in.
class ConsoleText : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit ConsoleText(QWidget* parent = nullptr);
};

} // namespace kolvane
