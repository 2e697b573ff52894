/*
 * Holds the assistant conversation's state and carries out its actions for the dialog. start loads
 * the stored history, the daily count and the ban expiry from ZubblyService, and starts speech
 * initialisation. sendQuery appends the student's question and asks the service with the earlier
 * history; settle then appends the answer, stores the history, speaks it and may record a ban.
 * State changes end in the changed signal, with scrollToEnd, refused and suspended for scrolling,
 * refusals and new bans. close runs once, whether the dialog or the destructor calls it, and stops
 * listening and speaking.
 */
#include "presentation/features/assistant/ask_zubbly_model.h"

#include "core/text/outside_text.h"
#include "platform/speech/text_to_speech_engine.h"
#include "providers/auth_provider.h"
#include "services/speech_service.h"
#include "services/tts_service.h"

const QString AskZubblyModel::connectionErrorText = QStringLiteral(
    "🤖 Beep boop! I had trouble connecting to my AI brain. Please check your connection and try again!");

const QStringList AskZubblyModel::quickChips = {
    QStringLiteral("📐 Explain Pythagoras Theorem"),
    QStringLiteral("🔢 How to solve 2x + 5 = 15?"),
    QStringLiteral("💡 Geometry area formulas"),
};

namespace {

// Without a recognizer, the SpeechService is built with its defaults.
std::unique_ptr<SpeechService> speechServiceOver(SpeechRecognizer* recognizer)
{
    return recognizer ? std::make_unique<SpeechService>(*recognizer) : std::make_unique<SpeechService>();
}

// Without an engine, the TTSService is built with its defaults.
std::unique_ptr<TTSService> ttsServiceOver(std::unique_ptr<TextToSpeechEngine> engine)
{
    return engine ? std::make_unique<TTSService>(std::move(engine)) : std::make_unique<TTSService>();
}

} // namespace

AskZubblyModel::AskZubblyModel(const QString& userId, StudentSource student, AssistantVoice voice,
                               ZubblyService service, QObject* parent)
    : QObject(parent),
      m_userId(userId),
      m_student(std::move(student)),
      m_service(std::move(service)),
      m_speech(speechServiceOver(voice.recognizer)),
      m_tts(ttsServiceOver(std::move(voice.speechEngine)))
{
    // The mute button and the speakers follow what is being said.
    connect(m_tts.get(), &ChangeNotifier::changed, this, [this] { Q_EMIT changed(); });
}

AskZubblyModel::~AskZubblyModel() { close(); }

// A student who is not signed in uses the service's guest id.
QString AskZubblyModel::userIdOf(const AuthProvider& auth) { return auth.userId().value_or(ZubblyService::guestUserId); }

AssistantProfile AskZubblyModel::studentOf(const AuthProvider& auth)
{
    return AssistantProfile::ofSignedInUser(auth.user(), auth.profile());
}

AskZubblyModel::StudentSource AskZubblyModel::studentSourceOf(const AuthProvider& auth)
{
    // Captures the provider by reference, so each call reads the current user and profile; the
    // provider has to outlive the model.
    return [&auth] { return studentOf(auth); };
}

void AskZubblyModel::start()
{
    // Voice availability arrives later; rebuild runs again when it does.
    m_speech->initialize().then(this, [this](bool available) {
        m_voiceAvailable = available;
        Q_EMIT changed();
    });
    m_messages = m_service.loadHistory(m_userId);
    for (AssistantMessage& message : m_messages) {
        // Stored messages get the same length limit that addMessage applies to new ones.
        if (message.text().size() > maxMessageChars)
            message.setText(OutsideText::cut(message.text(), maxMessageChars));
    }
    m_dailyCount = m_service.getDailyCount(m_userId);
    m_banUntil = m_service.getBanExpiry(m_userId);
    m_isLoadingHistory = false;
    Q_EMIT changed();
    // Opens on the newest messages.
    Q_EMIT scrollToEnd();
}

void AskZubblyModel::close()
{
    // Runs once: the dialog's destructor calls it, and then the model's own destructor.
    if (m_closed)
        return;
    m_closed = true;
    // Quietly: whoever listens may be going too.
    disconnect(m_tts.get(), nullptr, this, nullptr);
    m_speech->stopListening();
    m_tts->stop();
    m_tts->dispose();
}

// A ban counts only while the service's clock is before its end, so an expired ban needs no
// clearing.
bool AskZubblyModel::isSuspended() const { return m_banUntil && m_service.now() < *m_banUntil; }

bool AskZubblyModel::isVoiceUnavailable() const { return m_voiceAvailable == false; }

// Texts

QString AskZubblyModel::studentName() const { return OutsideText::cut(m_student().name(), OutsideText::lineChars); }

QString AskZubblyModel::studentGrade() const { return OutsideText::cut(m_student().grade(), OutsideText::lineChars); }

QString AskZubblyModel::quotaText() const
{
    if (isLimitReached())
        return QStringLiteral("Quota 10/10 (Limit)");
    return QStringLiteral("Doubts: %1/%2").arg(m_dailyCount).arg(ZubblyService::dailyLimit);
}

QString AskZubblyModel::headerGreeting() const
{
    return QStringLiteral("Hi ") + studentName() + QStringLiteral(" • Grade ") + studentGrade()
        + QStringLiteral(" Math Assistant");
}

QString AskZubblyModel::emptyGreeting() const { return QStringLiteral("Hi ") + studentName() + QStringLiteral("! I'm Zubbly ⚡"); }

QString AskZubblyModel::suspensionBanner() const
{
    if (!isSuspended())
        return {};
    return QStringLiteral("SUSPENDED (7-Day Policy Violation): Chat locked until ")
        + ZubblyService::noticeDate(m_banUntil->date()) + QStringLiteral(". Non-math queries are prohibited.");
}

QString AskZubblyModel::listeningText() const
{
    // The words heard so far, in quotes, come before any prompt.
    if (!m_spokenText.isEmpty())
        return QLatin1Char('"') + m_spokenText + QLatin1Char('"');
    if (isVoiceUnavailable())
        return QStringLiteral("No microphone or speech recognition here: please type your doubt instead.");
    return QStringLiteral("Keep holding and speak clearly...");
}

QString AskZubblyModel::lockNotice() const
{
    // A suspension takes precedence over the daily limit.
    if (isSuspended())
        return QStringLiteral("🔒 Chat input is locked during your 7-day suspension.");
    if (isLimitReached())
        return QStringLiteral("⚠️ Daily limit of 10 doubts reached. Inputs locked until tomorrow.");
    return {};
}

QString AskZubblyModel::muteToolTip() const
{
    return isMuted() ? QStringLiteral("Unmute Voice") : QStringLiteral("Mute Voice");
}

// Drops the leading emoji, two UTF-16 units, and the space: "📐 Explain Pythagoras Theorem" becomes
// "Explain Pythagoras Theorem".
QString AskZubblyModel::chipQuestion(const QString& label) { return label.mid(2).trimmed(); }

// Asking

bool AskZubblyModel::refuseIfLocked(const QString& suspendedPrefix, const QString& suspendedSuffix,
                                    const QString& limitText)
{
    // Returns true when a refusal was emitted; a suspension is checked before the limit.
    if (isSuspended())
        Q_EMIT refused(suspendedPrefix + ZubblyService::noticeDate(m_banUntil->date()) + suspendedSuffix);
    else if (isLimitReached())
        Q_EMIT refused(limitText);
    else
        return false;
    return true;
}

void AskZubblyModel::addMessage(const QString& sender, const QString& text)
{
    // Each message is cut to the length limit and stamped with the service's clock.
    m_messages.append(AssistantMessage(sender, OutsideText::cut(text, maxMessageChars), m_service.now()));
}

void AskZubblyModel::sendQuery(const QString& text)
{
    const QString question = text.trimmed();
    // Ignores empty text, a question while an answer is pending, and any question after close.
    if (question.isEmpty() || m_isSending || m_closed)
        return;
    if (refuseIfLocked(QStringLiteral("⛔ Chat Suspended: You cannot send messages until "),
                       QStringLiteral(" for asking non-math doubts."),
                       QStringLiteral("⚠️ Daily limit reached! You can ask a maximum of 10 doubts per day. Please "
                                      "return tomorrow! 🤖")))
        return;

    // Copied before the question is added, so the service receives the earlier conversation and
    // the question separately.
    const QList<AssistantMessage> history = m_messages;
    addMessage(QLatin1String(AssistantMessage::userSender), question);
    m_draft.clear();
    m_spokenText.clear();
    m_isSending = true;
    Q_EMIT changed();
    Q_EMIT scrollToEnd();

    // The model is the continuation's context.
    m_service.askZubbly(history, question, m_student(), m_userId)
        .then(this, [this](const Result<ZubblyResult>& result) { settle(result); });
}

void AskZubblyModel::settle(const Result<ZubblyResult>& result)
{
    if (result.ok()) {
        const ZubblyResult& answer = result.value();
        addMessage(QLatin1String(AssistantMessage::zubblySender), answer.text);
        // Read again from the service after the answer.
        m_dailyCount = m_service.getDailyCount(m_userId);
        if (!answer.allowed)
            m_banUntil = answer.banUntil;
        // Saved after the answer is added, so the stored history holds the question, the answer
        // and any connection errors shown before.
        m_service.saveHistory(m_userId, m_messages);
        m_isSending = false;
        Q_EMIT changed();
        Q_EMIT scrollToEnd();
        // The spoken text is the answer as stored, after the length cut.
        speak(m_messages.last().text());
        // The suspension dialog opens only when a ban end was given.
        if (!answer.allowed && answer.banUntil)
            Q_EMIT suspended(*answer.banUntil);
        return;
    }
    // Shown, but neither stored nor spoken; the next answer stores it with the rest.
    addMessage(QLatin1String(AssistantMessage::zubblySender), connectionErrorText);
    m_isSending = false;
    Q_EMIT changed();
    Q_EMIT scrollToEnd();
}

// The voice hold

void AskZubblyModel::pressHoldStart()
{
    if (m_closed)
        return;
    // A locked chat never starts listening, so the matching release below does nothing.
    if (refuseIfLocked(QStringLiteral("⛔ Chat Suspended: You cannot speak/send doubts until "), QStringLiteral("."),
                       QStringLiteral("⚠️ Daily limit reached (10/10 doubts)! Return tomorrow.")))
        return;
    m_isListening = true;
    m_spokenText.clear();
    Q_EMIT changed();
    // Partial results replace the shown words as they arrive.
    m_speech->startListening([this](const QString& words) {
        m_spokenText = words;
        Q_EMIT changed();
    });
}

void AskZubblyModel::pressHoldEnd()
{
    // A release without a started hold is ignored.
    if (!m_isListening)
        return;
    m_speech->stopListening();
    m_isListening = false;
    // Falls back to the recognizer's last words when no partial results arrived.
    const QString heard = m_spokenText.isEmpty() ? m_speech->lastWords() : m_spokenText;
    Q_EMIT changed();
    // sendQuery may still refuse or ignore the question.
    if (!heard.trimmed().isEmpty())
        sendQuery(heard);
}

// Memory and voice

void AskZubblyModel::clearMemory()
{
    // Clears the stored and the shown conversation; the daily count and any ban stay.
    m_service.clearHistory(m_userId);
    m_messages.clear();
    Q_EMIT changed();
}

bool AskZubblyModel::isMuted() const { return m_tts->isMuted(); }

bool AskZubblyModel::isSpeaking() const { return m_tts->isSpeaking(); }

void AskZubblyModel::toggleMute() { m_tts->toggleMute(); }

bool AskZubblyModel::isSpeakingMessage(const AssistantMessage& message) const
{
    // Matched by text, so every message with the text being spoken counts as speaking.
    return m_tts->isSpeaking() && m_tts->currentText() == message.text();
}

void AskZubblyModel::speak(const QString& text)
{
    // Nothing is spoken after close.
    if (!m_closed)
        m_tts->speak(text);
}

void AskZubblyModel::stopSpeaking() { m_tts->stop(); }
