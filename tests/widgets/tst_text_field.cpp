#include "widgets/text_field.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

TextField::Validator required(const QString& message)
{
    return [message](const QString& text) -> std::optional<QString> {
        if (text.isEmpty())
            return message;
        return std::nullopt;
    };
}

} // namespace

class TextFieldTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void enterStaysInTheField()
    {
        // In a dialog, Enter in a bare line edit would press the default button.
        QDialog dialog;
        auto* field = new TextField(QStringLiteral("Code"));
        auto* ok = new QPushButton(QStringLiteral("OK"));
        ok->setDefault(true);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(field);
        layout->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        QSignalSpy pressed(ok, &QPushButton::clicked);
        QSignalSpy returned(field->lineEdit(), &QLineEdit::returnPressed);
        field->lineEdit()->setFocus();
        QTest::keyClicks(field->lineEdit(), QStringLiteral("123456"));
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
        QTest::keyClick(field->lineEdit(), Qt::Key_Enter);

        QCOMPARE(pressed.count(), 0);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // The line edit's own signal still tells whoever asks for it.
        QCOMPARE(returned.count(), 2);
        QCOMPARE(field->text(), QStringLiteral("123456"));
    }

    void rulesRunOnlyWhenAsked()
    {
        TextField email(QStringLiteral("Email Address"));
        TextField password(QStringLiteral("Password"));
        email.setValidator(required(QStringLiteral("Please enter your email")));
        password.setValidator(required(QStringLiteral("Please enter your password")));

        // Every field shows its message, not only the first that fails.
        QVERIFY(!TextField::validateAll({&email, &password}));
        QCOMPARE(email.errorText(), QStringLiteral("Please enter your email"));
        QCOMPARE(password.errorText(), QStringLiteral("Please enter your password"));

        // Typing does not clear a message; the next validation does.
        email.setText(QStringLiteral("a@b.co"));
        QCOMPARE(email.errorText(), QStringLiteral("Please enter your email"));
        QVERIFY(!TextField::validateAll({&email, &password}));
        QCOMPARE(email.errorText(), QString());
        QCOMPARE(password.errorText(), QStringLiteral("Please enter your password"));

        password.setText(QStringLiteral("x"));
        QVERIFY(TextField::validateAll({&email, &password}));
        QCOMPARE(password.errorText(), QString());

        // A field without a rule always passes; a caller's message shows until cleared.
        TextField free(QStringLiteral("Notes"));
        QVERIFY(free.validate());
        free.setErrorText(QStringLiteral("Taken"));
        QCOMPARE(free.errorText(), QStringLiteral("Taken"));
        QVERIFY(free.validate());
        QCOMPARE(free.errorText(), QString());
    }

    // A field that cannot be edited shows its icon faded.
    void iconFadesWhileReadOnly()
    {
        TextField field(QStringLiteral("Email Address"));
        field.setLeadingIcon(AppIcon::email);
        field.setText(QStringLiteral("student@korvani.test"));
        field.resize(320, field.sizeHint().height());
        // The darkest pixel of the icon's slot, below the floating label and before the text.
        const auto darkestIconPixel = [&field] {
            const QImage picture = field.grab(QRect(12, 20, 32, 30)).toImage();
            int darkest = 255;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x)
                    darkest = qMin(darkest, qGray(picture.pixel(x, y)));
            }
            return darkest;
        };
        const int editable = darkestIconPixel();
        field.lineEdit()->setReadOnly(true);
        const int readOnly = darkestIconPixel();
        QVERIFY2(readOnly - editable > 40, qPrintable(QStringLiteral("%1 %2").arg(editable).arg(readOnly)));
    }
};

QTEST_MAIN(TextFieldTest)
#include "tst_text_field.moc"
