/*
 * Runs pocketsphinx on a thread of its own. PocketsphinxRecognizer, on its own thread, owns the
 * audio input and the session counter, and posts each call to a DecoderWorker that owns the
 * decoder. initialize() loads the model once on the worker and answers every waiting caller when
 * the load ends. listen() starts the input, opens a numbered session and forwards audio tagged
 * with that number; the worker ends the utterance at the time limit, after a pause or on request
 * and posts the words back. Answers carrying an old session number are dropped.
 */
#include "platform/backends/speech/pocketsphinx_recognizer.h"

#include "platform/speech/audio_input.h"
#include "platform/backends/speech/pocketsphinx_decoder.h"
#include "platform/speech/speech_model.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QTemporaryDir>

namespace {

// Counting in samples ties every limit to audio heard rather than wall-clock time; at 16000 Hz
// this is 16, so a look comes every 1600 samples.
constexpr qint64 samplesPerMs = AudioInput::sampleRate / 1000;
// How much audio passes between two looks at the words so far.
constexpr qint64 hypothesisEverySamples = 100 * samplesPerMs;

} // namespace

// The utterance a DecoderWorker is listening to (outside the class, so that
// its member defaults are known where the class first needs them).
struct DecoderListening {
    // Number of the listen() that opened this utterance; feed() and end() calls carrying another
    // number are ignored.
    quint64 session = 0;
    SpeechRecognizer::ListenRequest request;
    std::function<void(const QString&)> onWords;
    std::function<void(PocketsphinxRecognizer::Statistics, const QString&, const QString&)> onEnd;
    // Samples given to the decoder so far; lastActivity and lastLook are positions in this count.
    qint64 samples = 0;
    qint64 lastActivity = 0;  // when speech or new words were last heard
    qint64 lastLook = 0;      // when the words so far were last read
    qint64 processingNs = 0;
    QString words;
};

// Lives on the recogniser's decoding thread and owns the decoder. Every call
// arrives there in order; answers are posted back to the recogniser.
class DecoderWorker : public QObject {
public:
    using EndReason = PocketsphinxRecognizer::EndReason;
    using Statistics = PocketsphinxRecognizer::Statistics;

    // Answers the error text, empty when the decoder is ready.
    QString load()
    {
        // The model is prepared in a temporary folder that lives as long as the worker, so its
        // files stay while the decoder uses them.
        if (!m_folder.isValid())
            return QStringLiteral("Cannot make a folder for the speech model: ") + m_folder.errorString();
        const auto files = SpeechModel::prepare(m_folder.path());
        if (!files.ok())
            return files.error();
        auto decoder = PocketsphinxDecoder::load(files.value());
        if (!decoder.ok())
            return decoder.error();
        m_decoder = decoder.value();
        return {};
    }

    void begin(quint64 session, const SpeechRecognizer::ListenRequest& request,
               std::function<void(const QString&)> onWords,
               std::function<void(Statistics, const QString&, const QString&)> onEnd)
    {
        // A begin() during an open utterance ends that one as Stopped, so its onEnd still runs; it
        // carries the older session, which the recogniser ignores.
        if (m_listening)
            finish(EndReason::Stopped);
        // On failure no listening is recorded, so later feed() calls for this session are ignored
        // and only onEnd reports it.
        if (!m_decoder->beginUtterance()) {
            onEnd({EndReason::Failure, 0, 0}, {}, QStringLiteral("The speech recogniser could not start listening"));
            return;
        }
        m_listening.emplace();
        m_listening->session = session;
        m_listening->request = request;
        m_listening->onWords = std::move(onWords);
        m_listening->onEnd = std::move(onEnd);
    }

    void feed(quint64 session, const QByteArray& bytes)
    {
        if (!m_listening || m_listening->session != session)
            return;
        DecoderListening& now = *m_listening;
        QElapsedTimer clock;
        clock.start();
        // At 16 samples a millisecond, a 5000 ms limit is 80000 samples and a 1500 ms pause 24000.
        const qint64 limit = qint64(now.request.listenForMs) * samplesPerMs;
        const qint64 pause = qint64(now.request.pauseForMs) * samplesPerMs;
        const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
        // A chunk is cut to the samples left before the limit; with none left nothing is decoded.
        const qint64 count = std::min<qint64>(bytes.size() / qsizetype(sizeof(qint16)), limit - now.samples);
        if (count > 0 && !m_decoder->process(samples, count)) {
            now.processingNs += clock.nsecsElapsed();
            finish(EndReason::Failure, QStringLiteral("The speech recogniser could not decode the audio"));
            return;
        }
        now.samples += std::max<qint64>(count, 0);
        // Silence advances samples but not lastActivity, so the pause is measured from the last
        // voice or change of words.
        if (m_decoder->inSpeech())
            now.lastActivity = now.samples;
        // A changed hypothesis counts as activity, so words still arriving hold off the end by
        // pause.
        if (now.request.partialResults && now.samples - now.lastLook >= hypothesisEverySamples) {
            now.lastLook = now.samples;
            const QString words = m_decoder->hypothesis();
            if (words != now.words) {
                now.words = words;
                now.lastActivity = now.samples;
                if (now.request.partialResults)
                    now.onWords(words);
            }
        }
        now.processingNs += clock.nsecsElapsed();
        // The limit is checked before the pause, so when both hold the reason is TimeLimit.
        if (now.samples >= limit)
            finish(EndReason::TimeLimit);
        else if (now.samples - now.lastActivity >= pause)
            finish(EndReason::Pause);
    }

    void end(quint64 session, EndReason reason, const QString& error)
    {
        if (m_listening && m_listening->session == session)
            finish(reason, error);
    }

private:
    // The listening is moved out and reset before onEnd runs, and the end's own decoder time is
    // added; audio is reported in milliseconds, so 24000 samples at 16 a millisecond give 1500.
    void finish(EndReason reason, const QString& error = {})
    {
        QElapsedTimer clock;
        clock.start();
        const QString finalWords = m_decoder->endUtterance();
        DecoderListening ended = std::move(*m_listening);
        m_listening.reset();
        ended.processingNs += clock.nsecsElapsed();
        ended.onEnd({reason, ended.samples / samplesPerMs, ended.processingNs / 1000000}, finalWords, error);
    }

    QTemporaryDir m_folder;
    std::shared_ptr<PocketsphinxDecoder> m_decoder;
    std::optional<DecoderListening> m_listening;
};

PocketsphinxRecognizer::PocketsphinxRecognizer(std::unique_ptr<AudioInput> input, QObject* parent)
    : SpeechRecognizer(parent), m_input(std::move(input))
{
    // The guard fires only when audio stops arriving, since the worker ends a listening on its
    // sample count before listenForMs plus the slack passes.
    m_guard.setSingleShot(true);
    connect(&m_guard, &QTimer::timeout, this, [this] { endListening(EndReason::TimeLimit); });
    connect(m_input.get(), &AudioInput::audio, this, [this](const QByteArray& samples) {
        // Audio after endListening() is dropped here; the rest is posted with the session current
        // now, so a chunk from a replaced listening is ignored by the worker.
        if (!m_takingAudio)
            return;
        QMetaObject::invokeMethod(m_worker, [worker = m_worker, session = m_session, samples] {
            worker->feed(session, samples);
        }, Qt::QueuedConnection);
    });
    connect(m_input.get(), &AudioInput::ended, this, [this] { endListening(EndReason::EndOfAudio); });
    connect(m_input.get(), &AudioInput::failed, this,
            [this](const QString& message) { endListening(EndReason::Failure, message); });
}

PocketsphinxRecognizer::~PocketsphinxRecognizer()
{
    // The input is disconnected first so that stopping it cannot call back into a recogniser being
    // destroyed; the thread is joined before the worker that lives on it is deleted.
    m_input->disconnect(this);
    m_input->stop();
    if (m_worker) {
        m_thread.quit();
        m_thread.wait();
        delete m_worker;
    }
    // Callers still waiting for a load are answered with a refusal.
    for (const auto& promise : m_waiting)
        promise.finish({false, QStringLiteral("The speech recogniser was closed")});
}

void PocketsphinxRecognizer::endThread()
{
    endListening(EndReason::Stopped);
    // The worker and its loaded decoder stay, so resumeThread() needs no second load.
    if (m_worker && m_thread.isRunning()) {
        m_thread.quit();
        m_thread.wait();
    }
}

void PocketsphinxRecognizer::resumeThread()
{
    // Only a thread that endThread() stopped is restarted; before the first load there is no
    // worker, and startWorker() starts the thread.
    if (m_worker && !m_thread.isRunning())
        m_thread.start();
}

void PocketsphinxRecognizer::startWorker()
{
    // The worker is made without a parent so it can move to the thread; the destructor deletes it.
    m_worker = new DecoderWorker;
    m_worker->moveToThread(&m_thread);
    m_thread.setObjectName(QStringLiteral("Speech decoder"));
    m_thread.start();
}

Task<SpeechRecognizer::Availability> PocketsphinxRecognizer::initialize(const QObject* context, MessageCallback onError,
                                                                        MessageCallback onStatus)
{
    m_callbackContext = context;
    m_onError = std::move(onError);
    m_onStatus = std::move(onStatus);

    // The input is checked on every call, even after a load, so a microphone that has gone away
    // reports unavailable.
    const QString inputReason = m_input->unavailableReason();
    if (!inputReason.isEmpty())
        return Task<Availability>::ready({false, inputReason});
    if (m_loadState == LoadState::Loaded)
        return Task<Availability>::ready({true, {}});
    if (m_loadState == LoadState::Failed)
        return Task<Availability>::ready({false, m_loadError});

    resumeThread();
    Promise<Availability> promise;
    m_waiting.push_back(promise);
    // Calls during a load only join the waiting list; only the first call makes the worker and
    // starts the load.
    if (m_loadState == LoadState::NotLoaded) {
        m_loadState = LoadState::Loading;
        startWorker();
        QMetaObject::invokeMethod(m_worker, [this, worker = m_worker] {
            const QString error = worker->load();
            // The load's answer is posted back to this object's thread, where finishLoading()
            // settles the state.
            QMetaObject::invokeMethod(this, [this, error] { finishLoading(error); }, Qt::QueuedConnection);
        }, Qt::QueuedConnection);
    }
    return promise.task();
}

void PocketsphinxRecognizer::finishLoading(const QString& error)
{
    m_loadState = error.isEmpty() ? LoadState::Loaded : LoadState::Failed;
    m_loadError = error;
    // The list is moved out before any promise is finished, so a caller that reacts by calling
    // initialize() again meets the settled state.
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (const auto& promise : waiting)
        promise.finish({error.isEmpty(), error});
}

std::optional<QString> PocketsphinxRecognizer::systemLocale() const
{
    const QString name = QLocale::system().name();
    // An empty name or the C locale counts as no system locale.
    if (name.isEmpty() || name == QLatin1String("C"))
        return std::nullopt;
    return name;
}

std::optional<QString> PocketsphinxRecognizer::listen(const ListenRequest& request, ResultCallback onResult)
{
    if (m_loadState != LoadState::Loaded)
        return QStringLiteral("Speech recognition is not initialised");
    // A listen() during another ends it as Stopped; that end's answer carries an older session and
    // listeningEnded() ignores it.
    if (m_takingAudio)
        endListening(EndReason::Stopped);
    resumeThread();
    const QString error = m_input->start();
    if (!error.isEmpty())
        return error;

    // Only US English is recognised, whatever the locale asked for.
    const quint64 session = ++m_session;
    m_takingAudio = true;
    m_onResult = std::move(onResult);
    m_deliveredWords.clear();
    // Partial words are delivered only while their session is current and still taking audio; a
    // late one from an ended or replaced listening is dropped.
    auto onWords = [this, session](const QString& words) {
        QMetaObject::invokeMethod(this, [this, session, words] {
            if (session == m_session && m_takingAudio)
                deliver(words);
        }, Qt::QueuedConnection);
    };
    auto onEnd = [this, session](Statistics statistics, const QString& finalWords, const QString& failure) {
        QMetaObject::invokeMethod(this, [=, this] { listeningEnded(session, statistics, finalWords, failure); },
                                  Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, session, request, onWords, onEnd] {
        worker->begin(session, request, onWords, onEnd);
    }, Qt::QueuedConnection);
    // With a 5000 ms limit the guard fires at 7000 ms, ending the listening as TimeLimit.
    m_guard.start(request.listenForMs + guardSlackMs);
    reportStatus(statusListening);
    return std::nullopt;
}

std::optional<QString> PocketsphinxRecognizer::stop()
{
    endListening(EndReason::Stopped);
    return std::nullopt;
}

void PocketsphinxRecognizer::endListening(EndReason reason, const QString& error)
{
    // Only the first end counts; the worker's answer then arrives through listeningEnded().
    if (!m_takingAudio)
        return;
    m_takingAudio = false;
    m_guard.stop();
    m_input->stop();
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, session = m_session, reason, error] {
        worker->end(session, reason, error);
    }, Qt::QueuedConnection);
}

void PocketsphinxRecognizer::listeningEnded(quint64 session, Statistics statistics, const QString& finalWords,
                                            const QString& error)
{
    if (session != m_session)
        return;  // a listening that a newer one replaced
    // These repeat endListening()'s steps for the ends the worker chose itself: pause, time limit
    // or a decoding failure.
    m_takingAudio = false;
    m_guard.stop();
    m_input->stop();
    m_lastListening = statistics;
    // The final words are delivered only when they differ from the last partial result, so no text
    // is heard twice, and an empty result with no partial words delivers nothing.
    if (finalWords != m_deliveredWords)
        deliver(finalWords);
    // Clearing the callback leaves a later deliver() with nothing to call.
    m_onResult = nullptr;
    if (statistics.reason == EndReason::Failure)
        reportError(error);
    // Not-listening and then done are reported after every end, after any error.
    reportStatus(statusNotListening);
    reportStatus(statusDone);
}

void PocketsphinxRecognizer::deliver(const QString& words)
{
    m_deliveredWords = words;
    if (m_onResult)
        m_onResult(words);
}

void PocketsphinxRecognizer::reportStatus(const char* status)
{
    // Callbacks run only while the context given to initialize() still exists; the QPointer
    // becomes null when it is destroyed.
    if (m_callbackContext && m_onStatus)
        m_onStatus(QString::fromLatin1(status));
}

void PocketsphinxRecognizer::reportError(const QString& message)
{
    if (m_callbackContext && m_onError)
        m_onError(message);
}
