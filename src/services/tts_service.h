#pragma once

#include "core/async/task.h"
#include "core/state/change_notifier.h"

#include <QString>

#include <memory>
#include <optional>

class TextToSpeechEngine;

// Reads the assistant's answers aloud, one utterance at a time, after taking
// Markdown and emoji out of them; can be muted (not stored: every new service
// starts unmuted). Failures go to the debug log and leave it idle.
class TTSService : public ChangeNotifier {
    Q_OBJECT

public:
    // Over Qt TextToSpeech.
    explicit TTSService(QObject* parent = nullptr);
    // Over the given engine.
    explicit TTSService(std::unique_ptr<TextToSpeechEngine> engine, QObject* parent = nullptr);
    ~TTSService() override;

    bool isSpeaking() const { return m_isSpeaking; }
    bool isMuted() const { return m_isMuted; }
    // The text given to the speak() being spoken, before cleaning.
    const std::optional<QString>& currentText() const { return m_currentText; }

    // Stops what is being spoken and speaks `text`; does nothing while muted
    // or when nothing speakable is left of the text.
    Task<void> speak(const QString& text);
    Task<void> stop();
    void toggleMute();

    // Stops the engine; the service does nothing and notifies no one after.
    void dispose();

    // The text to speak: without code blocks, code marks, headings marks,
    // bold and emphasis marks, common emoji and line breaks.
    static QString cleanMarkdownForSpeech(const QString& text);

private:
    void initTts();
    void becomeIdle();

    std::unique_ptr<TextToSpeechEngine> m_engine;
    bool m_isSpeaking = false;
    bool m_isMuted = false;
    std::optional<QString> m_currentText;
    bool m_disposed = false;
};
