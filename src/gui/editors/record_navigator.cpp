#include "record_navigator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace kelvara {

RecordNavigator::RecordNavigator(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("dtaTable"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("lblTotalRecords"));
    caption_->setAlignment(Qt::AlignCenter);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    row->addWidget(addButton("cmdMoveFirst", QStyle::SP_MediaSkipBackward, &RecordNavigator::moveFirst));
    row->addWidget(
        addButton("cmdMovePrevious", QStyle::SP_MediaSeekBackward, &RecordNavigator::movePrevious));
    row->addWidget(caption_, 1);
    row->addWidget(addButton("cmdMoveNext", QStyle::SP_MediaSeekForward, &RecordNavigator::moveNext));
    row->addWidget(addButton("cmdMoveLast", QStyle::SP_MediaSkipForward, &RecordNavigator::moveLast));
}

QToolButton* RecordNavigator::addButton(const char* name, int icon, void (RecordNavigator::*move)()) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)));
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(false);
    button->installEventFilter(this);
    connect(button, &QToolButton::clicked, this, move);
    return button;
}

void RecordNavigator::setCaption(const QString& caption) {
    caption_->setText(caption);
}

QString RecordNavigator::caption() const {
    return caption_->text();
}

bool RecordNavigator::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) emit pressed();
    return QFrame::eventFilter(watched, event);
}

void RecordNavigator::mousePressEvent(QMouseEvent* event) {
    emit pressed();
    QFrame::mousePressEvent(event);
}

} // namespace kelvara
