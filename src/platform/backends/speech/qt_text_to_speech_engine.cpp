/*
 * Adapts the shared speech host to the TextToSpeechEngine interface: each setting or utterance
 * becomes a call posted through run() to the host's thread. Before the first call, usable() checks
 * once for an audio output and an installed engine and connects the host's signals. m_uttering and
 * m_heardStart track only the latest utterance, so the host's state changes become one started,
 * then one completed or failed, for it.
 */
#include "platform/backends/speech/qt_text_to_speech_engine.h"

#include "platform/backends/speech/qt_speech_host.h"

#include <QAudioDevice>
#include <QDebug>
#include <QLocale>
#include <QMediaDevices>

#include <algorithm>

QtTextToSpeechEngine::QtTextToSpeechEngine(QObject* parent) : TextToSpeechEngine(parent) {}

QtTextToSpeechEngine::~QtTextToSpeechEngine()
{
    // The posted lambda captures nothing of this object, so the engine can still be stopped after
    // this object is gone.
    if (m_connected && m_uttering)
        run([](QTextToSpeech& tts) { tts.stop(); });
}

bool QtTextToSpeechEngine::usable()
{
    // Once connected, the answer comes from m_unavailable, which the host's unavailable signal
    // fills in when the engine cannot be created.
    if (m_connected)
        return m_unavailable.isEmpty();
    if (!m_unavailable.isEmpty())
        return false;
    if (QMediaDevices::audioOutputs().isEmpty()) {
        m_unavailable = QStringLiteral("No audio output to speak through");
        return false;
    }
    const QString name = QtSpeechHost::engineName();
    if (!name.isEmpty() && !QTextToSpeech::availableEngines().contains(name)) {
        m_unavailable = QStringLiteral("The speech engine %1 is not installed").arg(name);
        return false;
    }
    QtSpeechHost& host = QtSpeechHost::shared();
    connect(&host, &QtSpeechHost::stateChanged, this, &QtTextToSpeechEngine::engineStateChanged);
    connect(&host, &QtSpeechHost::errorOccurred, this, &QtTextToSpeechEngine::engineFailed);
    connect(&host, &QtSpeechHost::unavailable, this, [this](const QString& reason) {
        m_unavailable = reason;
        engineFailed(reason);
    });
    m_connected = true;
    return true;
}

std::optional<QString> QtTextToSpeechEngine::run(std::function<void(QTextToSpeech&)> call)
{
    if (!usable())
        return m_unavailable;
    // When the host has no engine, the call is dropped on its thread; the reason arrives through
    // the unavailable signal, not through this return value.
    QtSpeechHost::shared().post([call = std::move(call)](QTextToSpeech* tts) {
        if (tts)
            call(*tts);
    });
    return std::nullopt;
}

std::optional<QString> QtTextToSpeechEngine::setLanguage(const QString& tag)
{
    return run([tag](QTextToSpeech& tts) {
        // A tag such as pt-BR becomes pt_BR for QLocale. When that locale is missing, the first
        // available locale of the same language (say pt_PT) is used. When the list is empty, the
        // locale is set anyway.
        const QLocale wanted(QString(tag).replace(QLatin1Char('-'), QLatin1Char('_')));
        const QList<QLocale> available = tts.availableLocales();
        if (available.isEmpty() || available.contains(wanted)) {
            tts.setLocale(wanted);
            return;
        }
        const auto sameLanguage = std::find_if(available.begin(), available.end(), [&](const QLocale& candidate) {
            return candidate.language() == wanted.language();
        });
        if (sameLanguage != available.end())
            tts.setLocale(*sameLanguage);
        else
            qDebug().noquote() << QStringLiteral("Text to speech: the language %1 is not available").arg(tag);
    });
}

std::optional<QString> QtTextToSpeechEngine::setSpeechRate(double rate)
{
    // For example, a rate of 0.75 becomes (0.75 - 0.5) * 2 = 0.5 on Qt's scale, a pitch of 1.3
    // becomes 0.3, and a volume of 1.4 is sent as 1.0.
    return run([rate = qtRate(rate)](QTextToSpeech& tts) { tts.setRate(rate); });
}

std::optional<QString> QtTextToSpeechEngine::setPitch(double pitch)
{
    return run([pitch = qtPitch(pitch)](QTextToSpeech& tts) { tts.setPitch(pitch); });
}

std::optional<QString> QtTextToSpeechEngine::setVolume(double volume)
{
    return run([volume = qBound(0.0, volume, 1.0)](QTextToSpeech& tts) { tts.setVolume(volume); });
}

std::optional<QString> QtTextToSpeechEngine::speak(const QString& text)
{
    auto failure = run([text](QTextToSpeech& tts) { tts.say(text); });
    if (!failure) {
        m_uttering = true;
        // Reset so that the next Speaking state counts as this utterance's start and emits started
        // once.
        m_heardStart = false;
    }
    return failure;
}

std::optional<QString> QtTextToSpeechEngine::stop()
{
    // Cleared first, so neither the Ready that follows the stop nor a later error is reported as
    // this utterance's end.
    m_uttering = false;
    if (!m_connected)
        return std::nullopt;  // nothing was ever spoken
    return run([](QTextToSpeech& tts) { tts.stop(); });
}

void QtTextToSpeechEngine::engineStateChanged(QTextToSpeech::State state)
{
    switch (state) {
    case QTextToSpeech::Speaking:
        if (m_uttering && !m_heardStart) {
            m_heardStart = true;
            Q_EMIT started();
        }
        break;
    case QTextToSpeech::Ready:
        // The Ready that ends a stopped utterance comes before the next one's
        // Speaking, so it is not taken for the next one's end.
        if (m_uttering && m_heardStart) {
            m_uttering = false;
            Q_EMIT completed();
        }
        break;
    case QTextToSpeech::Error:
        engineFailed(QStringLiteral("The speech engine failed"));
        break;
    case QTextToSpeech::Paused:
        break;
    }
}

void QtTextToSpeechEngine::engineFailed(const QString& message)
{
    // Errors while nothing is being spoken are dropped, and each utterance reports at most one of
    // completed or failed.
    if (!m_uttering)
        return;
    m_uttering = false;
    Q_EMIT failed(message);
}
