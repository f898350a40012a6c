#include "provider_list.h"

#include <QEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace kolvane {

ProviderList::ProviderList(QWidget* parent) : QComboBox(parent) {
    QObject::connect(this, &QComboBox::currentTextChanged, this,
                     &ProviderList::showFullNameIfCut);
}

QString ProviderList::shownName() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The style draws the name one pixel in from each side of the field.
    return fontMetrics().elidedText(currentText(), Qt::ElideRight, field.width() - 2);
}

// As QComboBox paints itself, with the name cut to fit.
void ProviderList::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = shownName();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void ProviderList::resizeEvent(QResizeEvent* event) {
    QComboBox::resizeEvent(event);
    showFullNameIfCut();
}

void ProviderList::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        showFullNameIfCut();
    }
}

void ProviderList::showFullNameIfCut() {
    const bool cut = shownName() != currentText();
    if (cut && !showingFullName_) {
        hint_ = toolTip();
    }
    const QString description = cut ? currentText() : hint_;
    if (cut || showingFullName_) {
        setToolTip(description);
        setAccessibleDescription(description);
    }
    showingFullName_ = cut;
}

} // namespace kolvane
