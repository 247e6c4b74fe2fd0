// Message boxes as the user sees them: a file or record name from outside is shown as it
// is written, never read as markup (a heading, a colour, an image looked up on disk).
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

#include "services/messages.h"

namespace kelvara {
namespace {

TEST(MessagesTest, OutsideTextIsShownAsPlainText) {
    const QString hostile = "<h1><font color=red>Store</font><img src=x.png></h1>.crf";
    MessageHook catchAll = setDefaultMessageHook(nullptr); // a real box this time
    for (auto show : {&showWarning, &showError, &showInformation}) {
        Qt::TextFormat format = Qt::RichText;
        QString text;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            format = label ? label->textFormat() : box->textFormat();
            text = box->text();
            box->accept();
        });
        show(nullptr, hostile);
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(text, hostile);
    }
    setDefaultMessageHook(catchAll);
}

} // namespace
} // namespace kelvara
