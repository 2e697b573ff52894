#include "core/app_scope.h"
#include "platform/environment.h"
#include "platform/key_value_store.h"
#include "platform/backends/speech/pocketsphinx_recognizer.h"
#include "platform/speech/text_to_speech_engine.h"
#include "platform/backends/speech/wav_file_audio_input.h"
#include "presentation/features/assistant/ask_zubbly_dialog.h"
#include "presentation/features/assistant/assistant_bubbles.h"
#include "presentation/features/assistant/assistant_controls.h"
#include "providers/auth_provider.h"
#include "services/speech_service.h"
#include "services/tts_service.h"
#include "support/child.h"
#include "support/deepseek_fixtures.h"
#include "support/message_bar_text.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "widgets/icon_button.h"
#include "widgets/navigation/bottom_sheet.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/zubbly_avatar.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QNetworkReply>
#include <QStyleHints>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace {

const QString standInKey = QStringLiteral("local-stand-in-key");

// Spoken with espeak-ng, as the speech service's test uses them.
QString phrase(const char* name)
{
    return QStringLiteral(KORVANI_SOURCE_DIR "/tests/services/fixtures/") + QString::fromLatin1(name);
}

// A speech engine that records what it is asked to say; an utterance runs
// until stopped or until the next one.
class RecordingEngine : public TextToSpeechEngine {
public:
    QStringList spoken;
    int stops = 0;
    std::optional<QString> setLanguage(const QString&) override { return std::nullopt; }
    std::optional<QString> setSpeechRate(double) override { return std::nullopt; }
    std::optional<QString> setPitch(double) override { return std::nullopt; }
    std::optional<QString> setVolume(double) override { return std::nullopt; }
    std::optional<QString> speak(const QString& text) override
    {
        spoken.append(text);
        Q_EMIT started();
        return std::nullopt;
    }
    std::optional<QString> stop() override
    {
        ++stops;
        return std::nullopt;
    }
};

} // namespace

class AskZubblyDialogTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestApp> m_app;
    QDateTime m_now;
    ZubblyService m_service{[this] { return m_now; }};
    RecordingEngine* m_engine = nullptr;
    std::unique_ptr<PocketsphinxRecognizer> m_recognizer;

    // Opens the sheet over the page host, hearing `wav` when held (nothing
    // when empty: no sound to hear) and speaking into the recording engine.
    AskZubblyDialog* open(const QString& wav = QString())
    {
        m_recognizer = std::make_unique<PocketsphinxRecognizer>(std::make_unique<WavFileAudioInput>(
            wav.isEmpty() ? QStringLiteral("/nonexistent/no-sound.wav") : wav));
        auto engine = std::make_unique<RecordingEngine>();
        m_engine = engine.get();
        AssistantVoice voice{m_recognizer.get(), std::move(engine)};
        AskZubblyDialog::show(&m_app->navigator(), std::move(voice), m_service);
        auto* dialog = m_app->window().findChild<AskZubblyDialog*>();
        if (dialog)
            (void)QTest::qWaitForWindowExposed(dialog);
        return dialog;
    }

    AskZubblyModel& state() { return m_app->window().findChild<AskZubblyDialog*>()->state(); }
    QString userId() { return AskZubblyModel::userIdOf(m_app->auth()); }

    template <typename T>
    T* on(const QString& name)
    {
        return child<T>(m_app->window().findChild<AskZubblyDialog*>(), name);
    }

    QStringList shownTexts()
    {
        QStringList texts;
        for (auto* bubble : m_app->window().findChildren<AssistantMessageBubble*>())
            texts.append(bubble->message().text());
        return texts;
    }

    void ask(const QString& question)
    {
        auto* field = on<QLineEdit>(QStringLiteral("questionField"));
        field->setFocus();
        QTest::keyClicks(field, question);
        QTest::keyClick(field, Qt::Key_Return);
    }

    bool waitForAnswer() { return QTest::qWaitFor([this] { return !state().isSending(); }, 10000); }

    QString stored(int index) { return m_service.loadHistory(userId()).value(index).text(); }

private Q_SLOTS:
    void initTestCase() { AppFonts::load(); }

    // Emoji that the text face lacks but a monochrome system face has (⚡,
    // ⚠) come from the colour emoji face: yellow pixels, not only grey ones.
    void emojiAreDrawnInColour()
    {
        AnswerText text(QStringLiteral("⚡ ⚠️ ⚡"), false);
        text.resize(text.sizeHint());
        const QImage picture = text.grab().toImage();
        int yellow = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                if (pixel.alpha() > 128 && pixel.hsvSaturation() > 120 && pixel.hsvHue() >= 35 && pixel.hsvHue() <= 60)
                    ++yellow;
            }
        }
        QVERIFY2(yellow > 40, qPrintable(QStringLiteral("%1 yellow pixels").arg(yellow)));
    }

    // A bubble's lines break at every line end, in any script and with
    // emoji, and a word longer than the bubble wraps inside it instead of
    // running past its edge.
    void aBubbleBreaksItsLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::newRow("one line") << QStringLiteral("first second third") << 1;
        QTest::newRow("line feeds") << QStringLiteral("first\nsecond\nthird") << 3;
        QTest::newRow("carriage returns and line feeds") << QStringLiteral("first\r\nsecond\r\nthird") << 3;
        QTest::newRow("emoji") << QStringLiteral("x = 2 ⚡\nthen y = 3\ndone") << 3;
        QTest::newRow("Cyrillic") << QStringLiteral("первый\nвторой\nтретий") << 3;
        QTest::newRow("a tab") << QStringLiteral("x\t= 2\ny\t= 3") << 2;
        QTest::newRow("an empty line") << QStringLiteral("first\n\nthird") << 3;
    }

    void aBubbleBreaksItsLines()
    {
        QFETCH(QString, text);
        QFETCH(int, lines);
        const AnswerText one(QStringLiteral("x"), false);
        const int lineHeight = one.heightForWidth(400);
        AnswerText bubble(text, false);
        const int height = bubble.heightForWidth(400);
        QVERIFY2(height >= lines * lineHeight - 2 && height < (lines + 1) * lineHeight - 2,
                 qPrintable(QStringLiteral("%1 pixels for lines of %2").arg(height).arg(lineHeight)));
        bubble.resize(bubble.sizeHint());
        QVERIFY(!bubble.grab().isNull());
    }

    void aLongWordWrapsInsideTheBubble()
    {
        const AnswerText one(QStringLiteral("x"), false);
        AnswerText word(QString(3000, QLatin1Char('m')), false);
        QVERIFY(word.sizeHint().width() <= QFontMetrics(word.font()).averageCharWidth() * 80 + 1);
        QVERIFY(word.heightForWidth(300) > 20 * one.heightForWidth(300));
        QCOMPARE(word.text().size(), 3000);
    }

    void init()
    {
        if (!TestApp::canRunLocalBackend())
            QSKIP("node is not installed: the DeepSeek stand-in (devserver/) cannot run");
        m_now = QDateTime::currentDateTime();
        m_app = std::make_unique<TestApp>(TestApp::Backend::local);
        QVERIFY2(m_app->backendProblem().isEmpty(), qPrintable(m_app->backendProblem()));
        useDeepSeek(m_app->localBackend().origin() + QStringLiteral("/deepseek"), standInKey);
        QVERIFY(m_app->openPageHost({900, 900}));
    }

    void cleanup()
    {
        m_app.reset();
        m_recognizer.reset();
    }

    // The student's dashboard opens the sheet from its "Ask Zubbly" button: the header greets the signed-in
    // student, the empty state offers the three suggestions, and the close
    // button closes it.
    void opensFromTheStudentsHome()
    {
        m_app.reset();
        m_app = std::make_unique<TestApp>(TestApp::Backend::local);
        QVERIFY(m_app->openWindowAs(QStringLiteral("student")));
        QTest::mouseClick(child<QAbstractButton>(&m_app->root(), QStringLiteral("askZubbly")), Qt::LeftButton);
        auto* dialog = m_app->window().findChild<AskZubblyDialog*>();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());

        const AssistantProfile student = AskZubblyModel::studentOf(m_app->auth());
        QCOMPARE(child<QLabel>(dialog, QStringLiteral("headerGreeting"))->text(),
                 QStringLiteral("Hi %1 • Grade %2 Math Assistant").arg(student.name(), student.grade()));
        QVERIFY(student.name() != QLatin1String("Student"));
        QCOMPARE(child<QLabel>(dialog, QStringLiteral("emptyGreeting"))->text(),
                 QStringLiteral("Hi %1! I'm Zubbly ⚡").arg(student.name()));
        QCOMPARE(child<QuotaBadge>(dialog, QStringLiteral("quotaBadge"))->text(), QStringLiteral("Doubts: 0/10"));
        QVERIFY(child<QWidget>(dialog, QStringLiteral("emptyState"))->isVisible());
        QStringList chips;
        for (auto* chip : dialog->findChildren<QuickChip*>())
            chips.append(chip->text());
        QCOMPARE(chips, AskZubblyModel::quickChips);
        QVERIFY(!child<QWidget>(dialog, QStringLiteral("suspensionBanner"))->isVisible());
        QVERIFY(!child<QWidget>(dialog, QStringLiteral("listeningPanel"))->isVisible());
        QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("questionField"))->placeholderText(),
                 QStringLiteral("Type your math doubt here..."));
        // 85 % of the window's height.
        QCOMPARE(dialog->height(), qRound(m_app->window().height() * AskZubblyDialog::heightShare));

        QTest::mouseClick(child<QAbstractButton>(dialog, QStringLiteral("close")), Qt::LeftButton);
        QTRY_VERIFY(!m_app->window().findChild<AskZubblyDialog*>());
    }

    // A typed question: the student's bubble and "Zubbly is thinking..." at
    // once, then the answer, the count and the badge move, the conversation
    // is stored and the answer is read aloud.
    void askingShowsThinkingThenTheReply()
    {
        AskZubblyDialog* dialog = open();
        QVERIFY(dialog);
        ask(QStringLiteral("  What is 7 times 8? "));

        QCOMPARE(shownTexts(), QStringList{QStringLiteral("What is 7 times 8?")});
        QVERIFY(on<QWidget>(QStringLiteral("thinking"))->isVisible());
        QVERIFY(on<QLineEdit>(QStringLiteral("questionField"))->text().isEmpty());
        // One question at a time: another send while this one runs does nothing.
        state().sendChip(AskZubblyModel::quickChips.first());
        QCOMPARE(state().messages().size(), 1);

        QVERIFY(waitForAnswer());
        QVERIFY(!on<QWidget>(QStringLiteral("thinking"))->isVisible());
        const QStringList texts = shownTexts();
        QCOMPARE(texts.size(), 2);
        QVERIFY2(texts[1].contains(QStringLiteral("\"What is 7 times 8?\"")), qPrintable(texts[1]));
        QVERIFY(texts[1].contains(QStringLiteral("🤖")));
        QCOMPARE(state().dailyCount(), 1);
        QCOMPARE(on<QuotaBadge>(QStringLiteral("quotaBadge"))->text(), QStringLiteral("Doubts: 1/10"));
        QCOMPARE(m_service.loadHistory(userId()).size(), 2);
        QCOMPARE(stored(1), texts[1]);
        // Spoken as cleaned for speech; the speaker of that bubble now stops it.
        QCOMPARE(m_engine->spoken, QStringList{TTSService::cleanMarkdownForSpeech(texts[1])});
        auto* speaker = child<IconButton>(dialog->findChildren<AssistantMessageBubble*>().last(), QStringLiteral("speaker"));
        QCOMPARE(speaker->toolTip(), QStringLiteral("Stop Speaking"));
        QCOMPARE(on<IconButton>(QStringLiteral("mute"))->icon(), AppIcon::volumeUp);
        QTest::mouseClick(speaker, Qt::LeftButton);
        QCOMPARE(speaker->toolTip(), QStringLiteral("Listen to Answer"));
        QTest::mouseClick(speaker, Qt::LeftButton);
        QCOMPARE(m_engine->spoken.size(), 2);

        // Muted, the next answer is not read aloud.
        QTest::mouseClick(on<IconButton>(QStringLiteral("mute")), Qt::LeftButton);
        QCOMPARE(on<IconButton>(QStringLiteral("mute"))->toolTip(), QStringLiteral("Unmute Voice"));
        QCOMPARE(on<IconButton>(QStringLiteral("mute"))->icon(), AppIcon::volumeOff);
        ask(QStringLiteral("And 8 times 9?"));
        QVERIFY(waitForAnswer());
        QCOMPARE(shownTexts().size(), 4);
        QCOMPARE(m_engine->spoken.size(), 2);

        // The next opening shows the stored conversation again.
        BottomSheet::close(dialog);
        QTRY_VERIFY(!m_app->window().findChild<AskZubblyDialog*>());
        QVERIFY(open());
        QCOMPARE(shownTexts().size(), 4);
        QCOMPARE(on<QStackedWidget>(QStringLiteral("body"))->currentWidget()->objectName(), QStringLiteral("messageList"));
    }

    // A stored conversation of thousands of messages (an edited store) opens
    // on its newest ones with a bounded number of bubbles; scrolled up, the
    // earlier ones come in slices with the view kept on what it showed, to
    // the very first message.
    void aLongHistoryShowsItsNewestMessagesFirst()
    {
        constexpr int count = 1000;
        QByteArray entries;
        for (int i = 0; i < count; ++i) {
            entries += (i ? "," : "") + QStringLiteral(R"({"sender":"%1","text":"message %2","time":"2026-01-01T10:00:00"})")
                                            .arg(i % 2 ? QStringLiteral("zubbly") : QStringLiteral("user"))
                                            .arg(i)
                                            .toUtf8();
        }
        Environment::instance().keyValueStore().setString(QStringLiteral("zubbly_history_") + userId(),
                                                          QString::fromUtf8("[" + entries + "]"));
        AskZubblyDialog* dialog = open();
        QVERIFY(dialog);
        QTRY_COMPARE(state().messages().size(), count);
        QCOMPARE(dialog->bubbles().size(), AskZubblyDialog::bubblesPerSlice);
        QCOMPARE(dialog->bubbles().constLast()->message().text(), QStringLiteral("message %1").arg(count - 1));
        auto* list = on<QScrollArea>(QStringLiteral("messageList"));
        QScrollBar* bar = list->verticalScrollBar();
        QTRY_COMPARE(bar->value(), bar->maximum());

        // One step up from the top of what is built: the view stays on the message it showed.
        const AssistantMessageBubble* shown = dialog->bubbles().constFirst();
        const int top = shown->y();   // its place in the view at the top
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        QCOMPARE(dialog->bubbles().size(), 2 * AskZubblyDialog::bubblesPerSlice);
        QTRY_VERIFY(shown->y() > top);   // laid out below the earlier ones
        QTRY_COMPARE(shown->y() - bar->value(), top);

        const QDeadlineTimer deadline(60000);
        while (dialog->bubbles().size() < count && !deadline.hasExpired()) {
            bar->triggerAction(QAbstractSlider::SliderToMinimum);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        QCOMPARE(dialog->bubbles().size(), count);
        QCOMPARE(dialog->bubbles().constFirst()->message().text(), QStringLiteral("message 0"));
        QCOMPARE(shownTexts().size(), count);
    }

    // The profile is read at each question: a sign-in while the sheet is open counts from the next question.
    void theProfileIsReadAtEachQuestion()
    {
        QVERIFY(open());
        QVERIFY(finishes(m_app->auth().login(QStringLiteral("student@korvani.test"), QStringLiteral("student123"))));
        const QString name = AskZubblyModel::studentOf(m_app->auth()).name();
        QVERIFY(name != QLatin1String("Student"));
        ask(QStringLiteral("What is 3 + 4?"));
        QVERIFY(waitForAnswer());
        std::unique_ptr<QNetworkReply> reply(Environment::instance().network().get(
            QNetworkRequest(QUrl(m_app->localBackend().origin() + QStringLiteral("/deepseek/last-request")))));
        QVERIFY(QTest::qWaitFor([&reply] { return reply->isFinished(); }, 5000));
        const QByteArray request = reply->readAll();
        QVERIFY2(request.contains(name.toUtf8()), request.constData());
    }

    // Blank text does nothing: no message, no request, the field as it was.
    void blankQuestionsDoNothing()
    {
        QVERIFY(open());
        ask(QStringLiteral("   "));
        QCOMPARE(on<QLineEdit>(QStringLiteral("questionField"))->text(), QStringLiteral("   "));
        QTest::mouseClick(on<QAbstractButton>(QStringLiteral("send")), Qt::LeftButton);
        QVERIFY(state().messages().isEmpty());
        QVERIFY(!state().isSending());
        QVERIFY(on<QWidget>(QStringLiteral("emptyState"))->isVisible());
    }

    // The tenth answer of the day locks the input; every further way to ask
    // is refused with the daily-limit bar, and nothing is sent.
    void theTenthAnswerLocksTheInput()
    {
        for (int i = 0; i < 9; ++i)
            m_service.incrementDailyCount(ZubblyService::guestUserId);
        QVERIFY(open());
        QCOMPARE(on<QuotaBadge>(QStringLiteral("quotaBadge"))->text(), QStringLiteral("Doubts: 9/10"));
        QVERIFY(on<QWidget>(QStringLiteral("inputRow"))->isVisible());

        // A chip sends its words without the emoji and clears what was typed.
        QTest::keyClicks(on<QLineEdit>(QStringLiteral("questionField")), QStringLiteral("half typed"));
        QTest::mouseClick(m_app->window().findChildren<QuickChip*>().at(1), Qt::LeftButton);
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("How to solve 2x + 5 = 15?")});
        QVERIFY(on<QLineEdit>(QStringLiteral("questionField"))->text().isEmpty());
        QVERIFY(waitForAnswer());

        auto* badge = on<QuotaBadge>(QStringLiteral("quotaBadge"));
        QCOMPARE(badge->text(), QStringLiteral("Quota 10/10 (Limit)"));
        QVERIFY(badge->isAtLimit());
        QVERIFY(!on<QWidget>(QStringLiteral("inputRow"))->isVisible());
        auto* notice = on<NoticeBox>(QStringLiteral("lockNotice"));
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("⚠️ Daily limit of 10 doubts reached. Inputs locked until tomorrow."));

        state().sendQuery(QStringLiteral("One more?"));
        QCOMPARE(messageBarText(&m_app->window()), QStringLiteral("⚠️ Daily limit reached! You can ask a maximum of 10 doubts per day. "
                                                  "Please return tomorrow! 🤖"));
        QCOMPARE(MessageBar::current(&m_app->window())->background(), AppColors::error);
        state().pressHoldStart();
        QCOMPARE(messageBarText(&m_app->window()), QStringLiteral("⚠️ Daily limit reached (10/10 doubts)! Return tomorrow."));
        QVERIFY(!state().isListening());
        QCOMPARE(state().messages().size(), 2);
        QCOMPARE(m_service.getDailyCount(ZubblyService::guestUserId), 10);
    }

    // A question the model flags as not mathematical: the answer with the
    // warning is shown and spoken, the suspension dialog opens, the banner,
    // the "🚫" face and the lock notice show; the count stays.
    void aNonMathQuestionSuspends()
    {
        QVERIFY(open());
        ask(QStringLiteral("Who won the football match yesterday?"));
        QVERIFY(waitForAnswer());

        const QString end = ZubblyService::noticeDate(m_now.addSecs(ZubblyService::banSeconds).date());
        const QString answer = shownTexts().value(1);
        QVERIFY2(answer.startsWith(QStringLiteral("Warning: Zubbly is strictly for Mathematics")), qPrintable(answer));
        QVERIFY(answer.endsWith(QStringLiteral("suspended for 7 days (until %1).").arg(end)));
        QCOMPARE(m_engine->spoken.size(), 1);
        QCOMPARE(state().dailyCount(), 0);

        QDialog* warning = waitForShown<QDialog>(m_app->window(), QStringLiteral("banWarningDialog"));
        QVERIFY(warning);
        QCOMPARE(warning->windowTitle(), QStringLiteral("7-Day Chat Suspension"));
        QVERIFY(child<QLabel>(warning, QStringLiteral("banWarningText"))
                    ->text()
                    .endsWith(QStringLiteral("suspended for 7 days until %1.").arg(end)));
        QTest::mouseClick(child<QPushButton>(warning, QStringLiteral("iUnderstand")), Qt::LeftButton);
        QTRY_VERIFY(!m_app->window().findChild<QDialog*>(QStringLiteral("banWarningDialog")));

        QVERIFY(on<ZubblyAvatar>(QStringLiteral("avatar"))->isSuspended());
        auto* banner = on<NoticeBox>(QStringLiteral("suspensionBanner"));
        QVERIFY(banner->isVisible());
        QCOMPARE(banner->text(), QStringLiteral("SUSPENDED (7-Day Policy Violation): Chat locked until %1. Non-math "
                                                "queries are prohibited.")
                                     .arg(end));
        QVERIFY(!on<QWidget>(QStringLiteral("inputRow"))->isVisible());
        QCOMPARE(on<NoticeBox>(QStringLiteral("lockNotice"))->text(),
                 QStringLiteral("🔒 Chat input is locked during your 7-day suspension."));

        // A chip while suspended is refused with the bar, not asked.
        state().sendChip(AskZubblyModel::quickChips.first());
        QCOMPARE(messageBarText(&m_app->window()),
                 QStringLiteral("⛔ Chat Suspended: You cannot send messages until %1 for asking non-math doubts.").arg(end));
        state().pressHoldStart();
        QCOMPARE(messageBarText(&m_app->window()), QStringLiteral("⛔ Chat Suspended: You cannot speak/send doubts until %1.").arg(end));
        QCOMPARE(state().messages().size(), 2);

        // Opened again, the stored suspension still locks it; once it has
        // ended, the next opening is free again.
        BottomSheet::close(on<QWidget>(QStringLiteral("avatar")));
        QTRY_VERIFY(!m_app->window().findChild<AskZubblyDialog*>());
        QVERIFY(open());
        QVERIFY(on<NoticeBox>(QStringLiteral("suspensionBanner"))->isVisible());
        BottomSheet::close(on<QWidget>(QStringLiteral("avatar")));
        QTRY_VERIFY(!m_app->window().findChild<AskZubblyDialog*>());
        m_now = m_now.addSecs(ZubblyService::banSeconds + 1);
        QVERIFY(open());
        QVERIFY(!on<QWidget>(QStringLiteral("suspensionBanner"))->isVisible());
        QVERIFY(on<QWidget>(QStringLiteral("inputRow"))->isVisible());
    }

    // "Clear History Memory" empties the conversation and its store and shows
    // the suggestions again; the count stays.
    void clearingTheMemoryKeepsTheQuota()
    {
        QVERIFY(open());
        ask(QStringLiteral("What is a prime number?"));
        QVERIFY(waitForAnswer());
        QCOMPARE(m_service.loadHistory(userId()).size(), 2);

        auto* clear = m_app->window().findChild<QAction*>(QStringLiteral("clearHistoryMemory"));
        QVERIFY(clear);
        QCOMPARE(clear->text(), QStringLiteral("Clear History Memory"));
        clear->trigger();
        QVERIFY(shownTexts().isEmpty());
        QVERIFY(on<QWidget>(QStringLiteral("emptyState"))->isVisible());
        QCOMPARE(m_app->window().findChildren<QuickChip*>().size(), 3);
        QVERIFY(m_service.loadHistory(userId()).isEmpty());
        QCOMPARE(on<QuotaBadge>(QStringLiteral("quotaBadge"))->text(), QStringLiteral("Doubts: 1/10"));
    }

    // A failed request shows the connection-error message, which is neither
    // spoken nor stored nor counted; the next answer stores it with the rest.
    void aFailureIsShownButNotStored()
    {
        QVERIFY(open());
        ask(QStringLiteral("Area of a circle? #standin:500"));
        QVERIFY(waitForAnswer());
        QCOMPARE(shownTexts().value(1), AskZubblyModel::connectionErrorText);
        QVERIFY(m_engine->spoken.isEmpty());
        QCOMPARE(on<QuotaBadge>(QStringLiteral("quotaBadge"))->text(), QStringLiteral("Doubts: 0/10"));
        QVERIFY(m_service.loadHistory(userId()).isEmpty());

        // Content that is not JSON is an answer, not a failure.
        ask(QStringLiteral("Area of a circle, please #standin:not-json"));
        QVERIFY(waitForAnswer());
        QCOMPARE(on<QuotaBadge>(QStringLiteral("quotaBadge"))->text(), QStringLiteral("Doubts: 1/10"));
        const QList<AssistantMessage> history = m_service.loadHistory(userId());
        QCOMPARE(history.size(), 4);
        QCOMPARE(history[1].text(), AskZubblyModel::connectionErrorText);
        QVERIFY(history[3].text().startsWith(QStringLiteral("Hi Student! You asked:")));
    }

    // Markup in a question and in the answer that repeats it is shown as the
    // characters it is made of.
    void markupStaysPlainText()
    {
        QVERIFY(open());
        const QString markup = QStringLiteral("<b>bold</b> <img src=\"file:///etc/hostname\"> & <i>x</i>");
        ask(markup);
        QVERIFY(waitForAnswer());
        const auto texts = m_app->window().findChildren<AnswerText*>(QStringLiteral("messageText"));
        QCOMPARE(texts.size(), 2);
        for (AnswerText* text : texts) {
            QCOMPARE(text->textFormat(), Qt::PlainText);
            QVERIFY2(text->text().contains(markup), qPrintable(text->text()));
        }
    }

    // Holding "Hold Speak": the listening panel shows the words as they are
    // recognised (fed from a sound file through the microphone's interface);
    // releasing sends them as the question, like a typed one.
    void holdingToSpeakAsksTheSpokenQuestion()
    {
        AskZubblyDialog* dialog = open(phrase("phrase-square-root.wav"));
        QVERIFY(dialog);
        QTest::keyClicks(on<QLineEdit>(QStringLiteral("questionField")), QStringLiteral("typed"));
        auto* hold = on<HoldSpeakButton>(QStringLiteral("holdSpeak"));
        // A short press is no hold: nothing listens.
        QTest::mouseClick(hold, Qt::LeftButton);
        QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 100);
        QVERIFY(!on<QWidget>(QStringLiteral("listeningPanel"))->isVisible());
        QVERIFY(!hold->isListening());
        QTest::mousePress(hold, Qt::LeftButton);
        QTRY_VERIFY(on<QWidget>(QStringLiteral("listeningPanel"))->isVisible());
        QVERIFY(hold->isListening());
        QCOMPARE(on<QLabel>(QStringLiteral("spokenText"))->text(), QStringLiteral("Keep holding and speak clearly..."));
        const QString words = QStringLiteral("what is the square root of sixty four");
        QTRY_COMPARE_WITH_TIMEOUT(state().spokenText(), words, 20000);
        auto* spoken = on<ClampedText>(QStringLiteral("spokenText"));
        QCOMPARE(spoken->text(), u'"' + words + u'"');
        QCOMPARE(spoken->fitted(spoken->width()), spoken->text());
        // A long hold is cut after two lines.
        spoken->setText(words.repeated(12));
        const QString cut = spoken->fitted(spoken->width());
        QVERIFY(cut.endsWith(QStringLiteral("…")));
        QVERIFY(QFontMetrics(spoken->font()).boundingRect(QRect(0, 0, spoken->width(), 1000), Qt::TextWordWrap, cut).height()
                <= QFontMetrics(spoken->font()).lineSpacing() * 2);

        QTest::mouseRelease(hold, Qt::LeftButton);
        QVERIFY(!on<QWidget>(QStringLiteral("listeningPanel"))->isVisible());
        QCOMPARE(shownTexts(), QStringList{words});
        QVERIFY(on<QLineEdit>(QStringLiteral("questionField"))->text().isEmpty());
        QVERIFY(waitForAnswer());
        QCOMPARE(shownTexts().size(), 2);
    }

    // Without any sound to hear (no microphone here), the panel says so and
    // releasing sends nothing.
    void releasingWithoutWordsSendsNothing()
    {
        QVERIFY(open());
        QTRY_VERIFY(state().isVoiceUnavailable());
        auto* hold = on<HoldSpeakButton>(QStringLiteral("holdSpeak"));
        QTest::mousePress(hold, Qt::LeftButton);
        QTRY_VERIFY(on<QWidget>(QStringLiteral("listeningPanel"))->isVisible());
        QVERIFY(on<QLabel>(QStringLiteral("spokenText"))->text().startsWith(QStringLiteral("No microphone")));
        QTest::mouseRelease(hold, Qt::LeftButton);
        QVERIFY(!on<QWidget>(QStringLiteral("listeningPanel"))->isVisible());
        QVERIFY(state().messages().isEmpty());
        QVERIFY(!state().isSending());
    }

    // Closed while the question is in flight: the answer is counted by the
    // service but lands nowhere and is not added to the stored history.
    void anAnswerAfterClosingChangesNothing()
    {
        AskZubblyDialog* dialog = open();
        ask(QStringLiteral("What is 2 + 2?"));
        BottomSheet::close(dialog);
        QTRY_VERIFY(!m_app->window().findChild<AskZubblyDialog*>());
        QTRY_COMPARE(m_service.getDailyCount(userId()), 1);
        QVERIFY(m_service.loadHistory(userId()).isEmpty());
    }
};

QTEST_MAIN(AskZubblyDialogTest)
#include "tst_ask_zubbly_dialog.moc"
