/*
 * Sets up a read-only text view and describes it to screen readers. The accessible interface keeps
 * no text or caret of its own: each call reads or changes the widget's document and cursor.
 * Offsets are document positions, which match indexes into the plain text because each paragraph
 * break counts as one character.
 */
#include "console_text.h"

#include "accessible_widget.h"

#include <QTextBlock>

namespace kolvane {

namespace {

class ConsoleTextAccessible : public AccessibleTextWidget {
public:
    explicit ConsoleTextAccessible(ConsoleText& text)
        : AccessibleTextWidget(&text, QAccessible::Document) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    // QAccessibleTextInterface
    using QAccessibleWidget::text;
    // The end offset is exclusive: in "ab\ncd", 3 and 5 give "cd".
    QString text(int startOffset, int endOffset) const override {
        return all().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(all().size()); }
    int cursorPosition() const override { return edit().textCursor().position(); }
    void setCursorPosition(int position) override { edit().setTextCursor(cursorAt(position)); }
    int selectionCount() const override { return edit().textCursor().hasSelection() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        const QTextCursor cursor = edit().textCursor();
        // There is at most one selection, so any index but 0 gets the empty range 0 to 0.
        const bool selected = selectionIndex == 0 && cursor.hasSelection();
        *startOffset = selected ? cursor.selectionStart() : 0;
        *endOffset = selected ? cursor.selectionEnd() : 0;
    }
    // Setting a new cursor at the same position drops the selection and leaves the caret where it
    // was.
    void removeSelection(int) override { setCursorPosition(cursorPosition()); }
    // The start becomes the anchor and the end the caret, so cursorPosition() then gives
    // endOffset. The index is ignored: a new selection replaces the old one.
    void setSelection(int, int startOffset, int endOffset) override {
        QTextCursor cursor = cursorAt(startOffset);
        cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
        edit().setTextCursor(cursor);
    }
    // ensureCursorVisible() scrolls to the caret, so the caret has to move there first; this also
    // drops any selection.
    void scrollToSubstring(int startIndex, int) override {
        setCursorPosition(startIndex);
        edit().ensureCursorVisible();
    }
    // The text edit works in viewport coordinates and screen readers in screen coordinates, hence
    // the mapping here and, the other way, in characterRect().
    int offsetAtPoint(const QPoint& point) const override {
        return edit().cursorForPosition(edit().viewport()->mapFromGlobal(point)).position();
    }
    QRect characterRect(int offset) const override {
        const QRect caret = edit().cursorRect(cursorAt(offset));
        return QRect(edit().viewport()->mapToGlobal(caret.topLeft()), caret.size());
    }
    // A line of the console is a paragraph of the document: without
    // wrapping, each is one line on the screen.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        if (boundary != QAccessible::LineBoundary && boundary != QAccessible::ParagraphBoundary) {
            return QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset,
                                                          endOffset);
        }
        // The block's length counts its paragraph break, which is left out of the range. In
        // "ab\ncd", offset 4 finds the block at 3 with length 3, giving 3 to 5 and "cd".
        const QTextBlock line = edit().document()->findBlock(offset);
        if (!line.isValid()) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = line.position();
        *endOffset = line.position() + line.length() - 1;
        return line.text();
    }

private:
    ConsoleText& edit() const { return *static_cast<ConsoleText*>(widget()); }
    QString all() const { return edit().toPlainText(); }
    // A separate cursor on the same document: the visible caret stays put until setTextCursor() is
    // called with it.
    QTextCursor cursorAt(int position) const {
        QTextCursor cursor(edit().document());
        cursor.setPosition(position);
        return cursor;
    }
};

} // namespace

ConsoleText::ConsoleText(QWidget* parent) : QPlainTextEdit(parent) {
    installAccessibleFactory<ConsoleText, ConsoleTextAccessible>();
    setReadOnly(true);
    // Must follow setReadOnly(), which resets these flags and would take keyboard selection, and
    // the caret with it, away again.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // textAtOffset() relies on this when it treats a screen line as a paragraph.
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

} // namespace kolvane
