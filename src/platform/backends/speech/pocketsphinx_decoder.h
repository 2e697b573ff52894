#pragma once

#include "core/async/result.h"
#include "platform/speech/speech_model.h"

#include <QString>
#include <QtGlobal>

#include <memory>

struct ps_decoder_s;
struct cmd_ln_s;

// One pocketsphinx decoder over the model files: an utterance at a time, fed
// 16 kHz mono 16-bit samples. Not thread-safe: one thread uses it.
class PocketsphinxDecoder {
public:
    static Result<std::shared_ptr<PocketsphinxDecoder>> load(const SpeechModelFiles& files);
    ~PocketsphinxDecoder();

    PocketsphinxDecoder(const PocketsphinxDecoder&) = delete;
    PocketsphinxDecoder& operator=(const PocketsphinxDecoder&) = delete;

    bool beginUtterance();
    bool process(const qint16* samples, qsizetype count);
    // Whether the voice-activity detector hears speech in the latest audio.
    bool inSpeech() const;
    // The best words so far in the running utterance.
    QString hypothesis() const;
    // Ends the utterance and answers its final words.
    QString endUtterance();

private:
    PocketsphinxDecoder(ps_decoder_s* decoder, cmd_ln_s* config) : m_decoder(decoder), m_config(config) {}

    ps_decoder_s* m_decoder;
    cmd_ln_s* m_config;
    bool m_inUtterance = false;
};
