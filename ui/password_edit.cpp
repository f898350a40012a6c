#include "password_edit.h"

#include <QAccessible>

namespace kolvane {

namespace {

// The count is in UTF-16 units, as in QString::size(): a character outside the basic plane gives
// two asterisks, and caret offsets still fit.
QString stars(qsizetype count) {
    return QString(count, u'*');
}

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
    static const bool maskingEvents = [] {
        previousHandler = QAccessible::installUpdateHandler(maskPasswordEvents);
        return true;
    }();
    Q_UNUSED(maskingEvents);
}

} // namespace kolvane
