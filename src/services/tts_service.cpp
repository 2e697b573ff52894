/*
 * Wraps a text-to-speech engine whose started, completed and failed signals drive the speaking
 * state. speak() cleans Markdown and emoji from the text and replaces whatever is being spoken.
 * Muting and disposing both stop the engine. Voice settings are applied once, queued after
 * construction. After dispose(), which the destructor also runs, speak(), stop() and toggleMute()
 * return at once, and the engine's signals no longer reach the service.
 */
#include "services/tts_service.h"

#include "platform/media_backends.h"
#include "platform/speech/text_to_speech_engine.h"

#include <QDebug>
#include <QRegularExpression>

TTSService::TTSService(QObject* parent) : TTSService(MediaBackends::textToSpeech(), parent) {}

TTSService::TTSService(std::unique_ptr<TextToSpeechEngine> engine, QObject* parent)
    : ChangeNotifier(parent), m_engine(std::move(engine))
{
    // The notifications are in place whatever becomes of the settings below,
    // so a finished utterance always returns the service to idle.
    connect(m_engine.get(), &TextToSpeechEngine::started, this, [this] {
        m_isSpeaking = true;
        notifyListeners();
    });
    connect(m_engine.get(), &TextToSpeechEngine::completed, this, [this] {
        becomeIdle();
        notifyListeners();
    });
    connect(m_engine.get(), &TextToSpeechEngine::failed, this, [this](const QString& message) {
        qDebug().noquote() << QStringLiteral("TTS error: ") + message;
        becomeIdle();
        notifyListeners();
    });
    // The settings are applied on the next event-loop turn; if the service is disposed before
    // then, initTts() does nothing.
    QMetaObject::invokeMethod(this, [this] { initTts(); }, Qt::QueuedConnection);
}

TTSService::~TTSService()
{
    dispose();
}

void TTSService::initTts()
{
    if (m_disposed)
        return;
    // The settings stop at the first failure, leaving the rest unapplied, and that failure is only
    // logged.
    const std::optional<QString> failure = [this]() -> std::optional<QString> {
        if (auto error = m_engine->setLanguage(QStringLiteral("en-US")))
            return error;
        if (auto error = m_engine->setSpeechRate(0.48))
            return error;
        if (auto error = m_engine->setPitch(1.1))
            return error;
        return m_engine->setVolume(1.0);
    }();
    if (failure)
        qDebug().noquote() << QStringLiteral("TTS initialisation error: ") + *failure;
}

Task<void> TTSService::speak(const QString& text)
{
    if (m_disposed || m_isMuted)
        return Task<void>::ready();
    const QString cleaned = cleanMarkdownForSpeech(text);
    if (cleaned.isEmpty())
        return Task<void>::ready();
    // Cutting off the previous utterance also clears its text and announces idle before the new
    // text is recorded.
    stop();
    m_currentText = text;
    // Marked speaking before the engine's started signal, so listeners see it at once.
    m_isSpeaking = true;
    notifyListeners();
    if (const auto error = m_engine->speak(cleaned)) {
        qDebug().noquote() << QStringLiteral("TTS speak error: ") + *error;
        becomeIdle();
        notifyListeners();
    }
    return Task<void>::ready();
}

Task<void> TTSService::stop()
{
    if (m_disposed)
        return Task<void>::ready();
    if (const auto error = m_engine->stop())
        qDebug().noquote() << QStringLiteral("TTS stop error: ") + *error;
    becomeIdle();
    notifyListeners();
    return Task<void>::ready();
}

void TTSService::toggleMute()
{
    if (m_disposed)
        return;
    m_isMuted = !m_isMuted;
    // Muting silences the current utterance; unmuting speaks nothing until the next speak().
    if (m_isMuted)
        stop();
    notifyListeners();
}

void TTSService::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    // Disconnecting first keeps the engine's completion or failure signal from reaching a disposed
    // service.
    m_engine->disconnect(this);
    if (const auto error = m_engine->stop())
        qDebug().noquote() << QStringLiteral("TTS stop error: ") + *error;
    // becomeIdle() notifies no one, so disposing announces nothing.
    becomeIdle();
}

void TTSService::becomeIdle()
{
    // Clears state only; each caller that must tell listeners calls notifyListeners() itself.
    m_isSpeaking = false;
    m_currentText.reset();
}

QString TTSService::cleanMarkdownForSpeech(const QString& text)
{
    using Pattern = QRegularExpression;
    static const Pattern fencedBlock(QStringLiteral("```.*?```"), Pattern::DotMatchesEverythingOption);
    static const Pattern inlineCode(QStringLiteral("`([^`]+)`"));
    static const Pattern heading(QStringLiteral("#{1,6}\\s*"), Pattern::UseUnicodePropertiesOption);
    static const Pattern bold(QStringLiteral("\\*\\*([^*]+)\\*\\*"));
    static const Pattern emphasis(QStringLiteral("\\*([^*]+)\\*"));
    static const Pattern underscoreBold(QStringLiteral("__([^_]+)__"));
    static const Pattern underscoreEmphasis(QStringLiteral("_([^_]+)_"));
    static const Pattern emoji(QStringLiteral("[\\x{1F600}-\\x{1F64F}\\x{1F300}-\\x{1F5FF}\\x{1F680}-\\x{1F6FF}"
                                              "\\x{2600}-\\x{26FF}\\x{2700}-\\x{27BF}]"));
    static const Pattern lineFeeds(QStringLiteral("\\n+"));
    static const Pattern whiteSpace(QStringLiteral("\\s+"), Pattern::UseUnicodePropertiesOption);

    QString result = text;
    // Fenced blocks go whole, content included, before inline code is read, so their backticks are
    // not taken for inline marks; inline code keeps its text.
    result.replace(fencedBlock, QString());
    result.replace(inlineCode, QStringLiteral("\\1"));
    result.replace(heading, QString());
    // Double marks run before single ones: emphasis applied first to "**bold**" would match its
    // inner "*bold*" and leave "*bold*".
    result.replace(bold, QStringLiteral("\\1"));
    result.replace(emphasis, QStringLiteral("\\1"));
    result.replace(underscoreBold, QStringLiteral("\\1"));
    result.replace(underscoreEmphasis, QStringLiteral("\\1"));
    result.replace(emoji, QString());
    // Each run of line breaks becomes a sentence break, so "Step one\n\nStep two" ends as "Step
    // one. Step two" after the whitespace pass.
    result.replace(lineFeeds, QStringLiteral(". "));
    result.replace(whiteSpace, QStringLiteral(" "));
    return result.trimmed();
}
