/*
 * Prepares the math assistant's stored state and then opens its sheet. showSheet() signs in the
 * student and uses ZubblyService to write the chat history, the daily count and, when needed, a
 * seven-day ban, each chosen by SheetView. Only after that does it finish start-up and open
 * AskZubblyDialog. The dialog gets a scripted recognizer, SpokenPhrase, which feeds timed partial
 * transcripts, so the listening panel can be drawn. For the listening and suspended views it then
 * drives the dialog's state, by pressing and holding or by sending a query.
 */
#include "assistant_screens.h"

#include "screen_driver.h"

#include "app/auth_wrapper.h"
#include "app/learning_platform_app.h"
#include "platform/speech/speech_recognizer.h"
#include "presentation/features/assistant/ask_zubbly_dialog.h"
#include "services/zubbly_service.h"

#include <QTimer>

namespace AssistantScreens {
namespace {

// The signed-in student of the renderer (ScreenDriver::signIn).
const QString studentId = QStringLiteral("u-student-1");

// A recogniser that "hears" one question, a few words at a time, so the
// listening panel can be drawn without a microphone.
class SpokenPhrase : public SpeechRecognizer {
public:
    // Reports the recognizer as available at once, with an empty message and no asynchronous wait.
    Task<Availability> initialize(const QObject*, MessageCallback, MessageCallback) override
    {
        return Task<Availability>::ready({true, {}});
    }
    std::optional<QString> systemLocale() const override { return QStringLiteral("en_US"); }
    // Schedules three growing transcripts at 60, 120 and 180 ms, each one extending the last, as
    // partial results would. The timers are parented to the recognizer, so they die with it.
    std::optional<QString> listen(const ListenRequest&, ResultCallback onResult) override
    {
        m_listening = true;
        const QStringList words = {QStringLiteral("how do i find"), QStringLiteral("how do i find the area of"),
                                   QStringLiteral("how do i find the area of a circle")};
        for (int i = 0; i < words.size(); ++i)
            QTimer::singleShot(60 * (i + 1), this, [onResult, text = words[i]] { onResult(text); });
        return std::nullopt;
    }
    // Only clears the flag; transcripts already scheduled by listen() still arrive.
    std::optional<QString> stop() override
    {
        m_listening = false;
        return std::nullopt;
    }
    bool isListening() const override { return m_listening; }

private:
    bool m_listening = false;
};

// Builds two exchanges stamped 300, 290, 120 and 110 seconds before `now`, so they run oldest
// first. The second exchange carries raw markup and a dollar-delimited formula, so the sheet shows
// them as typed.
QList<AssistantMessage> sampleConversation(const QDateTime& now)
{
    const auto user = QLatin1String(AssistantMessage::userSender);
    const auto zubbly = QLatin1String(AssistantMessage::zubblySender);
    return {
        AssistantMessage(user, QStringLiteral("How do I solve 2x + 5 = 15?"), now.addSecs(-300)),
        AssistantMessage(zubbly,
                         QStringLiteral("Hi Asha! 🤖 Great question! Let's solve it step by step:\n\n"
                                        "1. Subtract 5 from both sides: 2x = 10\n"
                                        "2. Divide both sides by 2: **x = 5** ✅\n\n"
                                        "Check: 2 × 5 + 5 = 15 🎉 You've got it! ⚡"),
                         now.addSecs(-290)),
        AssistantMessage(user, QStringLiteral("What does <b>bold</b> mean in $x^2$? 📐"), now.addSecs(-120)),
        AssistantMessage(zubbly,
                         QStringLiteral("The <b> tags are just characters you typed 😄 and $x^2$ means x times x. "
                                        "For x = 3 that is 3 × 3 = 9. 💡"),
                         now.addSecs(-110)),
    };
}

} // namespace

void showSheet(ScreenDriver& d, SheetView view)
{
    // The student is signed in first, and studentId must match the id ScreenDriver::signIn gives
    // that student, or the stored state belongs to someone else.
    d.signIn(QStringLiteral("STUDENT"));
    const ZubblyService service;
    // Timestamps come from the service's own clock, so the messages and the ban are measured
    // against the same time.
    const QDateTime now = service.now();
    if (view == SheetView::conversation || view == SheetView::listening)
        service.saveHistory(studentId, sampleConversation(now));
    // The suspended view keeps the first exchange, then adds an off-topic question and the
    // refusal. The refusal's end date is now plus banSeconds, formatted by noticeDate(). The
    // history is saved before the ban is applied.
    if (view == SheetView::suspended) {
        QList<AssistantMessage> history = sampleConversation(now).mid(0, 2);
        history.append(AssistantMessage(QLatin1String(AssistantMessage::userSender),
                                        QStringLiteral("Who won the football final? ⚽"), now));
        history.append(AssistantMessage(
            QLatin1String(AssistantMessage::zubblySender),
            QStringLiteral("Warning: Zubbly is strictly for Mathematics and study doubts! Non-math questions violate "
                           "Korvani policy.\n\n⛔ WARNING: Non-math questions violate policy. Your chat access has been "
                           "suspended for 7 days (until ")
                + ZubblyService::noticeDate(now.addSecs(ZubblyService::banSeconds).date()) + QStringLiteral(")."),
            now));
        service.saveHistory(studentId, history);
        service.applySevenDayBan(studentId);
    }
    // For the limit view the counter is raised dailyLimit times. The conversation and listening
    // views get 3, while the empty and suspended views keep their count at zero.
    if (view == SheetView::limit) {
        service.saveHistory(studentId, sampleConversation(now));
        for (int i = 0; i < ZubblyService::dailyLimit; ++i)
            service.incrementDailyCount(studentId);
    } else if (view != SheetView::empty && view != SheetView::suspended) {
        for (int i = 0; i < 3; ++i)
            service.incrementDailyCount(studentId);
    }

    d.finishStartUp();
    // The recognizer is static, so it outlives the dialog that holds its address; one instance
    // serves every call in the process.
    static SpokenPhrase phrase;
    AssistantVoice voice;
    voice.recognizer = &phrase;
    AskZubblyDialog::show(&d.root(), std::move(voice));
    d.settle(400);
    auto* dialog = d.window().findChild<AskZubblyDialog*>();
    // A missing dialog stops the renderer instead of drawing the wrong screen.
    if (!dialog)
        qFatal("render-screen: the assistant's sheet did not open");
    // Holding starts listen(), and the 300 ms settle outlasts the last transcript timer at 180 ms,
    // so all three phrases have arrived.
    if (view == SheetView::listening) {
        dialog->state().pressHoldStart();
        d.settle(300);
    }
    if (view == SheetView::suspended) {
        // A suggestion tried anyway: the refusal's message bar.
        dialog->state().sendQuery(QStringLiteral("Explain Pythagoras Theorem"));
        d.settle(100);
    }
}

} // namespace AssistantScreens
