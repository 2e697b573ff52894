#include "platform/backends/speech/pocketsphinx_decoder.h"

#include <QFile>

#include <pocketsphinx.h>

Result<std::shared_ptr<PocketsphinxDecoder>> PocketsphinxDecoder::load(const SpeechModelFiles& files)
{
    using Loaded = Result<std::shared_ptr<PocketsphinxDecoder>>;
    const QByteArray acoustic = QFile::encodeName(files.acousticModel);
    const QByteArray language = QFile::encodeName(files.languageModel);
    const QByteArray dictionary = QFile::encodeName(files.dictionary);
    // The decoder's log goes to $KORVANI_SPEECH_LOG when set: a model error only shows there.
#ifdef Q_OS_WIN
    QByteArray log = "NUL";
#else
    QByteArray log = "/dev/null";
#endif
    if (qEnvironmentVariableIsSet("KORVANI_SPEECH_LOG"))
        log = qgetenv("KORVANI_SPEECH_LOG");
    // The language weight of the first pass is raised from 6.5 to 9, next to
    // the later passes' 8.5 and 9.5: the model is one of maths questions, and
    // with the default a short word ("you") creeps into the silence after a
    // question.
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE,
                                   "-hmm", acoustic.constData(),
                                   "-lm", language.constData(),
                                   "-dict", dictionary.constData(),
                                   "-samprate", "16000",
                                   "-lw", "9",
                                   "-logfn", log.constData(),
                                   nullptr);
    if (!config)
        return Loaded::failure(QStringLiteral("The speech recogniser rejected its settings"));
    ps_decoder_t* decoder = ps_init(config);
    if (!decoder) {
        cmd_ln_free_r(config);
        return Loaded::failure(QStringLiteral("The speech recogniser could not load its model"));
    }
    return Loaded::success(std::shared_ptr<PocketsphinxDecoder>(new PocketsphinxDecoder(decoder, config)));
}

PocketsphinxDecoder::~PocketsphinxDecoder()
{
    if (m_inUtterance)
        ps_end_utt(m_decoder);
    ps_free(m_decoder);
    cmd_ln_free_r(m_config);
}

bool PocketsphinxDecoder::beginUtterance()
{
    if (m_inUtterance)
        endUtterance();
    m_inUtterance = ps_start_utt(m_decoder) >= 0;
    return m_inUtterance;
}

bool PocketsphinxDecoder::process(const qint16* samples, qsizetype count)
{
    if (!m_inUtterance)
        return false;
    return ps_process_raw(m_decoder, samples, size_t(count), FALSE, FALSE) >= 0;
}

bool PocketsphinxDecoder::inSpeech() const
{
    return m_inUtterance && ps_get_in_speech(m_decoder);
}

QString PocketsphinxDecoder::hypothesis() const
{
    int32 score = 0;
    const char* words = ps_get_hyp(m_decoder, &score);
    return words ? QString::fromUtf8(words).simplified() : QString();
}

QString PocketsphinxDecoder::endUtterance()
{
    if (!m_inUtterance)
        return {};
    ps_end_utt(m_decoder);
    m_inUtterance = false;
    return hypothesis();
}
