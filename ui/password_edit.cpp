/*
 * Keeps the characters of a password out of reach of assistive tools by two routes. Queries are
 * answered by an accessible interface that builds its texts from the password's length alone. Text
 * change events pass through a process-wide update handler, which puts masked copies in place of
 * those that come from a password field and hands everything else on as it is. Both routes write
 * one asterisk per QString unit, so offsets in the mask and in the real text agree. The first
 * field constructed installs the handler.
 */
#include "password_edit.h"

#include "accessible_widget.h"

namespace kolvane {

namespace {

// The count is in UTF-16 units, as in QString::size(): a character outside the basic plane gives
// two asterisks, and caret offsets still fit.
QString stars(qsizetype count) {
    return QString(count, u'*');
}

// What a screen reader may know of a password field: its name, its state,
// where the caret and the selection are, and one "*" per character.
class PasswordAccessible : public AccessibleTextWidget {
public:
    explicit PasswordAccessible(PasswordEdit& edit)
        : AccessibleTextWidget(&edit, QAccessible::EditableText) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.passwordEdit = true;
        state.editable = !edit().isReadOnly();
        state.readOnly = edit().isReadOnly();
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return masked();
        }
        return QAccessibleWidget::text(kind);
    }

    // QAccessibleTextInterface. Asterisks make no words or sentences: the
    // field is walked by character, or else read as one line.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        // The offset plays no part here: five characters give 0, 5 and "*****" wherever the caller
        // points.
        if (boundary != QAccessible::CharBoundary) {
            *startOffset = 0;
            *endOffset = characterCount();
            return masked();
        }
        // An offset equal to the count is past the last character: with five characters, 0 to 4
        // are answered.
        if (offset < 0 || offset >= characterCount()) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = offset;
        *endOffset = offset + 1;
        return stars(1);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        // For the other boundaries the field is one single line with nothing before it; -1 leads
        // textAtOffset into its out-of-range answer. By character, offset 3 gives the range 2 to
        // 3, and offset 0 gives nothing.
        return textAtOffset(boundary == QAccessible::CharBoundary ? offset - 1 : -1,
                            QAccessible::CharBoundary, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        return textAtOffset(boundary == QAccessible::CharBoundary ? offset + 1 : -1,
                            QAccessible::CharBoundary, startOffset, endOffset);
    }
    QString text(int startOffset, int endOffset) const override {
        if (startOffset < 0 || endOffset < startOffset) {
            return {};
        }
        // mid() cuts an end that lies past the text: 2 to 10 in a field of five gives three
        // asterisks.
        return masked().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(edit().text().size()); }
    int cursorPosition() const override { return edit().cursorPosition(); }
    void setCursorPosition(int position) override { edit().setCursorPosition(position); }
    int selectionCount() const override { return edit().hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && edit().hasSelectedText()) {
            *startOffset = edit().selectionStart();
            *endOffset = edit().selectionEnd();
        }
    }
    void removeSelection(int) override { edit().deselect(); }
    void setSelection(int, int startOffset, int endOffset) override {
        // QLineEdit wants a start and a length: 2 to 5 becomes start 2, length 3.
        edit().setSelection(startOffset, endOffset - startOffset);
    }
    // The line edit scrolls to keep its caret in view, so the caret itself moves to the end of the
    // substring.
    void scrollToSubstring(int, int endIndex) override { edit().setCursorPosition(endIndex); }
    int offsetAtPoint(const QPoint& point) const override {
        return edit().cursorPositionAt(edit().mapFromGlobal(point));
    }
    // Measured from the caret, whose place the field reports: a magnifier
    // follows the typing with it.
    QRect characterRect(int offset) const override {
        const QRect caret = edit().inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics metrics(edit().font());
        const QString shown = edit().displayText();
        // The caret's x already includes any scrolling, so only the distance from it is added.
        // With the caret at offset 3 and x 20, and mask characters 6 wide, offset 1 lies at 20 + 6
        // - 18 = 8.
        const int x = caret.x() + metrics.horizontalAdvance(shown.left(offset)) -
                      metrics.horizontalAdvance(shown.left(edit().cursorPosition()));
        const QRect local(x, caret.y(), metrics.horizontalAdvance(shown.mid(offset, 1)),
                          caret.height());
        return QRect(edit().mapToGlobal(local.topLeft()), local.size());
    }

private:
    PasswordEdit& edit() const { return *static_cast<PasswordEdit*>(widget()); }
    QString masked() const { return stars(edit().text().size()); }
};

// Qt's line edit puts the characters themselves into its text events; the
// events of a password field go on with as many asterisks instead, to the
// handler installed before this one or, with none, to Qt's own delivery.
QAccessible::UpdateHandler previousHandler = nullptr;
void maskPasswordEvents(QAccessibleEvent* event);

void deliver(QAccessibleEvent* event) {
    if (previousHandler != nullptr) {
        previousHandler(event);
        return;
    }
    // Qt's own delivery to the bus has no public entry but this one: step
    // aside for the one event.
    QAccessible::installUpdateHandler(nullptr);
    // With the handler still installed, this call would come straight back to maskPasswordEvents
    // and never end.
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(maskPasswordEvents);
}

// Each text is masked at its own length and in the order given: replacing three characters by one
// sends "***" and "*".
template <typename MaskedEvent, typename... Texts>
void deliverMasked(QObject* edit, const QAccessibleTextCursorEvent& original, int position,
                   const Texts&... texts) {
    MaskedEvent masked(edit, position, stars(texts.size())...);
    // The event's constructor sets a caret position of its own; the original's must replace it.
    masked.setCursorPosition(original.cursorPosition());
    deliver(&masked);
}

void maskPasswordEvents(QAccessibleEvent* event) {
    // An event without an object gives null here too and passes unchanged.
    auto* edit = qobject_cast<PasswordEdit*>(event->object());
    if (edit == nullptr) {
        deliver(event);
        return;
    }
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto& inserted = *static_cast<QAccessibleTextInsertEvent*>(event);
        deliverMasked<QAccessibleTextInsertEvent>(edit, inserted, inserted.changePosition(),
                                                  inserted.textInserted());
        return;
    }
    case QAccessible::TextRemoved: {
        const auto& removed = *static_cast<QAccessibleTextRemoveEvent*>(event);
        deliverMasked<QAccessibleTextRemoveEvent>(edit, removed, removed.changePosition(),
                                                  removed.textRemoved());
        return;
    }
    case QAccessible::TextUpdated: {
        const auto& updated = *static_cast<QAccessibleTextUpdateEvent*>(event);
        deliverMasked<QAccessibleTextUpdateEvent>(edit, updated, updated.changePosition(),
                                                  updated.textRemoved(), updated.textInserted());
        return;
    }
    default:
        deliver(event);
    }
}

} // namespace

PasswordEdit::PasswordEdit(QWidget* parent) : QLineEdit(parent) {
    setEchoMode(QLineEdit::Password);
    installAccessibleFactory<PasswordEdit, PasswordAccessible>();
    // Runs once, however many fields are made: a second installation would return
    // maskPasswordEvents as its own predecessor, and deliver would call it forever.
    static const bool maskingEvents = [] {
        previousHandler = QAccessible::installUpdateHandler(maskPasswordEvents);
        return true;
    }();
    Q_UNUSED(maskingEvents);
}

} // namespace kolvane
