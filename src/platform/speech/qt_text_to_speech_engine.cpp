#include "platform/speech/qt_text_to_speech_engine.h"

#include <QLocale>
#include <QAudioDevice>
#include <QMediaDevices>

QtTextToSpeechEngine::QtTextToSpeechEngine(QString engineName, QObject* parent)
    : TextToSpeechEngine(parent), m_engineName(std::move(engineName))
{
}

QtTextToSpeechEngine::~QtTextToSpeechEngine()
{
    if (m_engine) {
        m_engine->disconnect(this);
        m_engine->stop();
    }
}

QString QtTextToSpeechEngine::defaultEngineName()
{
#if defined(Q_OS_LINUX)
    return QStringLiteral("speechd");
#else
    return {};
#endif
}

QTextToSpeech* QtTextToSpeechEngine::engine()
{
    if (m_engine || !m_unavailable.isEmpty())
        return m_engine;
    if (QMediaDevices::audioOutputs().isEmpty()) {
        m_unavailable = QStringLiteral("No audio output to speak through");
        return nullptr;
    }
    if (!m_engineName.isEmpty() && !QTextToSpeech::availableEngines().contains(m_engineName)) {
        m_unavailable = QStringLiteral("The speech engine %1 is not installed").arg(m_engineName);
        return nullptr;
    }
    auto* engine = m_engineName.isEmpty() ? new QTextToSpeech(this) : new QTextToSpeech(m_engineName, this);
    if (engine->state() == QTextToSpeech::Error) {
        m_unavailable = QStringLiteral("The speech engine could not start: ") + engine->errorString();
        delete engine;
        return nullptr;
    }
    m_engine = engine;
    connect(m_engine, &QTextToSpeech::stateChanged, this, &QtTextToSpeechEngine::stateChanged);
    connect(m_engine, &QTextToSpeech::errorOccurred, this, [this](QTextToSpeech::ErrorReason, const QString& message) {
        if (!m_uttering)
            return;
        m_uttering = false;
        Q_EMIT failed(message);
    });
    return m_engine;
}

std::optional<QString> QtTextToSpeechEngine::setLanguage(const QString& tag)
{
    QTextToSpeech* tts = engine();
    if (!tts)
        return m_unavailable;
    const QLocale locale(QString(tag).replace(QLatin1Char('-'), QLatin1Char('_')));
    const QList<QLocale> available = tts->availableLocales();
    if (!available.isEmpty() && !available.contains(locale)) {
        const auto sameLanguage = std::find_if(available.begin(), available.end(), [&](const QLocale& candidate) {
            return candidate.language() == locale.language();
        });
        if (sameLanguage == available.end())
            return QStringLiteral("The language %1 is not available").arg(tag);
        tts->setLocale(*sameLanguage);
        return std::nullopt;
    }
    tts->setLocale(locale);
    return std::nullopt;
}

std::optional<QString> QtTextToSpeechEngine::setSpeechRate(double rate)
{
    QTextToSpeech* tts = engine();
    if (!tts)
        return m_unavailable;
    tts->setRate(qtRate(rate));
    return std::nullopt;
}

std::optional<QString> QtTextToSpeechEngine::setPitch(double pitch)
{
    QTextToSpeech* tts = engine();
    if (!tts)
        return m_unavailable;
    tts->setPitch(qtPitch(pitch));
    return std::nullopt;
}

std::optional<QString> QtTextToSpeechEngine::setVolume(double volume)
{
    QTextToSpeech* tts = engine();
    if (!tts)
        return m_unavailable;
    tts->setVolume(qBound(0.0, volume, 1.0));
    return std::nullopt;
}

std::optional<QString> QtTextToSpeechEngine::speak(const QString& text)
{
    QTextToSpeech* tts = engine();
    if (!tts)
        return m_unavailable;
    m_uttering = true;
    m_heardStart = false;
    tts->say(text);
    if (tts->state() == QTextToSpeech::Error) {
        m_uttering = false;
        return tts->errorString();
    }
    return std::nullopt;
}

std::optional<QString> QtTextToSpeechEngine::stop()
{
    m_uttering = false;
    if (!m_engine)
        return std::nullopt;  // nothing was ever spoken
    m_engine->stop();
    return std::nullopt;
}

void QtTextToSpeechEngine::stateChanged(QTextToSpeech::State state)
{
    if (!m_uttering)
        return;  // the end of an utterance that was stopped
    switch (state) {
    case QTextToSpeech::Speaking:
        if (!m_heardStart) {
            m_heardStart = true;
            Q_EMIT started();
        }
        break;
    case QTextToSpeech::Ready:
        // A Ready before this utterance started speaking belongs to the one it replaced.
        if (m_heardStart) {
            m_uttering = false;
            Q_EMIT completed();
        }
        break;
    case QTextToSpeech::Error:
        m_uttering = false;
        Q_EMIT failed(m_engine->errorString());
        break;
    case QTextToSpeech::Paused:
        break;
    }
}
